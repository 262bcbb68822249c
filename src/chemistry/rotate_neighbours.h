#pragma once
// Turning the atoms on one side of a bond: the partial rotation of Sigma
// Bond Rotation, done once the model has been turned so that the bond lies
// on the X axis with the pivot at the origin (see sigma_bond_rotation.h).
// The atoms are chosen by their bonds (the partners in the pivot's lobes and
// theirs), not by where they are.
#include <cstdint>
#include <vector>

#include "store/fact_store.h"

namespace orbi {

// The atom numbers K, rising, from 1 to atom_count - 1, K != pivot, for which
// one of these holds (read from the lobes' partner numbers):
//   - K != fixed and the pivot has a lobe whose partner is K;
//   - the pivot has a lobe whose partner Q is neither `fixed` nor the pivot,
//     and Q has a lobe whose partner is K;
//   - the pivot has a lobe whose partner Q1 is neither `fixed` nor the
//     pivot, Q1 has a lobe whose partner Q2 is not the pivot, and Q2 has a
//     lobe whose partner is K.
// So atoms up to three bonds from the pivot on the far side from `fixed`;
// farther ones never. `fixed` itself is kept out only as a direct partner:
// in a ring that closes within three bonds of the pivot the second or third
// rule reaches `fixed` and the atoms beyond it too. Unplaced atoms are listed
// as well. Empty when the store has no atom_count.
std::vector<int16_t> neighbours_to_rotate(const FactStore& store, int16_t pivot, int16_t fixed);

// Turns each atom of neighbours_to_rotate() that has an atomlocation, in
// that order, about the model's X axis through the origin by
// `angle_degrees` / 57.3 radians (rotate_point 'X', rounded to model units;
// a positive angle takes Y towards Z), removing its atomlocation and
// prepending the turned one (all but X, Y, Z kept).
void rotate_neighbours(FactStore& store, int16_t pivot, int16_t fixed, int angle_degrees);

}  // namespace orbi
