#pragma once
// The one menu engine: a highlight bar over the item rows of the current
// window. Items are chosen by their key letter in column 1, or by a number
// right-aligned in columns 1 to 3. A menu longer than its window scrolls
// through `scroll_list` (every item line, numbered 1, 2, 3, ...).
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "common/key_value.h"
#include "ui/session.h"

namespace orbi {

struct MenuChoice {
    KeyValue key;        // char(L) for a letter item, char(' ') for a numbered item
    int16_t number = 0;  // the item's number, 0 otherwise
};

MenuChoice menu_select(Session& s, int start_row, const std::vector<std::string>& scroll_list);

// Three characters as an integer, blanks before and after allowed.
std::optional<int> parse_item_number(const std::string& three);

}  // namespace orbi
