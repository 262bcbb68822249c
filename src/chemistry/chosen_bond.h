#pragma once
// What the Bond command does to the model once its dialog has ended: make the
// chosen candidate into a bond and place the atoms, or clear away what the
// dialog left behind. Re-centring, entering the graphics view and redrawing
// are the caller's, as is every line written to a window.
#include <cstdint>

#include "store/fact_store.h"
#include "store/private_store.h"

namespace orbi {

struct ChosenBond {
    // The candidate was found and its two lobes are now bonded.
    bool made = false;
    // Every placement call succeeded: the caller re-centres the model
    // (recentre_model), enters the graphics view and redraws. When false the
    // command ends without redrawing.
    bool placed = false;
    // How many atoms were placed at the end of a lobe, each of which the
    // command marks with a line break in its current window (0, 1 or 2).
    int line_breaks = 0;
};

// The dialog ended with candidate number n (not 0):
// 1. remove-first(number); when there is none, stop (nothing changed).
// 2. Find the first bondlist fact numbered n; when there is none, stop
//    (the bondlist facts and pending moves stay).
// 3. move_electron(lobe1, lobe2), then remove every pending move.
// 4. make_bond(atom1, lobe1, atom2, lobe2, kind); stop when it fails.
// 5. Remove every bondlist fact.
// 6. place_bonded_atom(atom1, lobe1, atom2, lobe2, kind) twice, then
//    place_bonded_atom(atom2, lobe2, atom1, lobe1, kind), stopping at the
//    first failure; the bond records stay.
ChosenBond make_chosen_bond(FactStore& store, PrivateStore& private_store, int16_t n);

// The dialog was abandoned or ended with no candidate (n = 0): remove every
// number fact, every bondlist fact and every pending move.
void clear_bond_candidates(FactStore& store, PrivateStore& private_store);

}  // namespace orbi
