#pragma once
// Columns of UTF-8 report text lined up with blanks. Widths count
// characters, not bytes: an element's glyph such as "σ" takes two bytes but
// one column, and a byte count would pull every column after it left.
#include <cstddef>
#include <string>
#include <string_view>

namespace orbi {

// `s` with blanks after it up to `width` characters; longer text is kept whole.
std::string pad_right(std::string_view s, std::size_t width);

// The same with the blanks before it.
std::string pad_left(std::string_view s, std::size_t width);

}  // namespace orbi
