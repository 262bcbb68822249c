#pragma once
// The closest pairs of atoms that are not bonded, for `orbitool info`. An
// ionic pair is bonded too: two ions the model holds together are no chance
// contact.
//
// Found on a grid of cubic cells: only atoms in the same or neighbouring
// cells are compared, and the cells grow until the pairs found are provably
// the closest of all. Memory is linear in the atoms (the grid is a sorted
// copy of the positions, the pairs kept never more than asked for); time is
// about linear for atoms spread through space, and quadratic at worst, for
// atoms piled on one spot.
#include <cstdint>
#include <vector>

#include "analysis/model_view.h"

namespace orbi::tool {

struct Contact {
    int16_t a = 0, b = 0;  // a < b, neither covalently nor ionically bonded
    double distance = 0;   // angstroms, as distance() gives it
};

// The `count` pairs of placed atoms that are closest and neither a bond nor
// an ionic pair of the model, shortest first, ties (equal distances as
// computed) by (a, b): the same pairs in the same order as measuring every
// pair and sorting them.
std::vector<Contact> closest_unbonded_pairs(const ModelView& m, size_t count);

}  // namespace orbi::tool
