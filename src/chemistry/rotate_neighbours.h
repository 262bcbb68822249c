#pragma once
// Turning the atoms on one side of a bond: the partial rotation of Sigma
// Bond Rotation, done once the model has been turned so that the bond lies
// on the X axis with the pivot at the origin (see sigma_bond_rotation.h).
// The atoms are chosen by their bonds, not by where they are: the whole
// side of the pivot turns, so that no bond is stretched.
#include <cstdint>
#include <vector>

#include "store/fact_store.h"

namespace orbi {

// Atoms A and B are linked when a lobe of A has the partner B or a lobe of
// B has the partner A (a file, or a bond that took an already bonded lobe,
// may leave a link named on one side only). The partner 0 links nothing.
// "The bond" between the pivot and the fixed atom is every link between
// the two: a sigma and a pi between the same atoms are one bond.
struct PivotSide {
    // Every atom number K reached from the pivot over links other than
    // those between the pivot and `fixed`, with 1 <= K < atom_count and
    // K != pivot, rising. Unplaced atoms are listed too, and links are
    // followed through them and through numbers outside that range. Empty
    // when `reaches_fixed`.
    std::vector<int16_t> atoms;
    // `fixed` (another atom than the pivot) is reached as well: the bond is
    // in a ring, or the two atoms are not linked but joined through others.
    // No turn about the line through them keeps every bond, so none is made.
    bool reaches_fixed = false;
};

// The side, found in one walk over all lobes and then over the links from
// the pivot: O(lobes) time and memory. Empty, and not reaching, when the
// store has no atom_count. With `fixed` equal to the pivot, or naming no
// atom linked to its fragment, that is the pivot's whole fragment.
PivotSide pivot_side(const FactStore& store, int16_t pivot, int16_t fixed);

// True when some lobe of `a` has the partner `b` or some lobe of `b` has
// the partner `a` (and neither is 0).
bool linked(const FactStore& store, int16_t a, int16_t b);

// Turns each atom of pivot_side(pivot, fixed).atoms that has an
// atomlocation, in that (rising) order, about the model's X axis through the
// origin by `angle_degrees` / 57.3 radians (rotate_point 'X', rounded to
// model units; a positive angle takes Y towards Z), removing its
// atomlocation and prepending the turned one (all but X, Y, Z kept).
// False, and nothing changed, when the side reaches `fixed`.
//
// Wherever the side lies within three bonds of the pivot this turns the
// same atoms, in the same order, as the older rule that took only atoms up
// to three bonds out, so models without longer arms turn exactly as before.
bool rotate_neighbours(FactStore& store, int16_t pivot, int16_t fixed, int angle_degrees);

}  // namespace orbi
