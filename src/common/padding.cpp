/*
 * Pads UTF-8 text with blanks to a width counted in characters by utf8::count_chars.
 */
#include "common/padding.h"

#include "common/utf8.h"

namespace orbi {

std::string pad_right(std::string_view s, std::size_t width) {
    const std::size_t n = utf8::count_chars(s);
    std::string out(s);
    // Text already at or past the width comes back unchanged.
    if (n < width) out.append(width - n, ' ');
    return out;
}

std::string pad_left(std::string_view s, std::size_t width) {
    const std::size_t n = utf8::count_chars(s);
    return n < width ? std::string(width - n, ' ') + std::string(s) : std::string(s);
}

}  // namespace orbi
