#pragma once
// Joining two lobes: both records are marked bonded to each other, and an
// electron move noted by the Bond dialog for that pair is carried out first.
// Records are never changed in place; a changed record is removed and put
// back at the front of the `chemical` list, so the bonded lobes are what
// later first-match searches of their atoms find first.
#include <cstdint>
#include <string_view>

#include "store/fact_store.h"
#include "store/private_store.h"

namespace orbi {

// Finds the first record of atom1 named lobe1 and the first of atom2 named
// lobe2 (any electrons, any state), removes them in that order, then
// prepends a(atom1, its element, o(lobe1, 1, kind, atom2)) and then
// a(atom2, its element, o(lobe2, 1, kind, atom1)); atom2's record ends up
// first. False, and nothing changed, when either record is missing.
bool make_bond(FactStore& store, int16_t atom1, std::string_view lobe1, int16_t atom2, std::string_view lobe2,
               std::string_view kind);

// The first pending move whose lobe names are (lobe1, lobe2), if any, is
// applied to its atom: the atom's first record holding exactly one electron
// (any name, any state) goes to the front with none, then the atom's next
// first record holding exactly one goes to the front with two. Stops where
// it is when a record is missing. The pending move itself stays.
void move_electron(FactStore& store, const PrivateStore& private_store, std::string_view lobe1,
                   std::string_view lobe2);

}  // namespace orbi
