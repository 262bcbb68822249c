/*
 * Runs a highlight bar over the rows of the current window and reads the choice back from the
 * screen. A capital letter in column 1 makes a letter item; otherwise columns 1 to 3 are parsed as
 * the item number. When the bar is pushed past the top or bottom row, the number on that row picks
 * the neighbouring scroll-list entry, which is written into the row freed by scrolling.
 */
#include "ui/menu.h"

#include <cctype>

#include "ui/keys.h"
#include "ui/menu_highlight.h"

namespace orbi {

// Trims blanks at both ends and accepts one sign, then digits only. "  7" gives 7, while " 1 2"
// and an all-blank string give nullopt.
std::optional<int> parse_item_number(const std::string& s) {
    size_t i = 0, n = s.size();
    while (i < n && s[i] == ' ') ++i;
    while (n > i && s[n - 1] == ' ') --n;
    if (i == n) return std::nullopt;
    bool neg = false;
    if (s[i] == '-' || s[i] == '+') {
        neg = s[i] == '-';
        ++i;
    }
    if (i == n) return std::nullopt;
    int v = 0;
    for (; i < n; ++i) {
        if (!std::isdigit(static_cast<unsigned char>(s[i]))) return std::nullopt;
        v = v * 10 + (s[i] - '0');
    }
    return neg ? -v : v;
}

namespace {

struct Menu {
    TextWindows& w;
    int len;
    uint8_t attr;

    void mark(int row) {
        w.write_char_at(row, 0, k_menu_marker);
        // The highlight spans len cells from column 0, the window's interior width.
        w.set_attr_at(row, 0, len, k_menu_highlight_attr);
        w.set_cursor(row, 1);
    }
    void unmark(int row) {
        w.write_char_at(row, 0, ' ');
        w.set_attr_at(row, 0, len, attr);
    }
    std::optional<int> number_on(int row) const { return parse_item_number(w.read_chars_at(row, 1, 3)); }
    void put_line(int row, const std::string& text) {
        w.set_cursor(row, 0);
        w.write(text);
    }
};

// Entry `n` (counted from 1) of the scroll list.
const std::string* entry(const std::vector<std::string>& list, int n) {
    if (n < 1 || n > static_cast<int>(list.size())) return nullptr;
    return &list[static_cast<size_t>(n - 1)];
}

}  // namespace

MenuChoice menu_select(Session& s, int start_row, const std::vector<std::string>& scroll_list) {
    TextWindows& w = s.pc.windows;
    WindowParams p = w.params();
    Menu m{w, p.width - 2, p.screen_attr};
    // The bar moves between row 0 and row height - 4.
    const int bottom = p.height - 4;

    int row = start_row;
    m.mark(row);
    for (;;) {
        KeyValue k = read_key(s);
        switch (k.tag) {
            case KeyTag::up:
                if (row > 0) {
                    m.unmark(row);
                    m.mark(--row);
                } else if (auto n = m.number_on(0); n && entry(scroll_list, *n - 1)) {
                    w.scroll(-1);
                    m.put_line(0, *entry(scroll_list, *n - 1));
                    m.mark(0);
                    m.unmark(1);
                }
                break;
            case KeyTag::down:
                if (row < bottom) {
                    m.unmark(row);
                    m.mark(++row);
                } else if (auto n = m.number_on(bottom); n && entry(scroll_list, *n + 1)) {
                    m.unmark(bottom);
                    w.scroll(1);
                    m.put_line(bottom, *entry(scroll_list, *n + 1));
                    m.mark(bottom);
                }
                break;
            case KeyTag::cr: {
                uint8_t c = w.read_char_at(row, 1);
                // A capital letter returns that letter with number 0, before the bar is unmarked.
                if (c >= 'A' && c <= 'Z') return {KeyValue::character(c), 0};
                m.unmark(row);
                // A numbered row comes back as a space with its number; a row with neither a
                // letter nor a number gives plain cr.
                if (auto n = m.number_on(row)) return {KeyValue::character(' '), static_cast<int16_t>(*n)};
                return {KeyValue::of(KeyTag::cr), 0};
            }
            case KeyTag::left:
            // Left and right are ignored; any other key ends the menu with that key and number 0.
            case KeyTag::right: break;
            default: return {k, 0};
        }
    }
}

}  // namespace orbi
