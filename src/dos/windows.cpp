#include "dos/windows.h"

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <string>

namespace orbi {

namespace {

constexpr uint8_t k_top_left = 0xDA, k_horizontal = 0xC4, k_top_right = 0xBF, k_vertical = 0xB3,
                  k_bottom_left = 0xC0, k_bottom_right = 0xD9;

// The cells of a window's whole rectangle, frame included, row by row.
std::vector<Cell> grab(const TextScreen& s, const WindowParams& p) {
    std::vector<Cell> cells;
    int h = std::max(0, p.height), w = std::max(0, p.width);
    cells.reserve(static_cast<size_t>(h * w));
    for (int r = 0; r < h; ++r)
        for (int c = 0; c < w; ++c) cells.push_back(s.get(p.row + r, p.col + c));
    return cells;
}

void restore(TextScreen& s, const WindowParams& p, const std::vector<Cell>& cells) {
    int h = std::max(0, p.height), w = std::max(0, p.width);
    if (cells.size() != static_cast<size_t>(h * w)) return;
    size_t i = 0;
    for (int r = 0; r < h; ++r)
        for (int c = 0; c < w; ++c) s.put(p.row + r, p.col + c, cells[i++]);
}

}  // namespace

TextWindows::TextWindows(TextScreen& screen) : screen_(screen) {}

TextWindows::Win* TextWindows::find(int n) {
    for (Win& w : wins_)
        if (w.p.number == n) return &w;
    return nullptr;
}

const TextWindows::Win* TextWindows::find(int n) const {
    for (const Win& w : wins_)
        if (w.p.number == n) return &w;
    return nullptr;
}

TextWindows::Win* TextWindows::cur() {
    return current_ == 0 ? nullptr : find(current_);
}
const TextWindows::Win* TextWindows::cur() const {
    return current_ == 0 ? nullptr : find(current_);
}

TextWindows::Rect TextWindows::inner(const Win* w) const {
    if (w == nullptr) return {0, 0, TextScreen::rows, TextScreen::cols};
    const WindowParams& p = w->p;
    int f = p.frame_attr != 0 ? 1 : 0;
    return {p.row + f, p.col + f, std::max(0, p.height - 2 * f), std::max(0, p.width - 2 * f)};
}

TextWindows::Out TextWindows::out() {
    if (Win* w = cur()) return {w->attr, w->cur_row, w->cur_col};
    return {screen_attr_, screen_row_, screen_col_};
}

uint8_t TextWindows::blank_attr() const {
    const Win* w = cur();
    return w != nullptr ? w->p.screen_attr : screen_attr_;
}

void TextWindows::draw_frame(const Win& w) {
    const WindowParams& p = w.p;
    if (p.frame_attr == 0 || p.height <= 0 || p.width <= 0) return;
    const uint8_t a = p.frame_attr;
    const int bottom = p.row + p.height - 1, right = p.col + p.width - 1;
    for (int c = p.col + 1; c < right; ++c) {
        screen_.put(p.row, c, {k_horizontal, a});
        screen_.put(bottom, c, {k_horizontal, a});
    }
    for (int r = p.row + 1; r < bottom; ++r) {
        screen_.put(r, p.col, {k_vertical, a});
        screen_.put(r, right, {k_vertical, a});
    }
    screen_.put(p.row, p.col, {k_top_left, a});
    screen_.put(p.row, right, {k_top_right, a});
    screen_.put(bottom, p.col, {k_bottom_left, a});
    screen_.put(bottom, right, {k_bottom_right, a});

    const int room = p.width - 2;
    if (room <= 0 || p.title.empty()) return;
    const std::string title = p.title.substr(0, static_cast<size_t>(room));
    const int len = static_cast<int>(title.size());
    const int start = p.col + (p.width - len) / 2;
    for (int i = 0; i < len; ++i)
        screen_.put(p.row, start + i, {static_cast<uint8_t>(title[static_cast<size_t>(i)]), a});
}

void TextWindows::save_contents(Win& w) {
    w.contents = grab(screen_, w.p);
}

void TextWindows::put_contents(const Win& w) {
    restore(screen_, w.p, w.contents);
}

// Output also goes into the window's snapshot, so a window written after a
// go_to comes back with that text when shifted to later; only the cells the
// window itself writes are taken, never a neighbour's lying over it.
void TextWindows::put_cell(const Rect& r, int row, int col, Cell c) {
    put_cell_in(cur(), r, row, col, c);
}

void TextWindows::put_cell_in(Win* w, const Rect& r, int row, int col, Cell c) {
    const int sr = r.top + row, sc = r.left + col;
    screen_.put(sr, sc, c);
    if (w == nullptr) return;
    const int pr = sr - w->p.row, pc = sc - w->p.col;
    const size_t i = static_cast<size_t>(pr * w->p.width + pc);
    if (pr >= 0 && pc >= 0 && pc < w->p.width && i < w->contents.size()) w->contents[i] = c;
}

void TextWindows::make(const WindowParams& p) {
    if (p.number < 1 || p.number > 127) return;
    if (find(p.number) != nullptr) remove_win(p.number);
    // The window we leave keeps what it shows now, for a later shift back.
    if (Win* c = cur()) save_contents(*c);

    Win w;
    w.p = p;
    w.attr = p.screen_attr;
    w.previous = current_;
    w.beneath = grab(screen_, p);
    w.order = next_order_++;
    wins_.push_back(std::move(w));
    current_ = p.number;

    Win& made = wins_.back();
    draw_frame(made);
    const Rect r = inner(&made);
    for (int row = 0; row < r.height; ++row)
        for (int col = 0; col < r.width; ++col) screen_.put(r.top + row, r.left + col, {' ', p.screen_attr});
    save_contents(made);
}

bool TextWindows::go_to(int n) {
    if (n == 0 || find(n) == nullptr) return false;
    current_ = n;
    return true;
}

bool TextWindows::shift_to(int n) {
    Win* target = n == 0 ? nullptr : find(n);
    if (target == nullptr) return false;
    if (Win* c = cur()) save_contents(*c);
    put_contents(*target);
    current_ = n;
    return true;
}

void TextWindows::remove_win(int n) {
    auto it = std::find_if(wins_.begin(), wins_.end(), [n](const Win& w) { return w.p.number == n; });
    if (it == wins_.end()) return;
    restore(screen_, it->p, it->beneath);
    const int previous = it->previous;
    const bool was_current = current_ == n;
    wins_.erase(it);
    if (!was_current) return;
    if (previous != 0 && find(previous) != nullptr) {
        current_ = previous;
    } else if (!wins_.empty()) {
        auto latest = std::max_element(wins_.begin(), wins_.end(),
                                       [](const Win& a, const Win& b) { return a.order < b.order; });
        current_ = latest->p.number;
    } else {
        current_ = 0;
    }
}

bool TextWindows::remove() {
    if (cur() == nullptr) return false;
    remove_win(current_);
    return true;
}

bool TextWindows::remove(int n) {
    if (n == 0 || find(n) == nullptr) return false;
    remove_win(n);
    return true;
}

bool TextWindows::exists(int n) const {
    return n != 0 && find(n) != nullptr;
}

int TextWindows::current() const {
    return cur() != nullptr ? current_ : 0;
}

WindowParams TextWindows::params() const {
    if (const Win* w = cur()) return w->p;
    WindowParams whole;
    whole.screen_attr = screen_attr_;
    return whole;
}

void TextWindows::clear() {
    const Rect r = inner(cur());
    const uint8_t a = blank_attr();
    for (int row = 0; row < r.height; ++row)
        for (int col = 0; col < r.width; ++col) put_cell(r, row, col, {' ', a});
    Out o = out();
    o.row = 0;
    o.col = 0;
}

void TextWindows::set_attribute(uint8_t a) {
    out().attr = a;
}

uint8_t TextWindows::attribute() const {
    const Win* w = cur();
    return w != nullptr ? w->attr : screen_attr_;
}

void TextWindows::set_cursor(int row, int col) {
    const Rect r = inner(cur());
    Out o = out();
    o.row = std::clamp(row, 0, std::max(0, r.height - 1));
    o.col = std::clamp(col, 0, std::max(0, r.width - 1));
}

std::pair<int, int> TextWindows::cursor() const {
    if (const Win* w = cur()) return {w->cur_row, w->cur_col};
    return {screen_row_, screen_col_};
}

int TextWindows::inner_height() const {
    return inner(cur()).height;
}
int TextWindows::inner_width() const {
    return inner(cur()).width;
}

void TextWindows::scroll_rect(const Rect& r, int lines) {
    if (lines == 0 || r.height <= 0 || r.width <= 0) return;
    const Cell blank{' ', blank_attr()};
    const int n = std::min(std::abs(lines), r.height);
    Win* w = cur();
    // Rows are copied in the order that never reads a row already overwritten.
    for (int i = 0; i < r.height - n; ++i) {
        const int to = lines > 0 ? i : r.height - 1 - i;
        const int from = lines > 0 ? i + n : r.height - 1 - i - n;
        for (int c = 0; c < r.width; ++c) put_cell_in(w, r, to, c, screen_.get(r.top + from, r.left + c));
    }
    for (int i = 0; i < n; ++i) {
        const int row = lines > 0 ? r.height - 1 - i : i;
        for (int c = 0; c < r.width; ++c) put_cell_in(w, r, row, c, blank);
    }
}

void TextWindows::scroll(int lines) {
    scroll_rect(inner(cur()), lines);
}

void TextWindows::write_char_at(int row, int col, uint8_t ch) {
    const Rect r = inner(cur());
    if (row < 0 || row >= r.height || col < 0 || col >= r.width) return;
    Cell cell = screen_.get(r.top + row, r.left + col);
    cell.ch = ch;
    put_cell(r, row, col, cell);
}

uint8_t TextWindows::read_char_at(int row, int col) const {
    const Rect r = inner(cur());
    if (row < 0 || row >= r.height || col < 0 || col >= r.width) return ' ';
    return screen_.get(r.top + row, r.left + col).ch;
}

std::string TextWindows::read_chars_at(int row, int col, int n) const {
    std::string s;
    for (int i = 0; i < n; ++i) s += static_cast<char>(read_char_at(row, col + i));
    return s;
}

void TextWindows::set_attr_at(int row, int col, int n, uint8_t attr) {
    const Rect r = inner(cur());
    if (row < 0 || row >= r.height) return;
    const int first = std::max(col, 0);
    const int last = std::min(col + std::max(n, 0), r.width);
    for (int c = first; c < last; ++c) {
        Cell cell = screen_.get(r.top + row, r.left + c);
        cell.attr = attr;
        put_cell(r, row, c, cell);
    }
}

// A row index of r.height means "wrapped past the last row": the scroll
// waits until something needs that row, so a full last row stays visible.
void TextWindows::put_glyph(const Rect& r, Out o, uint8_t c) {
    if (o.row >= r.height) {
        scroll_rect(r, 1);
        o.row = r.height - 1;
    }
    put_cell(r, o.row, o.col, {c, o.attr});
    if (++o.col >= r.width) {
        o.col = 0;
        ++o.row;
    }
}

void TextWindows::write_char(uint8_t c) {
    const Rect r = inner(cur());
    if (r.height <= 0 || r.width <= 0) return;
    Out o = out();
    switch (c) {
        case '\n':
            if (o.row >= r.height) {
                scroll_rect(r, 1);
                o.row = r.height - 1;
            }
            o.col = 0;
            if (++o.row >= r.height) {
                scroll_rect(r, 1);
                o.row = r.height - 1;
            }
            break;
        case '\r': o.col = 0; break;
        case '\b':
            if (o.col > 0) --o.col;
            break;
        case '\t':
            // Blanks up to the next tab stop; a wrap to the next row ends the tab.
            do {
                put_glyph(r, o, ' ');
            } while (o.col % 8 != 0);
            break;
        default: put_glyph(r, o, c); break;
    }
}

namespace {

// How many characters from the start of `text` write_char would each just
// put at the cursor: up to the first line feed, carriage return, backspace
// or tab.
size_t glyph_run(std::string_view text) {
    size_t i = 0;
    while (i < text.size() && !TextWindows::moves_cursor(static_cast<uint8_t>(text[i]))) ++i;
    return i;
}

}  // namespace

std::string TextWindows::as_glyphs(std::string_view cp437_text) {
    std::string shown(cp437_text);
    for (char& c : shown)
        if (moves_cursor(static_cast<uint8_t>(c))) c = '?';
    return shown;
}

void TextWindows::write(std::string_view cp437_text) {
    std::string_view rest = cp437_text;
    while (!rest.empty()) {
        const size_t run = glyph_run(rest);
        if (run == 0) {
            write_char(static_cast<uint8_t>(rest.front()));
            rest.remove_prefix(1);
            continue;
        }
        write_glyphs(rest.substr(0, run));
        rest.remove_prefix(run);
    }
}

// Glyph i of the run stands at cell first + i of the rows counted from the
// window's top as it is now, if the window never scrolled; the window
// scrolls once each time a glyph needs the row below its last. When the run
// scrolls the window by its whole height or more, nothing shown before
// survives and the screen ends with the run's last rows on a cleared
// window: clearing and writing those alone gives the same cells and cursor
// without the scrolling, so a line of megabytes costs no more than a
// window-full.
void TextWindows::write_glyphs(std::string_view glyphs) {
    const Rect r = inner(cur());
    if (r.height <= 0 || r.width <= 0) return;
    Out o = out();
    const uint64_t width = static_cast<uint64_t>(r.width), height = static_cast<uint64_t>(r.height);
    const uint64_t first = static_cast<uint64_t>(o.row) * width + static_cast<uint64_t>(o.col);
    const uint64_t last_row = (first + glyphs.size() - 1) / width;
    if (last_row + 1 >= 2 * height) {
        const uint64_t scrolls = last_row + 1 - height;
        clear();
        glyphs.remove_prefix(static_cast<size_t>(scrolls * width - first));
    }
    for (char ch : glyphs) put_glyph(r, o, static_cast<uint8_t>(ch));
}

void TextWindows::write_int(int v) {
    write(std::to_string(v));
}

Status TextWindows::writef(const std::string& fmt, const std::vector<FormatArg>& args) {
    Result<std::string> text = format(fmt, args);
    if (!text) return text.error();
    write(*text);
    return Ok{};
}

}  // namespace orbi
