#pragma once
// Text windows on the 80 x 25 cell screen, numbered 1 to 127. A window has a
// screen attribute, an optional single-line frame (frame attribute 0 = none)
// with its title centred in the top frame line, and an interior that takes
// the output. Rows and columns of the window operations count from 0 in the
// interior. With no window current, the whole screen acts as the window.
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "common/format.h"
#include "machine/text_screen.h"

namespace orbi {

struct WindowParams {
    int number = 0;
    uint8_t screen_attr = 7;
    uint8_t frame_attr = 0;
    std::string title;
    int row = 0, col = 0;         // top-left corner on the screen, frame included
    int height = 25, width = 80;  // frame included
    friend bool operator==(const WindowParams&, const WindowParams&) = default;
};

class TextWindows {
public:
    explicit TextWindows(TextScreen& screen);

    // Makes the window current: saves the screen beneath, draws the frame
    // and title, clears the interior to the screen attribute, cursor (0, 0).
    // A window of the same number that still exists is removed first.
    void make(const WindowParams& p);
    // Output moves to window n; the screen is untouched. False if none.
    bool go_to(int n);
    // The current window's contents are saved and n's are put back on the
    // screen; n becomes current. False if none.
    bool shift_to(int n);
    // Removes the current window (the screen beneath restored); the window
    // that was current when it was made becomes current again, or the most
    // recently made one still there.
    bool remove();
    bool remove(int n);
    bool exists(int n) const;
    int current() const;          // 0 when none
    WindowParams params() const;  // of the current window

    void clear();  // interior to blanks in the screen attribute, cursor (0, 0)

    // Attribute of later output in the current window.
    void set_attribute(uint8_t a);
    uint8_t attribute() const;
    void set_cursor(int row, int col);
    std::pair<int, int> cursor() const;
    int inner_height() const;
    int inner_width() const;

    // Scrolls the interior: +n up, -n down; the new rows are blank.
    void scroll(int lines);

    // Single cells of the interior, cursor unchanged; out of range is ignored
    // (reads give blanks). write_char_at keeps the cell's attribute.
    void write_char_at(int row, int col, uint8_t ch);
    uint8_t read_char_at(int row, int col) const;
    std::string read_chars_at(int row, int col, int n) const;
    void set_attr_at(int row, int col, int n, uint8_t attr);

    // Output at the cursor in the current attribute: "\n" starts the next
    // row, "\t" goes to the next multiple of 8, "\r" to column 0, "\b" one
    // column back. Writing the last column moves the cursor to the start of
    // the next row at once; below the last row the interior scrolls up.
    void write(std::string_view cp437_text);
    void write_char(uint8_t c);
    // Whether write() takes `c` as one of those four moves, not a glyph.
    static bool moves_cursor(uint8_t c) { return c == '\n' || c == '\t' || c == '\r' || c == '\b'; }
    // Text from outside (a file name) as write() shows it one glyph per
    // byte: each byte that would move the cursor becomes '?', every other
    // byte stays, so the text takes exactly its length in cells.
    static std::string as_glyphs(std::string_view cp437_text);
    void write_int(int v);
    void newline() { write_char('\n'); }
    // Fails (writing nothing) when the format has too few "%" for the values.
    Status writef(const std::string& fmt, const std::vector<FormatArg>& args);

private:
    struct Win {
        WindowParams p;
        uint8_t attr = 7;
        int cur_row = 0, cur_col = 0;
        int previous = 0;
        std::vector<Cell> beneath;   // screen under the window when made
        std::vector<Cell> contents;  // the window as last left, with its own output since
        uint64_t order = 0;
    };
    Win* cur();
    const Win* cur() const;
    Win* find(int n);
    const Win* find(int n) const;
    void draw_frame(const Win& w);
    void save_contents(Win& w);
    void put_contents(const Win& w);
    void remove_win(int n);
    // Interior rectangle of a window (or the whole screen when null).
    struct Rect {
        int top, left, height, width;
    };
    Rect inner(const Win* w) const;
    // Attribute and cursor of the current window, or of the whole screen.
    struct Out {
        uint8_t& attr;
        int& row;
        int& col;
    };
    Out out();
    uint8_t blank_attr() const;  // what clear and scroll fill with
    void put_glyph(const Rect& r, Out o, uint8_t c);
    // Characters that write_char would each put at the cursor.
    void write_glyphs(std::string_view glyphs);
    // Interior cell of the current window, kept in its snapshot as well.
    void put_cell(const Rect& r, int row, int col, Cell c);
    void put_cell_in(Win* w, const Rect& r, int row, int col, Cell c);
    void scroll_rect(const Rect& r, int lines);

    TextScreen& screen_;
    std::vector<Win> wins_;
    int current_ = 0;
    uint64_t next_order_ = 0;
    // State of the whole-screen window used while no window is current.
    uint8_t screen_attr_ = 7;
    int screen_row_ = 0, screen_col_ = 0;
};

}  // namespace orbi
