#pragma once
// The file list: the banner and the names of the *.DAT files of the current
// folder in a grid of 8 columns and 20 rows under it. Entry n (from 0) is at
// column (n mod 8) + 1, row (n div 8) + 1; the cell of column c, row r starts
// at screen column (c - 1) * 10 and screen row r + 4 (both from 0). The
// highlighted cell is written in colour 1, the others in colour 15.
//
// The list holds every file, however many; the grid shows the first 160.
#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "viewer/keys.h"

namespace orbi {
class TextScreen;
}

namespace orbi::viewer {

inline constexpr int k_grid_columns = 8;
inline constexpr int k_grid_rows = 20;
inline constexpr int k_cell_width = 10;
inline constexpr int k_grid_top = 5;  // screen row of grid row 1
// A name keeps a blank before the next cell.
inline constexpr std::size_t k_name_width = 9;
inline constexpr uint8_t k_highlight_attr = 1;
inline constexpr uint8_t k_name_attr = 15;
inline constexpr uint8_t k_banner_attr = 7;
inline constexpr uint8_t k_message_attr = 14;
inline constexpr int k_message_row = 24;

// The five lines at the top of the list, 79 code page 437 characters each.
const std::array<std::string, 5>& banner_lines();

// Every normal file of the current folder matching *.DAT (letter case
// ignored), in byte order of the names.
std::vector<std::string> dat_files();

// What a file name shows in its cell: the part before the first '.', at
// most k_name_width characters, in code page 437.
std::string shown_name(const std::string& file_name);

struct Highlight {
    int col = 1, row = 1;  // from 1
    friend bool operator==(const Highlight&, const Highlight&) = default;
};

// The list entry a cell stands for: (row - 1) * 8 + (col - 1).
inline std::size_t entry_of(Highlight h) {
    return static_cast<std::size_t>((h.row - 1) * k_grid_columns + (h.col - 1));
}

// Up, Down, Left and Right move one cell within the 8 x 20 grid, also onto
// cells without a name; other scan codes and moves off the grid do nothing.
void move_highlight(Highlight& h, uint8_t scan);

enum class ListAction {
    move,     // an extended key: move_highlight
    leave,    // a character above 97 ('a'), or 'Q': end the program
    restart,  // 'a': start the list again
    open,     // any other character: open the highlighted file
};

ListAction list_action(ViewerKey k);

// Clears the screen, writes the banner and every name, the first cell
// highlighted.
void show_file_list(TextScreen& screen, const std::vector<std::string>& files);

// Writes the name of cell h (if it has one) in `attr`.
void paint_cell(TextScreen& screen, const std::vector<std::string>& files, Highlight h, uint8_t attr);

// A line on the bottom row of the list, cut to the screen's width.
void show_list_message(TextScreen& screen, const std::string& cp437_text);

}  // namespace orbi::viewer
