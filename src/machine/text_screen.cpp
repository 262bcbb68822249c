/*
 * Keeps the 80 x 25 cells in row-major order, counts each real change in a generation number, and
 * redraws each written cell on the graphics picture when the mode carries text. Reads and writes
 * off the screen fall back to a blank cell or do nothing. Both dumps read the cells straight from
 * the array.
 */
#include "machine/text_screen.h"

#include "common/cp437.h"
#include "machine/graphics.h"

namespace orbi {

namespace {
bool on_screen(int row, int col) {
    return row >= 0 && row < TextScreen::rows && col >= 0 && col < TextScreen::cols;
}
}  // namespace

Cell TextScreen::get(int row, int col) const {
    if (!on_screen(row, col)) return Cell{};
    // Row-major: row 2, column 5 is index 2 * 80 + 5 = 165.
    return cells_[static_cast<size_t>(row * cols + col)];
}

void TextScreen::put(int row, int col, Cell c) {
    if (!on_screen(row, col)) return;
    Cell& cell = cells_[static_cast<size_t>(row * cols + col)];
    if (!(cell == c)) {
        cell = c;
        // Only a cell that differs bumps the generation, so writing the same character and
        // attribute again leaves it unchanged.
        ++generation_;
    }
    // Drawn even when the cell is unchanged: graphics may have painted over
    // it since, and the program writes text there to show it again.
    if (g_.in_graphics() && g_.mode().text_cell_height != 0) g_.draw_text_cell(row, col, c.ch, c.attr);
}

void TextScreen::clear() {
    for (int r = 0; r < rows; ++r)
        for (int c = 0; c < cols; ++c) put(r, c, Cell{});
}

std::string TextScreen::dump_utf8() const {
    std::string out;
    out.reserve(rows * (cols * 3 + 1));
    for (int r = 0; r < rows; ++r) {
        std::string line = row_text(r);
        for (char& ch : line)
            if (ch == '\0') ch = ' ';
        out += cp437::to_utf8(line);
        out += '\n';
    }
    return out;
}

std::string TextScreen::row_text(int row) const {
    std::string s;
    if (row < 0 || row >= rows) return s;
    s.reserve(cols);
    for (int c = 0; c < cols; ++c) s += static_cast<char>(cells_[static_cast<size_t>(row * cols + c)].ch);
    return s;
}

}  // namespace orbi
