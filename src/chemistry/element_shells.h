#pragma once
// The element shell table: one row per element from hydrogen to americium, in
// order of atomic number, giving the valence shells a new atom starts with
// and the colours it is drawn in.
#include <array>
#include <cstdint>
#include <optional>
#include <span>
#include <string_view>

namespace orbi {

struct ElementShellRow {
    std::string_view symbol;             // two CP437 bytes: "He", or "H " with its blank
    std::string_view s_shell;            // "1s" .. "7s"
    int16_t s_electrons;                 // 0 .. 2
    std::string_view p_shell;            // "2p" .. "6p"
    std::array<int16_t, 3> p_electrons;  // p(x), p(y), p(z)
    std::string_view d_shell;            // "3d" .. "6d"
    std::array<int16_t, 5> d_electrons;  // d(a) .. d(e)
    int16_t colour;                      // colour pair, see colour_pair.h
};

// All 95 rows in table order (index 0 is hydrogen).
std::span<const ElementShellRow> element_shell_table();

// The row of the element whose symbol is exactly `symbol` (case-sensitive,
// two characters: "H" and "cl" find nothing); nothing for elements without
// a row, which includes everything after americium.
std::optional<ElementShellRow> element_shells(std::string_view symbol);

}  // namespace orbi
