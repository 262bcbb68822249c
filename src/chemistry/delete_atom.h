#pragma once
// Deleting an atom from the model: what Delete Atom does to the store once
// the user has chosen the atom. Runs without a screen; the dialog leaves the
// drawing as it is (the deleted atom stays visible until the next redraw).
#include <cstdint>

#include "store/fact_store.h"

namespace orbi {

// Removes atom `atom` and closes the gap in the numbering, so that the atoms
// stay numbered 1 .. atom_count - 1 and every remaining bond stays whole.
// With L = atom_count - 1 (the highest atom number), in this order:
//   1. its atomlocation and all its chemical facts are removed;
//   2. each lobe of another atom bonded to it (partner == atom), in list
//      order, is removed and prepended with bond state "no" and partner 0,
//      its electron count kept;
//   3. for M = atom + 1 .. L in turn, atom M becomes M - 1: its atomlocation
//      is removed and prepended with the new number, then each of its lobes,
//      in list order, likewise (an atom number with no facts is passed over);
//   4. for K = atom + 1 .. L in turn, each lobe whose partner is K, in list
//      order, is removed and prepended with partner K - 1 (every such lobe
//      is shifted exactly once);
//   5. atom_count becomes L (remove-all, prepend);
//   6. the valencelist is rebuilt in its own order (remove-all, then append
//      each old fact): the facts of `atom` are left out and those of atoms
//      atom + 1 .. L carry their new numbers.
// bondlist and every other kind are not touched. Facts of atom numbers at or
// above atom_count (only a crafted file has them) are left as they are.
//
// False, and nothing changed, when the store has no atom_count or `atom` is
// not in 1 .. L.
bool delete_atom(FactStore& store, int16_t atom);

}  // namespace orbi
