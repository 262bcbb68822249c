/*
 * Draws and updates the viewer's text-mode file list. dat_files fetches the names, show_file_list
 * paints the banner and the grid, and paint_cell repaints a single cell. A highlight move is
 * therefore two paint_cell calls: the old cell in k_name_attr, then the new one in
 * k_highlight_attr. list_action and move_highlight turn a key into what the list does, and
 * show_list_message uses the bottom row. All drawing goes through TextScreen::put, one code page
 * 437 byte and attribute at a time.
 */
#include "viewer/file_list.h"

#include <algorithm>

#include "common/cp437.h"
#include "dos/dos.h"
#include "machine/keyboard.h"
#include "machine/text_screen.h"

namespace orbi::viewer {
namespace {

// Joins n copies of piece; an n of 0 or less gives an empty string.
std::string repeated(const char* piece, int n) {
    std::string s;
    for (int i = 0; i < n; ++i) s += piece;
    return s;
}

// Box characters of the PC character set.
constexpr const char* k_double_across = "\xCD";
constexpr const char* k_single_down = "\xB3";

// Nothing is clipped here. Callers keep the text inside the row: messages are cut to the screen
// width and names to k_name_width.
void put_text(TextScreen& screen, int row, int col, const std::string& text, uint8_t attr) {
    for (std::size_t i = 0; i < text.size(); ++i)
        screen.put(row, col + static_cast<int>(i), Cell{static_cast<uint8_t>(text[i]), attr});
}

}  // namespace

const std::array<std::string, 5>& banner_lines() {
    static const std::array<std::string, 5> lines = {
        std::string("\xD5") + repeated(k_double_across, 30) + " ROTASKOP Ver. 2.0 " +
            repeated(k_double_across, 28) + "\xB8",
        std::string(k_single_down) +
            "   Arrow Keys    Change Direction                + -        zoom in/out      " + k_single_down,
        std::string(k_single_down) +
            "   Space Key     returns to this menu            End Key    stops motion     " + k_single_down,
        std::string(k_single_down) +
            "                      Exit Program by Using Q at this Menu                   " + k_single_down,
        std::string("\xD4") + repeated(k_double_across, 77) + "\xBE",
    };
    return lines;
}

std::vector<std::string> dat_files() {
    // Dos::list gives regular files only, sorted as std::string compares:
    // byte by byte.
    return Dos::list("", "*.DAT");
}

std::string shown_name(const std::string& file_name) {
    // find gives npos when there is no dot, and substr then keeps the whole name. "ALPHA.DAT"
    // shows "ALPHA", and a name that starts with '.' shows nothing.
    const std::string stem = file_name.substr(0, file_name.find('.'));
    std::string shown = cp437::from_utf8(stem);
    // The cut comes after the conversion, so the limit counts code page 437 bytes:
    // "HYDROCARBON.DAT" shows "HYDROCARB".
    if (shown.size() > k_name_width) shown.resize(k_name_width);
    return shown;
}

void move_highlight(Highlight& h, uint8_t scan_code) {
    switch (scan_code) {
        case scan::up:
            if (h.row > 1) --h.row;
            break;
        case scan::down:
            if (h.row < k_grid_rows) ++h.row;
            break;
        case scan::left:
            if (h.col > 1) --h.col;
            break;
        case scan::right:
            if (h.col < k_grid_columns) ++h.col;
            break;
        default: break;
    }
}

ListAction list_action(ViewerKey k) {
    if (k.extended()) return ListAction::move;
    // Anything above 97 covers every lower-case letter after 'a'. Upper case other than 'Q', such
    // as 'A' (65), falls through to open, and so does Enter.
    if (k.ch > 97 || k.ch == 'Q') return ListAction::leave;
    if (k.ch == 97) return ListAction::restart;
    return ListAction::open;
}

void paint_cell(TextScreen& screen, const std::vector<std::string>& files, Highlight h, uint8_t attr) {
    const std::size_t n = entry_of(h);
    // A cell past the end of the list is not painted, so a highlight moved there shows nothing.
    if (n >= files.size()) return;
    // Column 3, row 1 starts at screen row 5, column 20.
    put_text(screen, k_grid_top + h.row - 1, (h.col - 1) * k_cell_width, shown_name(files[n]), attr);
}

void show_file_list(TextScreen& screen, const std::vector<std::string>& files) {
    screen.clear();
    const auto& banner = banner_lines();
    for (int i = 0; i < 5; ++i) put_text(screen, i, 0, banner[static_cast<std::size_t>(i)], k_banner_attr);
    // With 170 files only 160 are drawn, and entries 160 to 169 can never be highlighted because
    // entry_of reaches at most 159.
    const std::size_t shown = std::min<std::size_t>(files.size(), k_grid_columns * k_grid_rows);
    for (std::size_t n = 0; n < shown; ++n) {
        // Entry 9 lands in column 2, row 2.
        const Highlight h{static_cast<int>(n % k_grid_columns) + 1, static_cast<int>(n / k_grid_columns) + 1};
        paint_cell(screen, files, h, n == 0 ? k_highlight_attr : k_name_attr);
    }
}

void show_list_message(TextScreen& screen, const std::string& cp437_text) {
    // Blanks the whole row first, so a short message leaves nothing of a longer one behind.
    for (int c = 0; c < TextScreen::cols; ++c) screen.put(k_message_row, c, Cell{' ', k_message_attr});
    put_text(screen, k_message_row, 0, cp437_text.substr(0, TextScreen::cols), k_message_attr);
}

}  // namespace orbi::viewer
