#pragma once
// The small name tests the Hybrd and Bond commands make of orbital names:
// two tables compared with whole texts exactly, and the d test.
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

// True when the second character is 'd': the d orbitals ("3d(a)"), and
// also "pd" lobes, as the test is on that character only.
bool second_is_d(std::string_view name);

}  // namespace orbi
