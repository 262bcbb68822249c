#pragma once
// The bonding table: every way an element can bond (valence, bond order,
// hybrid and the covalent radius of that bond). An element's rows are
// consecutive and their order is the order in which the Hybrd command offers
// them as alternatives, so it matters.
#include <cstdint>
#include <span>
#include <string_view>
#include <vector>

namespace orbi {

struct BondOptionRow {
    std::string_view symbol;  // two CP437 bytes, as in the element shell table
    int16_t valence;          // the three oxygen rows of valence -6 are as given
    int16_t order;            // 1 single, 2 double, 3 triple
    std::string_view hybrid;  // "sp3", "d2sp3", ring variants "sp2_5" ...
    double radius;            // covalent radius, angstrom
};

// All 176 rows in table order.
std::span<const BondOptionRow> bond_option_table();

// The element's rows, first to last; empty when it has none (helium) or the
// symbol is not an exact two-character element symbol.
std::vector<BondOptionRow> bond_options(std::string_view symbol);

}  // namespace orbi
