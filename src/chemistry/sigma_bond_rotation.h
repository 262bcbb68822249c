#pragma once
// Sigma Bond Rotation's change to the model: the atoms on the pivot's side
// turn about the bond from the fixed atom to the pivot while the rest of the
// model stays where it is. Runs without a screen; the dialog picks the two
// atoms, reads the angle and redraws afterwards.
#include <cstdint>
#include <optional>

#include "geometry/rotation.h"
#include "store/fact_store.h"

namespace orbi {

// The two whole-model turns, in degrees as rotate_all_atoms takes them, that
// bring a direction `d` onto +X: first about Y by `about_y` (which takes d
// into the XY plane), then about Z by `about_z`. Turning back is about Z by
// -about_z, then about Y by -about_y.
struct BondAlignment {
    double about_y = 0;
    double about_z = 0;
};

// The alignment for `d`, from direction_angle of (d.x, d.z) and then of the
// turned (x, y). A zero `d` gives no turn at all (both 0). nullopt when
// direction_angle fails for either, which needs one component some 10^8
// times another and so cannot happen for a difference of two model points.
std::optional<BondAlignment> bond_alignment(Vec3 d);

// Whether a turn about the bond from `fixed` to `pivot` can be made, and
// if not, why; sigma_bond_rotation() gives the same answer, turning only on
// `turns`.
enum class SigmaTurn {
    turns,
    unplaced,      // the pivot or the fixed atom has no atomlocation
    no_alignment,  // bond_alignment failed (see above)
    ring,          // the two are linked, and joined another way as well
    joined,        // not linked, but joined through other atoms
};

// Checks in that order: the two positions, then pivot_side(pivot, fixed)
// (rotate_neighbours.h) and linked(), then the alignment. Reads the store
// only. The dialog asks it once the angle is typed, so that it can say why
// a turn is refused before it shows that atoms are turning.
SigmaTurn sigma_turn_check(const FactStore& store, int16_t pivot, int16_t fixed);

// Turns the atoms of pivot_side(pivot, fixed) (see rotate_neighbours.h),
// that is every atom on the pivot's side of the bond, by `angle_degrees`
// about the line through the fixed atom F and the pivot P. Looking from F
// towards P, a positive angle turns them clockwise (right-handed about the
// direction from F to P). When P and F are not linked at all and F is not
// reached, that is the whole fragment of P, turned about the line P-F.
//
// In this order: translate_all_atoms(0, -P); the whole model turned about Y
// and then about Z by bond_alignment(P - F), which puts P at the origin and F
// on -X; rotate_neighbours(pivot, fixed, angle_degrees); the model turned
// back about Z and then about Y; translate_all_atoms(0, +P). Every turn
// rounds to model units, so P stays exactly where it was, and F and every
// other atom that is not turned come back within a few units (each of the
// four whole-model turns moves a point by at most about 0.9 of a unit). The
// turns reach every placed atom 1 .. atom_count - 1: after a number without
// a position the turn is taken up again at the next placed atom.
//
// When P and F are at the same place (or are the same atom) no alignment is
// made, and the atoms turn about the model's X axis through P.
//
// `turns` when it turned. Otherwise the answer of sigma_turn_check(), and
// nothing changed, not even by the alignment turns: a bond in a ring (or
// two atoms joined through others) would be torn by any turn of one side.
// The caller reads the angle first (a line that is no integer stops the
// command before this), may show "Rotating Atoms" just before the call
// (nothing is drawn in between), and redraws afterwards. Coordinates wrap
// at 16 bits: a model spread over more than 32767 units from P is not
// turned faithfully.
SigmaTurn sigma_bond_rotation(FactStore& store, int16_t pivot, int16_t fixed, int angle_degrees);

}  // namespace orbi
