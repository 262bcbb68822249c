#pragma once
// The two small name tables the Hybrd and Bond commands test orbital names
// against. Both compare whole texts exactly.
#include <span>
#include <string_view>

namespace orbi {

// "2p" .. "6p", in that order.
std::span<const std::string_view> p_shell_table();

// "s", "p", "d", in that order.
std::span<const std::string_view> orbital_letter_table();

// True for a p-shell name: "2p" .. "6p" ("1p", "7p", "2P" are not).
bool is_p_shell(std::string_view text);

// True for one of the orbital letters "s", "p", "d" ("f" is not).
bool is_orbital_letter(std::string_view text);

}  // namespace orbi
