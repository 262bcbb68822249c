#pragma once
// How the menu engine marks the row under its bar: a '>' in the row's first
// column and the row's cells in this attribute. Whatever reads the screen
// back (the page's screen-reader mirror) finds the bar by it.
#include <cstdint>

namespace orbi {

inline constexpr uint8_t k_menu_highlight_attr = 4;
inline constexpr uint8_t k_menu_marker = '>';

}  // namespace orbi
