#pragma once
// Moving the whole model: turning and shifting every placed atom, and
// putting the model's centre at the origin. These change only X, Y and Z of
// an atom's atomlocation; radius, angles, colour and pass mark are copied.
// Each atom moved has its first atomlocation removed and the new one put at
// the front of the list, so the atom moved last ends up first.
#include <cstdint>

#include "geometry/view.h"
#include "store/fact_store.h"

namespace orbi {

// Degrees per radian, rounded as the model has always had it (not 180 / pi:
// positions turned by a whole number of degrees depend on it).
inline constexpr double k_degrees_per_radian = 57.29578;

// Turns atoms first_atom, first_atom + 1, ... by `degrees` (converted to
// radians by dividing by 57.29578) about the model axis 'X', 'Y' or 'Z'
// through the origin, coordinates rounded to model units. Stops at the first
// atom number without an atomlocation, even when higher numbers have one, and
// after atom 32767 (numbers do not wrap round). With any other axis each atom
// is left as it is, unmoved in the list too, and the walk goes on.
void rotate_all_atoms(FactStore& store, int16_t first_atom, double degrees, char axis);

// Adds (dx, dy, dz) to the position of every atom numbered first_atom up to
// atom_count - 1 that has an atomlocation (coordinates wrap at 16 bits);
// atoms without one are passed over. Nothing moves when first_atom is not
// below atom_count, or when the store has no atom_count.
void translate_all_atoms(FactStore& store, int16_t first_atom, int16_t dx, int16_t dy, int16_t dz);

// The mean position of atoms 1 to atom_count - 1, rounded to model units:
// atoms without an atomlocation add nothing to the sums but still count in
// the divisor (atom_count - 1), so unplaced atoms pull the centre towards
// the origin. (0, 0, 0) when atom_count is 1 (no atoms), when it is 0 or
// negative (only a crafted file holds that: no atom is in the range), or
// when the store has no atom_count.
Point3 model_centre(const FactStore& store);

// Shifts the model so that model_centre() goes to the origin:
// translate_all_atoms(1, -centre).
void recentre_model(FactStore& store);

}  // namespace orbi
