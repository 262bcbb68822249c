#pragma once
// Hybridizing an atom: what the Hybrd command does to the store once the user
// has chosen the atom and a row of its element's bonding options. The dialog
// gathers the choices; everything here runs without a screen.
#include <cstdint>
#include <string_view>

#include "chemistry/bond_options.h"
#include "store/fact_store.h"

namespace orbi {

// What the Hybrd command writes in its window when make_hybrid fails (no
// line break follows).
inline constexpr std::string_view k_cannot_make_hybrid = " Can not make hybrid";

// Turns the atom's pure orbitals into the lobes of hybrid `kind`: runs the
// kind's pre-step, converts its orbitals, then refills the electrons under
// the kind's refill name (see hybrid_kinds.h and hybrid_steps.h). False when
// the kind is not in the hybrid kind table, when the atom has no d record for
// an outer-d kind, or when it has too few free orbitals of a letter; what
// was changed before the failure stays changed.
bool make_hybrid(FactStore& store, std::string_view kind, int16_t atom);

// The Hybrd command's change to the model for the chosen bonding option:
// prepends valencelist(atom, row.order, row.valence) (the radius rule reads
// it), then make_hybrid(row.hybrid, atom). The row's radius is not used. The
// valencelist fact stays even when make_hybrid fails; the result is
// make_hybrid's.
bool hybridize(FactStore& store, int16_t atom, const BondOptionRow& row);

}  // namespace orbi
