/*
 * Tests TextWindows: numbered windows on a TextScreen that draws through Graphics, covering frames
 * and titles, each window's own kept contents, cursor and attribute, switching with shift_to
 * (redraw) and go_to (no redraw), removal restoring what lay beneath, wrapping and scrolling, cell
 * access and formatted output. The Windows fixture builds a VGA Graphics, a screen on it and the
 * window set on that screen, in that order, since each is built from the one before. Checks read
 * whole screen rows with row_text or window-relative cells with read_chars_at; the long-run test
 * instead compares two identical machines fed the same text in different ways.
 */
#include "dos/windows.h"

#include <gtest/gtest.h>

#include <optional>

#include "machine/graphics.h"

namespace orbi {
namespace {

// Arguments follow WindowParams' order: number, screen attribute, frame attribute, title, top row,
// left column, height, width. Height and width include the frame, and a frame attribute of 0 means
// no frame.
WindowParams win(int n, uint8_t attr, uint8_t frame, std::string title, int row, int col, int h, int w) {
    return WindowParams{n, attr, frame, std::move(title), row, col, h, w};
}

// The start-up screen's main work window and the column that overlaps its
// right frame line.
const WindowParams k_work = win(3, 15, 3, "ORBILANE VERSION 4.2", 1, 2, 23, 75);
// Column 76 is k_work's right frame line (2 + 75 - 1), so this one-wide window covers that line
// from row 7 to row 21.
const WindowParams k_column = win(11, 15, 0, "", 7, 76, 15, 1);

class Windows : public ::testing::Test {
protected:
    Graphics g{Adapter::vga};
    TextScreen s{g};
    TextWindows w{s};

    std::string text(int row, int col, int n) const { return s.row_text(row).substr(col, n); }
    // A snapshot of all 25 x 80 cells, row by row, for comparing the whole screen before and
    // after.
    std::vector<Cell> cells() const {
        std::vector<Cell> all;
        for (int r = 0; r < TextScreen::rows; ++r)
            for (int c = 0; c < TextScreen::cols; ++c) all.push_back(s.get(r, c));
        return all;
    }
    // Every cell gets a character and an attribute from its row and column (row 0 reads
    // "abcde..."), so a cell restored from the wrong place shows up.
    void fill_pattern() {
        for (int r = 0; r < TextScreen::rows; ++r)
            for (int c = 0; c < TextScreen::cols; ++c)
                s.put(r, c, {static_cast<uint8_t>('a' + (r + c) % 26), static_cast<uint8_t>(r * 7 + c)});
    }
    // Interior rows of the current window as text.
    std::vector<std::string> inner_rows() const {
        std::vector<std::string> rows;
        // read_chars_at takes coordinates inside the current window's interior, not screen
        // coordinates.
        for (int r = 0; r < w.inner_height(); ++r) rows.push_back(w.read_chars_at(r, 0, w.inner_width()));
        return rows;
    }
};

TEST_F(Windows, FrameTitleAndInterior) {
    w.make(k_work);
    EXPECT_EQ(s.get(1, 2), (Cell{0xDA, 3})) << "top-left corner in the frame attribute";
    EXPECT_EQ(s.get(1, 76), (Cell{0xBF, 3})) << "top-right corner: column 2 + 75 - 1";
    EXPECT_EQ(s.get(23, 2), (Cell{0xC0, 3})) << "bottom-left corner: row 1 + 23 - 1";
    EXPECT_EQ(s.get(23, 76), (Cell{0xD9, 3})) << "bottom-right corner";
    EXPECT_EQ(s.get(23, 40), (Cell{0xC4, 3})) << "bottom line";
    EXPECT_EQ(s.get(12, 2), (Cell{0xB3, 3})) << "left side";
    EXPECT_EQ(s.get(12, 76), (Cell{0xB3, 3})) << "right side";
    EXPECT_EQ(text(1, 28, 22), "\xC4ORBILANE VERSION 4.2\xC4") << "title starts at 2 + (75 - 20) / 2 = 29";
    EXPECT_EQ(s.get(1, 29).attr, 3) << "title in the frame attribute";
    EXPECT_EQ(s.get(2, 3), (Cell{' ', 15})) << "interior cleared in the screen attribute";
    EXPECT_EQ(s.get(22, 75), (Cell{' ', 15})) << "last interior cell";
    EXPECT_EQ(w.inner_height(), 21);
    EXPECT_EQ(w.inner_width(), 73);
    w.write("X");
    EXPECT_EQ(s.get(2, 3), (Cell{'X', 15})) << "output starts at the interior's top left";

    // A 6-wide framed box has 4 columns of room between its corners, so only "ABCD" of the title
    // fits, right after the corner.
    w.make(win(4, 7, 7, "ABCDEFGH", 10, 10, 3, 6));
    EXPECT_EQ(text(10, 10, 6),
              "\xDA"
              "ABCD\xBF")
        << "a title longer than the inside is cut";
    w.make(win(5, 7, 7, "AB", 15, 0, 3, 7));
    EXPECT_EQ(text(15, 0, 7),
              "\xDA\xC4"
              "AB\xC4\xC4\xBF")
        << "odd room: start = (7 - 2) / 2 = 2";
    // With frame attribute 0 the title is not drawn and the whole 2 x 10 box is interior, cleared
    // in attribute 0x1E.
    w.make(win(6, 0x1E, 0, "HIDDEN", 20, 0, 2, 10));
    EXPECT_EQ(text(20, 0, 10), std::string(10, ' ')) << "no frame: no title, interior is the whole box";
    EXPECT_EQ(s.get(20, 0).attr, 0x1E);
    EXPECT_EQ(w.inner_width(), 10);
}

TEST_F(Windows, ShiftBackRestoresTheFrameAColumnOverwrote) {
    w.make(k_work);
    w.write("work");
    w.make(k_column);
    w.write("A");
    EXPECT_EQ(s.get(7, 76), (Cell{'A', 15})) << "the column writes over the frame";
    EXPECT_EQ(s.get(12, 76), (Cell{' ', 15})) << "the column's interior blanks the frame";

    // Window 3 is redrawn from its own kept copy, frame included, which mends the frame cells the
    // column covered.
    ASSERT_TRUE(w.shift_to(3));
    EXPECT_EQ(w.current(), 3);
    for (int r = 7; r <= 21; ++r) EXPECT_EQ(s.get(r, 76), (Cell{0xB3, 3})) << "frame whole again, row " << r;
    EXPECT_EQ(text(2, 3, 4), "work") << "window 3's text comes back with it";

    ASSERT_TRUE(w.shift_to(11));
    EXPECT_EQ(s.get(7, 76), (Cell{'A', 15})) << "the column's own contents come back";
    EXPECT_EQ(s.get(12, 76), (Cell{' ', 15}));
}

TEST_F(Windows, ShiftToKeepsEachWindowsContents) {
    w.make(win(1, 7, 7, "", 5, 5, 5, 20));
    w.write("one");
    // Both windows cover the same cells, so the screen alone cannot tell their texts apart;
    // shift_to has to bring each back from its own copy.
    w.make(win(2, 7, 7, "", 5, 5, 5, 20));  // covers window 1 exactly
    w.write("two");
    ASSERT_TRUE(w.shift_to(1));
    EXPECT_EQ(text(6, 6, 3), "one");
    w.write(" more");
    ASSERT_TRUE(w.shift_to(2));
    EXPECT_EQ(text(6, 6, 8), "two     ");
    ASSERT_TRUE(w.shift_to(1));
    EXPECT_EQ(text(6, 6, 8), "one more") << "what was written before leaving is kept";

    // go_to makes window 2 current without redrawing. Its cursor is still after "two" at (0, 3),
    // screen column 6 + 3 = 9, so "!" replaces the blank in "one more".
    ASSERT_TRUE(w.go_to(2));
    EXPECT_EQ(text(6, 6, 8), "one more") << "go_to leaves the screen alone";
    w.write("!");
    EXPECT_EQ(text(6, 6, 8), "one!more") << "but output uses window 2's cursor";

    // Windows 7 and 8 do not overlap. "late" goes to window 7 while it is current only through
    // go_to, and shifting back to 7 must still redraw it.
    w.make(win(7, 7, 0, "", 20, 0, 1, 10));
    w.make(win(8, 7, 0, "", 22, 0, 1, 10));
    ASSERT_TRUE(w.go_to(7));
    w.write("late");
    ASSERT_TRUE(w.go_to(8));
    ASSERT_TRUE(w.shift_to(7));
    EXPECT_EQ(text(20, 0, 4), "late") << "text written after a go_to is part of the window";
    EXPECT_FALSE(w.shift_to(9)) << "no window 9";
    EXPECT_FALSE(w.go_to(9));
    // The failed shift_to and go_to leave window 7 current.
    EXPECT_EQ(w.current(), 7);
}

TEST_F(Windows, RemoveRestoresWhatWasBeneath) {
    fill_pattern();
    const std::vector<Cell> before = cells();
    w.make(win(1, 0x17, 0x1F, "A", 2, 2, 8, 30));
    w.write("in A");
    const std::vector<Cell> with_a = cells();
    w.make(win(2, 0x70, 0, "", 5, 20, 10, 30));  // over A's corner and the pattern
    w.write("in B");

    // remove() takes away the current window and puts back the cells it covered: the part of A
    // under B returns with A's frame and text.
    ASSERT_TRUE(w.remove());
    EXPECT_EQ(cells(), with_a) << "removing B shows A and the pattern as they were";
    EXPECT_EQ(w.current(), 1);
    ASSERT_TRUE(w.remove());
    EXPECT_EQ(cells(), before) << "removing A shows the pattern untouched";
    EXPECT_EQ(w.current(), 0);
    EXPECT_FALSE(w.remove()) << "nothing left to remove";

    w.make(win(5, 7, 7, "", 0, 0, 5, 5));
    w.make(win(6, 7, 7, "", 20, 60, 3, 3));
    // Making a number that already exists first removes the old window, so its corner at (0, 0)
    // shows the pattern again.
    w.make(win(5, 0x70, 0, "", 10, 10, 4, 4));  // the same number again
    EXPECT_EQ(text(0, 0, 5), "abcde") << "old window 5 was removed first";
    EXPECT_EQ(s.get(10, 10), (Cell{' ', 0x70}));
    ASSERT_TRUE(w.remove(5));
    ASSERT_TRUE(w.remove(6));
    EXPECT_FALSE(w.exists(5));
    EXPECT_EQ(cells(), before);
}

TEST_F(Windows, WhichWindowIsCurrentAfterARemove) {
    // Each window remembers the one current when it was made. Removing the current window returns
    // to that one if it still exists, otherwise to the most recently made of those left: 4
    // remembers 2, which is gone, so 3 follows; 3 remembers 1.
    auto make = [&](int n) { w.make(win(n, 7, 0, "", n, n, 2, 2)); };
    make(1);
    make(2);
    ASSERT_TRUE(w.go_to(1));
    make(3);  // previous: 1
    ASSERT_TRUE(w.go_to(2));
    make(4);  // previous: 2
    ASSERT_TRUE(w.remove(2));
    EXPECT_EQ(w.current(), 4) << "removing another window keeps the current one";
    ASSERT_TRUE(w.remove());
    EXPECT_EQ(w.current(), 3) << "previous (2) is gone: the most recently made remaining";
    ASSERT_TRUE(w.remove());
    EXPECT_EQ(w.current(), 1) << "the window current when 3 was made";
    ASSERT_TRUE(w.remove());
    EXPECT_EQ(w.current(), 0) << "none left";
    EXPECT_FALSE(w.go_to(0)) << "window numbers start at 1";
}

TEST_F(Windows, ParametersReadBack) {
    // Window 0, attribute 7, no frame, the full 25 x 80 screen.
    EXPECT_EQ(w.params(), win(0, 7, 0, "", 0, 0, 25, 80)) << "no window: the whole screen";
    w.make(k_work);
    w.make(k_column);
    EXPECT_EQ(w.params(), k_column);
    w.set_attribute(0x4F);
    ASSERT_TRUE(w.go_to(3));
    EXPECT_EQ(w.params(), k_work) << "all eight parameters as made";
    EXPECT_TRUE(w.exists(11));
    EXPECT_FALSE(w.exists(12));
}

TEST_F(Windows, AttributesAndCursorsBelongToEachWindow) {
    w.make(win(1, 0x07, 0, "", 0, 0, 3, 10));
    // set_attribute changes only the output attribute; the screen attribute given to make stays as
    // it was for clearing.
    w.set_attribute(0x70);
    w.write("a");
    w.make(win(2, 0x1F, 0, "", 10, 0, 3, 10));
    EXPECT_EQ(w.attribute(), 0x1F) << "a new window writes in its screen attribute";
    w.write("b");
    EXPECT_EQ(s.get(10, 0), (Cell{'b', 0x1F}));

    ASSERT_TRUE(w.go_to(1));
    EXPECT_EQ(w.attribute(), 0x70) << "window 1 keeps the attribute set in it";
    w.write("c");
    EXPECT_EQ(s.get(0, 1), (Cell{'c', 0x70})) << "and its cursor";
    // The cursor set in window 1 is kept while window 2 is current; window 2 still has its own
    // cursor after "b".
    w.set_cursor(2, 4);
    ASSERT_TRUE(w.shift_to(2));
    EXPECT_EQ(w.cursor(), std::make_pair(0, 1));
    ASSERT_TRUE(w.go_to(1));
    EXPECT_EQ(w.cursor(), std::make_pair(2, 4));

    // clear fills window 1 with its screen attribute 0x07, not the 0x70 set for output, and sends
    // the cursor home.
    w.clear();
    EXPECT_EQ(s.get(0, 0), (Cell{' ', 0x07})) << "clear uses the screen attribute";
    EXPECT_EQ(w.cursor(), std::make_pair(0, 0));
    EXPECT_EQ(w.attribute(), 0x70) << "clear leaves the output attribute";
    EXPECT_EQ(s.get(10, 0), (Cell{'b', 0x1F})) << "clear touches only the current window";
}

TEST_F(Windows, FaceColumnLinesLandWhereExpected) {
    // Three unframed columns wide, so writing three characters fills a row and moves the cursor to
    // the next row at once. After " * ", "Fnt" and " * " the cursor is at row 3; each "\n" then
    // moves one row, putting "Top" on row 4, "Rht" on row 7 and so on, three rows per face.
    w.make(win(2, 15, 0, "", 5, 77, 19, 3));
    w.write(" * ");
    w.write("Fnt");
    w.write(" * ");
    for (const char* face : {"Top", "Rht", "Lft", "Bot", "Bak"}) {
        w.write("\n");
        w.write(face);
        w.write("\n");
    }
    std::vector<std::string> want(19, "   ");
    want[0] = " * ";
    want[1] = "Fnt";
    want[2] = " * ";
    want[4] = "Top";
    want[7] = "Rht";
    want[10] = "Lft";
    want[13] = "Bot";
    want[16] = "Bak";
    const std::vector<std::string> got = inner_rows();
    for (int r = 0; r < 19; ++r) EXPECT_EQ(got[r], want[r]) << "face column row " << r;
}

TEST_F(Windows, WrapIsImmediateAndScrollWaitsForTheRow) {
    const std::string bar(72, '#');
    // A full row of 72 leaves the cursor past the bottom, but the scroll waits: "Z" first scrolls
    // the bar away and then lands at column 0.
    w.make(win(1, 0x70, 0, "", 0, 2, 1, 72));
    w.write(bar);
    EXPECT_EQ(text(0, 2, 72), bar) << "a full one-row window stays visible";
    w.write("Z");
    EXPECT_EQ(text(0, 2, 72), "Z" + std::string(71, ' ')) << "the next character scrolls first";
    w.write("\n");
    EXPECT_EQ(text(0, 2, 72), std::string(72, ' ')) << "a newline on the last row scrolls";

    w.make(win(2, 7, 0, "", 10, 10, 3, 4));
    w.write("abcdefghijkl");
    // 12 characters fill the 3 x 4 interior exactly with no scroll; "m" then scrolls once.
    EXPECT_EQ(inner_rows(), (std::vector<std::string>{"abcd", "efgh", "ijkl"})) << "exactly full";
    w.write("m");
    EXPECT_EQ(inner_rows(), (std::vector<std::string>{"efgh", "ijkl", "m   "})) << "one scroll";
    w.clear();
    // "abcd" fills row 0 and moves the cursor to row 1; "\n" then moves it to row 2, so row 1
    // stays blank.
    w.write("abcd\nef");
    EXPECT_EQ(inner_rows(), (std::vector<std::string>{"abcd", "    ", "ef  "}))
        << "a full row already moved the cursor on; the newline moves it once more";
}

TEST_F(Windows, ControlCharactersMoveTheCursor) {
    struct Case {
        const char* out;
        const char* row0;
        const char* row1;
        const char* msg;
    };
    // Tab stops are every 8 columns. In "\t\tx\ty" the tabs go 0 to 8 to 16, "x" lands at 16, and
    // the last tab from 17 has no stop left in the 20-wide row, so "y" goes to the next row at
    // column 0.
    const Case cases[] = {
        {"ab\tc", "ab      c           ", "                    ", "tab to column 8"},
        {"abcdefgh\tc", "abcdefgh        c   ", "                    ", "at a stop: a whole tab"},
        {"\t\tx\ty", "                x   ", "y                   ", "the last tab wraps"},
        {"abc\rX", "Xbc                 ", "                    ", "carriage return"},
        {"ab\bX", "aX                  ", "                    ", "backspace one column"},
        {"\bX", "X                   ", "                    ", "backspace stops at 0"},
        {"ab\ncd", "ab                  ", "cd                  ", "newline to column 0"},
    };
    w.make(win(1, 7, 0, "", 0, 0, 2, 20));
    for (const Case& c : cases) {
        w.clear();
        w.write(c.out);
        EXPECT_EQ(w.read_chars_at(0, 0, 20), c.row0) << c.msg;
        EXPECT_EQ(w.read_chars_at(1, 0, 20), c.row1) << c.msg;
    }
}

TEST_F(Windows, ScrollMovesTheInteriorOnly) {
    struct Case {
        int lines;
        std::vector<std::string> rows;
        const char* msg;
    };
    const Case cases[] = {
        {1, {"r1", "r2", "r3", "  "}, "up one"},
        {-2, {"  ", "  ", "r0", "r1"}, "down two"},
        {4, {"  ", "  ", "  ", "  "}, "the whole height"},
        {-9, {"  ", "  ", "  ", "  "}, "more than the height"},
        {0, {"r0", "r1", "r2", "r3"}, "nothing"},
    };
    // A 6 x 4 framed box at (3, 3) has a 4-row, 2-column interior starting at (4, 4); "r0r1r2r3"
    // fills one row per pair. A positive count scrolls up, a negative one down, and a count of at
    // least the height blanks every row.
    w.make(win(1, 0x1E, 0x0F, "", 3, 3, 6, 4));
    for (const Case& c : cases) {
        w.clear();
        w.write("r0r1r2r3");
        w.set_attribute(0x4F);
        w.scroll(c.lines);
        EXPECT_EQ(inner_rows(), c.rows) << c.msg;
        // Output is set to 0x4F before the scroll, so only a fill in the screen attribute gives
        // 0x1E at (7, 4), the interior's last row.
        EXPECT_EQ(s.get(7, 4).attr, 0x1E) << c.msg << ": new rows in the screen attribute";
        EXPECT_EQ(text(3, 3, 4), "\xDA\xC4\xC4\xBF") << c.msg << ": frame untouched";
        EXPECT_EQ(text(8, 3, 4), "\xC0\xC4\xC4\xD9") << c.msg << ": frame untouched";
        // Back to the window's screen attribute for the next case's clear and write.
        w.set_attribute(0x1E);
    }
}

TEST_F(Windows, CellAccessLeavesTheCursor) {
    w.make(win(1, 0x1E, 0x0F, "", 0, 0, 4, 6));  // interior 2 x 4 at (1, 1)
    w.write("ab");
    w.write_char_at(1, 3, 'z');
    // From interior column 1, ten cells are asked for but only columns 1 to 3 exist, screen
    // columns 2 to 4.
    w.set_attr_at(0, 1, 10, 0x70);
    EXPECT_EQ(w.cursor(), std::make_pair(0, 2)) << "cell access leaves the cursor alone";
    EXPECT_EQ(s.get(2, 4), (Cell{'z', 0x1E})) << "write_char_at keeps the attribute";
    EXPECT_EQ(s.get(1, 1).attr, 0x1E) << "set_attr_at starts at its column";
    EXPECT_EQ(s.get(1, 2), (Cell{'b', 0x70})) << "set_attr_at keeps the character";
    EXPECT_EQ(s.get(1, 4).attr, 0x70);
    EXPECT_EQ(s.get(1, 5), (Cell{0xB3, 0x0F})) << "set_attr_at stops at the window edge";
    EXPECT_EQ(w.read_char_at(0, 1), 'b');
    // Interior columns 2 and 3 give " z"; columns 4 and 5 lie outside the 4-wide interior and read
    // as blanks.
    EXPECT_EQ(w.read_chars_at(1, 2, 4), " z  ") << "past the edge reads blanks, not the frame";
    EXPECT_EQ(w.read_char_at(2, 0), ' ') << "below the interior reads a blank";
    // (-1, 0) would be the top frame at screen (0, 1) and (0, 4) the right frame at screen (1, 5);
    // both writes are dropped.
    w.write_char_at(-1, 0, 'X');
    w.write_char_at(0, 4, 'X');
    EXPECT_EQ(s.get(0, 1).ch, 0xC4) << "writes outside the interior are ignored";
    EXPECT_EQ(s.get(1, 5).ch, 0xB3) << "writes outside the interior are ignored";
}

TEST_F(Windows, WithoutAWindowTheWholeScreenIsTheWindow) {
    EXPECT_EQ(w.current(), 0);
    EXPECT_EQ(w.inner_height(), 25);
    EXPECT_EQ(w.inner_width(), 80);
    w.write("hi");
    EXPECT_EQ(text(0, 0, 2), "hi");
    w.make(win(1, 7, 7, "", 5, 5, 5, 5));
    w.write("in");
    ASSERT_TRUE(w.remove());
    w.write("!");
    // After "hi" the whole screen's cursor is at (0, 2); it stays there while window 1 is up and
    // removed, so "!" follows "hi".
    EXPECT_EQ(text(0, 0, 3), "hi!") << "the whole screen keeps its cursor while a window is up";
    w.set_cursor(24, 79);
    w.write("xy");
    // "x" fills the last cell and leaves the cursor past the bottom; "y" scrolls the screen up one
    // row, moving "x" to row 23, then lands at (24, 0).
    EXPECT_EQ(text(24, 0, 1), "y") << "the whole screen scrolls too";
    EXPECT_EQ(text(23, 79, 1), "x");
}

TEST_F(Windows, WritefWritesTheTextOrNothing) {
    w.make(win(1, 7, 0, "", 0, 0, 2, 20));
    // The output is seven cells, leaving the cursor at (0, 7), which the next checks rely on.
    EXPECT_TRUE(w.writef(" %3 %2", {5, std::string("C ")}).ok());
    EXPECT_EQ(w.read_chars_at(0, 0, 8), "   5 C  ");
    // A lone "%" cannot be formatted; the cursor staying at (0, 7) shows no part of the text was
    // written.
    const Status bad = w.writef("%", {1, 2});
    EXPECT_FALSE(bad.ok());
    EXPECT_EQ(w.cursor(), std::make_pair(0, 7)) << "a failed format writes nothing";
    // write_int writes from the cursor, so "-42" starts at column 7.
    w.write_int(-42);
    EXPECT_EQ(w.read_chars_at(0, 7, 3), "-42");
}

// write() puts a long run of plain characters on the screen without
// scrolling through it; what it leaves must be what writing the characters
// one at a time leaves: cells, cursor, the window's kept contents, and the
// picture where text is drawn on graphics.
TEST(WindowsLongRuns, LeaveWhatWritingEachCharacterLeaves) {
    struct Machine {
        explicit Machine(bool graphics) {
            if (graphics) g.init({3, 1}, "");  // 640 x 350: text is drawn on the picture
        }
        Graphics g{Adapter::vga};
        TextScreen s{g};
        TextWindows w{s};
    };
    struct Case {
        const char* what;
        std::optional<WindowParams> window;  // none: the whole screen
        std::string before;                  // written first, one character at a time
        size_t run;                          // length of the run of plain characters
        const char* after;                   // written after the run
        bool graphics;
    };
    // The work window's interior is 21 rows of 73: a run from its top-left
    // corner needs 2 * 21 * 73 - 72 = 2995 characters to scroll it by its
    // whole height.
    const Case cases[] = {
        {"just short of a whole window's scroll", k_work, "", 2994, "", false},
        {"exactly a whole window's scroll", k_work, "", 2995, "", false},
        {"one more", k_work, "", 2996, "", false},
        {"ending on the last column", k_work, "", 2 * 21 * 73, "", false},
        {"ending on the last column, then a newline", k_work, "", 2 * 21 * 73, "\nx", false},
        {"from the middle of a row, long", k_work, "abc\ndef", 100000, "\tend", false},
        {"from the wrapped-past-the-bottom state", k_work, std::string(21 * 73, '#'), 5000, "", false},
        {"a window without a frame", win(5, 0x1E, 0, "", 3, 4, 3, 5), "x", 77, "\r\b!", false},
        {"a one-cell window", win(5, 7, 0, "", 0, 0, 1, 1), "", 9, "", false},
        {"a one-column window", win(5, 7, 0, "", 0, 0, 4, 1), "\n", 33, "", false},
        {"the whole screen", std::nullopt, "top\n", 80 * 25 * 3 + 17, "", false},
        {"text drawn on graphics", k_work, "a\tb", 40000, "\n", true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // Every character is 0x21 + (a value below 0xDE), so in 0x21 to 0xFE: never a control byte
        // or a blank.
        std::string run(c.run, ' ');
        for (size_t i = 0; i < c.run; ++i) run[i] = static_cast<char>(0x21 + (i * 31 + i / 7) % 0xDE);
        Machine slow(c.graphics), fast(c.graphics);
        for (Machine* m : {&slow, &fast}) {
            // Window 7, rows 20 to 24, overlaps the work window's bottom rows, so clearing it
            // later overwrites cells the work window must redraw.
            m->w.make(win(7, 0x4F, 0, "", 20, 0, 5, 80));  // a window to shift to and back from
            if (c.window) m->w.make(*c.window);
            // An output attribute unlike every window's screen attribute, so a cell written in the
            // wrong attribute shows up.
            m->w.set_attribute(0x2A);
            for (char ch : c.before) m->w.write_char(static_cast<uint8_t>(ch));
        }
        // The slow machine writes one character at a time; the fast one gives write the whole run
        // at once.
        for (char ch : run) slow.w.write_char(static_cast<uint8_t>(ch));
        fast.w.write(run);
        for (Machine* m : {&slow, &fast}) m->w.write(c.after);

        // Compares the cursor and all 2000 cells; ASSERT_EQ stops at the first cell that differs
        // instead of listing thousands.
        auto same = [&](const char* when) {
            EXPECT_EQ(fast.w.cursor(), slow.w.cursor()) << when;
            for (int r = 0; r < TextScreen::rows; ++r)
                for (int col = 0; col < TextScreen::cols; ++col)
                    ASSERT_EQ(fast.s.get(r, col), slow.s.get(r, col)) << when << ": cell " << r << "," << col;
        };
        same("after the run");
        // Shifting to window 7, clearing it and shifting back redraws the tested window from its
        // kept copy, so the copy the long run left must match too.
        if (c.window) {
            for (Machine* m : {&slow, &fast}) {
                m->w.shift_to(7);
                m->w.clear();
                m->w.shift_to(c.window->number);
            }
            same("shifted away and back");
        }
        // In graphics mode text is also drawn into the picture, so both rendered pictures have to
        // agree pixel for pixel.
        if (c.graphics) {
            std::vector<Rgb> a, b;
            slow.g.render(a);
            fast.g.render(b);
            EXPECT_TRUE(a == b) << "the picture";
        }
    }
}

// A name from outside is written as glyphs: no byte of it may move the
// cursor, and only the bytes that would are replaced.
TEST_F(Windows, TextAsGlyphsTakesOneCellPerByte) {
    struct Case {
        std::string text, shown;
    };
    const Case cases[] = {
        {"ZETH.DAT", "ZETH.DAT"},
        {"a\nb.DAT", "a?b.DAT"},
        {"CR\r.DAT", "CR?.DAT"},
        {"T\tAB", "T?AB"},
        {"BS\b", "BS?"},
        {"\x01\x07\x1B\x7F\xE5",
         "\x01\x07\x1B\x7F\xE5"},  // glyphs already: smiley, bullet, arrow, house, sigma
    };
    // Only LF, CR, tab and backspace become '?'; bytes such as 0x07, 0x1B and 0x7F, which have
    // glyphs, pass unchanged.
    for (const auto& c : cases) EXPECT_EQ(TextWindows::as_glyphs(c.text), c.shown) << c.shown;

    w.make(k_work);
    // Each byte from 1 to 255 written through as_glyphs must advance the cursor by exactly one
    // column.
    for (int b = 1; b < 256; ++b) {
        w.clear();
        const std::string one(1, static_cast<char>(b));
        w.write(TextWindows::as_glyphs(one));
        EXPECT_EQ(w.cursor(), (std::pair{0, 1})) << "byte " << b;
    }
}

}  // namespace
}  // namespace orbi
