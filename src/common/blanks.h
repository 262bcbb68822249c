#pragma once
// The program's fixed-width fields (element symbols, screen rows, names)
// are padded with blanks; what they say is the text between them.
#include <string_view>

namespace orbi {

// `s` without the blanks (' ', nothing else) at both ends.
constexpr std::string_view without_blanks(std::string_view s) {
    const size_t first = s.find_first_not_of(' ');
    if (first == std::string_view::npos) return {};
    return s.substr(first, s.find_last_not_of(' ') - first + 1);
}

}  // namespace orbi
