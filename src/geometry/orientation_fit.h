#pragma once
// The orientation that turns several lobes of one atom onto several
// directions at once, as nearly as their shape allows: an atom placed from
// another program's positions has all its bonds already, and its lobes must
// point along them as the Bond command would have turned them.
#include <cstddef>
#include <optional>
#include <vector>

#include "geometry/orientation.h"
#include "geometry/superpose.h"

namespace orbi {

// The stored angles (order Y, X, Z: no order code) whose apply_orientation
// is the turn `t`; nullopt when `t` is not a turn (not orthonormal, or a
// reflection).
std::optional<Orientation> orientation_of_turn(const tool::Turn& t);

struct OrientationFit {
    Orientation angles;
    // Radians between each turned lobe and its target, in the pairs' order.
    std::vector<double> misfits;
};

// `lobes[k]` (the atom's own frame) is to point along `targets[k]` (model
// axes); both of any length but 0. One pair: the orientation solver's
// angles (orientation_angles), as the Bond command turns a new atom, unless
// they miss; more pairs, or a miss: the least-squares turn of all pairs.
// No pair: nullopt.
std::optional<OrientationFit> fit_orientation(const std::vector<Vec3>& lobes, const std::vector<Vec3>& targets);

// The angle in radians between two directions of any length but 0.
double angle_between(Vec3 a, Vec3 b);

}  // namespace orbi
