#pragma once
// The ion table: the ions an element can form, as charge and ionic radius.
// An element's rows are consecutive, in the order the Ioniz command lists
// them.
#include <cstdint>
#include <span>
#include <string_view>
#include <vector>

namespace orbi {

struct IonRow {
    std::string_view symbol;  // two CP437 bytes, as in the element shell table
    int16_t charge;           // signed: -3 .. +7
    double radius;            // ionic radius, angstrom
};

// All 105 rows in table order.
std::span<const IonRow> ion_table();

// The element's rows, first to last; empty when it forms no ion (lithium)
// or the symbol is not an exact two-character element symbol.
std::vector<IonRow> ion_data(std::string_view symbol);

}  // namespace orbi
