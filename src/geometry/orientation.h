#pragma once
// An atom's orientation: three angles (radians) for turns about X, Y and Z,
// where the Y angle also says in which order the turns are made. rotate_y_real
// acts only on angles inside (-10, 10), so adding an order code to the Y
// angle moves the place where the Y turn takes effect:
//
//   y angle            turns applied, in order
//   Y                  Y, X, Z
//   Y + 31.41592654    X, Y, Z
//   Y + 62.83185308    X, Z, Y
//
// These are the angles an atomlocation's position record holds (r2, r3, r4
// of L) once a bond has placed the atom.
#include <optional>

#include "geometry/rotation.h"

namespace orbi {

inline constexpr double k_order_x_then_y = 31.41592654;
inline constexpr double k_order_x_then_z = 62.83185308;

struct Orientation {
    double x = 0;  // angle of the X turn
    double y = 0;  // angle of the Y turn plus its order code
    double z = 0;  // angle of the Z turn
    friend bool operator==(const Orientation&, const Orientation&) = default;
};

// The angles that turn `lobe` (P, Q, R: a direction in the atom's own frame)
// towards `target` (S, T, U: the direction in model axes), one projection
// after another. The largest component of the lobe picks the order (ties go
// to the earlier line):
//   |P| largest: Y, X, Z     |Q| largest: X, Y, Z     otherwise: X, Z, Y
// Each turn makes the lobe's projection onto the plane of that turn point the
// way the target's does, so the last turn only lines up the last projection.
// For lobe and target of length 1, apply_orientation(result, lobe) lands on
// target (to about 1e-8) when the target has no component along the axis of
// the second or of the last turn, or when lobe and target are equally long
// along the axis of the first turn, as long as no projection being lined up
// is near zero (direction_angle's tolerance then blurs its direction). Every
// lobe lands within 1e-4 on a target along Y. A target along X with the order
// Y X Z, or along Z with X Z Y, leaves the second turn nothing to aim at:
// direction_angle(0, 0) = 0 aims it along the last turn's axis, which the last
// turn cannot undo, and the result misses by up to 0.71. Any other pair lands
// only nearby.
// nullopt when a direction_angle it needs fails.
std::optional<Orientation> orientation_angles(Vec3 lobe, Vec3 target);

// Turns v by a stored orientation: rotate_y_real(y), rotate_x_real(x),
// rotate_y_real(y - 31.41592654), rotate_z_real(z),
// rotate_y_real((y - 31.41592654) - 31.41592654), in that order; the window
// of rotate_y_real lets exactly one of the three Y turns act for an order
// code from orientation_angles. An atom never turned holds 6.2832 in all
// three: X and Z then make a full turn and the Y turn acts first.
Vec3 apply_orientation(const Orientation& angles, Vec3 v);

}  // namespace orbi
