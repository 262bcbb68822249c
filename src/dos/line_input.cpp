#include "dos/line_input.h"

#include <cctype>

#include "dos/pc.h"

namespace orbi {

namespace {

// Where the character before the cursor sits; it may be on the row above
// when the typed line wrapped at the window's edge.
void erase_before_cursor(TextWindows& w) {
    auto [row, col] = w.cursor();
    if (col > 0) {
        --col;
    } else if (row > 0) {
        --row;
        col = w.inner_width() - 1;
    } else {
        return;
    }
    w.write_char_at(row, col, ' ');
    w.set_cursor(row, col);
}

}  // namespace

std::optional<std::string> read_line(Pc& pc) {
    std::string line;
    for (;;) {
        const uint8_t c = pc.read_char();
        switch (c) {
            case 13: return line;
            case 27: return std::nullopt;
            case 0: pc.read_char(); break;  // an extended key means nothing here
            case 8:
                if (!line.empty()) {
                    line.pop_back();
                    erase_before_cursor(pc.windows);
                }
                break;
            default:
                // Other control keys would move the cursor when echoed.
                if (c < 32) break;
                line += static_cast<char>(c);
                pc.windows.write_char(c);
                break;
        }
    }
}

std::optional<int> read_int(Pc& pc) {
    const std::optional<std::string> line = read_line(pc);
    if (!line) return std::nullopt;
    const std::string& s = *line;
    size_t i = 0;
    while (i < s.size() && s[i] == ' ') ++i;
    bool negative = false;
    if (i < s.size() && (s[i] == '-' || s[i] == '+')) negative = s[i++] == '-';
    const size_t first_digit = i;
    int32_t v = 0;
    while (i < s.size() && std::isdigit(static_cast<unsigned char>(s[i]))) {
        v = v * 10 + (s[i++] - '0');
        if (v > 32768) return std::nullopt;
    }
    if (i == first_digit) return std::nullopt;
    while (i < s.size() && s[i] == ' ') ++i;
    if (i != s.size()) return std::nullopt;
    if (negative) v = -v;
    if (v > 32767) return std::nullopt;
    return v;
}

}  // namespace orbi
