/*
 * Checks the text cell buffer that sits beside Graphics. Writes outside rows 0..24 and columns
 * 0..79 must be dropped. Every change to a cell must raise the generation counter. The buffer must
 * dump as 25 lines of 80 characters. A written cell must be drawn into the picture only when the
 * current graphics mode has text cells, while the buffer keeps the text in every mode.
 */
#include "machine/text_screen.h"

#include <gtest/gtest.h>

#include "machine/graphics.h"

namespace orbi {
namespace {

TEST(TextScreen, PutAndGetIgnoreCellsOffTheScreen) {
    Graphics g(Adapter::vga);
    TextScreen s(g);
    // (24,79) is the last cell on the screen, and each of the next three writes misses by one row
    // or column, including a negative row.
    s.put(24, 79, {'Z', 0x1E});
    s.put(25, 0, {'X', 1});
    s.put(0, 80, {'X', 1});
    s.put(-1, 3, {'X', 1});
    EXPECT_EQ(s.get(24, 79), (Cell{'Z', 0x1E})) << "last cell of the screen";
    EXPECT_EQ(s.get(25, 0), Cell{}) << "off the screen reads as a blank";
    EXPECT_EQ(s.row_text(0), std::string(80, ' ')) << "a write past column 79 must not wrap";
    EXPECT_EQ(s.row_text(24).substr(79), "Z");
}

TEST(TextScreen, GenerationFollowsChanges) {
    Graphics g(Adapter::vga);
    TextScreen s(g);
    const uint64_t before = s.generation();
    s.put(3, 3, {'a', 7});
    EXPECT_GT(s.generation(), before) << "a changed cell must be noticed by the display";
    const uint64_t after_put = s.generation();
    // Same character, only the attribute differs, so the counter must still move.
    s.put(3, 3, {'a', 0x70});
    EXPECT_GT(s.generation(), after_put) << "an attribute change is a change too";
}

TEST(TextScreen, DumpIsTwentyFiveFullLinesOfUtf8) {
    Graphics g(Adapter::vga);
    TextScreen s(g);
    s.put(0, 0, {0xDA, 3});
    s.put(0, 1, {0xE5, 7});  // sigma
    s.put(0, 2, {0, 7});
    s.put(0, 3, {'x', 7});
    s.put(24, 79, {0xB3, 7});
    const std::string d = s.dump_utf8();

    std::vector<std::string> lines;
    size_t start = 0;
    // Splits at each line break; afterwards start sits one past the last break, which the next
    // check uses to show that no text trails it.
    for (size_t nl; (nl = d.find('\n', start)) != std::string::npos; start = nl + 1)
        lines.push_back(d.substr(start, nl - start));
    ASSERT_EQ(lines.size(), 25u) << "every row ends with a line break";
    EXPECT_EQ(start, d.size()) << "nothing after the last line break";
    // Columns 0..3 give four characters, two of them multi-byte, so 76 blanks make up the 80
    // columns.
    EXPECT_EQ(lines[0], "\u250C\u03C3 x" + std::string(76, ' '))
        << "box corner and sigma through the code page, byte 0 as a blank, trailing blanks kept";
    EXPECT_EQ(lines[12], std::string(80, ' ')) << "a never-written row is 80 blanks";
    EXPECT_EQ(lines[24], std::string(79, ' ') + "\u2502");
}

TEST(TextScreen, CellsAreDrawnOnGraphicsModesThatCarryText) {
    Graphics g(Adapter::vga);
    TextScreen s(g);
    const Cell block{0xDB, 0x0E};  // full block, yellow

    ASSERT_TRUE(g.init({9, 1}, ""));  // 640x350, 8x14 cells
    g.restore_crt_mode();
    s.put(1, 2, block);
    // The picture is indexed as row times 640 plus column, so this is pixel (16,14), the corner of
    // cell (1,2).
    EXPECT_EQ(g.page(0)[14 * 640 + 16], 0) << "on the text screen the picture is left alone";

    g.set_graph_mode(1);
    s.put(1, 2, block);
    // Cell (1,2) starts at x = 2*8 = 16, y = 1*14 = 14; its last pixel is (16+7, 14+13) = (23,27),
    // and the next cell starts at x = 24.
    EXPECT_EQ(g.get_pixel(16, 14), 14) << "top-left pixel of cell (1,2) in 8x14 cells";
    EXPECT_EQ(g.get_pixel(23, 27), 14) << "bottom-right pixel of cell (1,2)";
    EXPECT_EQ(g.get_pixel(24, 14), 0) << "the next cell is untouched";
    s.put(1, 2, {' ', 0x10});
    // Attribute 0x10 yields colour 1 for the pixels of a blank, taken from its high nibble.
    EXPECT_EQ(g.get_pixel(16, 14), 1) << "a blank shows the background colour";

    ASSERT_TRUE(g.init({9, 2}, ""));  // 640x480 carries no text
    s.put(0, 0, block);
    EXPECT_EQ(g.get_pixel(0, 0), 0) << "no text on a mode without text cells";
    EXPECT_EQ(s.get(0, 0), block) << "the cell buffer holds the text in every mode";
}

}  // namespace
}  // namespace orbi
