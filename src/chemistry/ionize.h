#pragma once
// Turning an atom into an ion: electrons are taken from or given to its free
// records one at a time, then a record named "ion" carrying the charge is
// added. Everything here runs without a screen.
#include <cstdint>
#include <string>
#include <string_view>

#include "chemistry/ion_data.h"
#include "store/fact_store.h"

namespace orbi {

// What the Ioniz command writes (no line break) when the ion record was added.
inline constexpr std::string_view k_atom_ionized = "Atom Ionized";

// The header line of the Ion List window.
inline constexpr std::string_view k_ion_list_header = "         Valence  Radius";

// One step per unit of charge, charge 0 last:
// - still to add electrons (an anion): the atom's first free record (state
//   "no", partner 0) holding fewer than 2; the first record of the atom with
//   that name is removed, valencelist(atom, 0, charge) is prepended, and the
//   found record is prepended with one electron more;
// - still to remove electrons (a cation): the same with the first free
//   record holding more than 0, prepended with one electron fewer;
// - done: a(atom, element of its first record, o("ion", charge, "no", 0))
//   is prepended, and the result is true (the caller writes "Atom Ionized").
// False, without an ion record, when a step finds no record or the atom has
// no record at all; the steps already made stay.
bool ionize(FactStore& store, int16_t atom, int16_t charge);

// Row `index` (from 1) of the Ion List without its line break: " %3      %1
// %4" of the index, the charge (a positive one without a sign) and the radius
// with trailing zeros dropped, e.g. "   2      4      0.15".
std::string ion_list_line(int index, const IonRow& row);

}  // namespace orbi
