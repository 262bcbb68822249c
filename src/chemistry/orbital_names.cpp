/*
 * Keeps two small fixed name lists, tests whole strings against them with std::find, and checks a
 * name's second byte.
 */
#include "chemistry/orbital_names.h"

#include <algorithm>

namespace orbi {
namespace {

constexpr std::string_view k_p_shells[] = {"2p", "3p", "4p", "5p", "6p"};
constexpr std::string_view k_orbital_letters[] = {"s", "p", "d"};

}  // namespace

std::span<const std::string_view> p_shell_table() {
    return k_p_shells;
}

std::span<const std::string_view> orbital_letter_table() {
    return k_orbital_letters;
}

bool is_p_shell(std::string_view text) {
    return std::find(std::begin(k_p_shells), std::end(k_p_shells), text) != std::end(k_p_shells);
}

bool is_orbital_letter(std::string_view text) {
    return std::find(std::begin(k_orbital_letters), std::end(k_orbital_letters), text) !=
           std::end(k_orbital_letters);
}

bool second_is_d(std::string_view name) {
    // The size check keeps a one-character name from being indexed out of range; "d" alone gives
    // false.
    return name.size() >= 2 && name[1] == 'd';
}

}  // namespace orbi
