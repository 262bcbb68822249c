#pragma once
// The 80 x 25 cell screen. It is the one source of truth for characters
// read back from windows in every mode; in graphics modes that can carry
// text (8x8 and 8x14 cells) every cell written is also drawn on the picture.
#include <array>
#include <cstdint>
#include <string>
#include <vector>

namespace orbi {

class Graphics;

struct Cell {
    uint8_t ch = ' ';
    uint8_t attr = 7;
    friend bool operator==(const Cell&, const Cell&) = default;
};

class TextScreen {
public:
    static constexpr int rows = 25;
    static constexpr int cols = 80;

    explicit TextScreen(Graphics& g) : g_(g) {}

    Cell get(int row, int col) const;
    // Writes a cell (ignored off the screen) and mirrors it on the picture
    // when the graphics mode carries text.
    void put(int row, int col, Cell c);
    void clear();  // blanks in attribute 7

    // Text of the screen as 25 lines of 80 UTF-8 characters.
    std::string dump_utf8() const;
    // Row text as CP437 bytes.
    std::string row_text(int row) const;

    uint64_t generation() const { return generation_; }

private:
    Graphics& g_;
    std::array<Cell, rows * cols> cells_{};
    uint64_t generation_ = 0;
};

}  // namespace orbi
