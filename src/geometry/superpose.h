#pragma once
// The least-squares superposition of one set of points onto another of the
// same size (rotation and translation, no reflection, no scaling), by the
// unit quaternion that maximises their overlap.
#include <array>
#include <vector>

#include "geometry/rotation.h"

namespace orbi::tool {

struct Superposition {
    std::vector<Vec3> moved;   // `moving` turned and shifted onto `fixed`
    double rms_deviation = 0;  // between `moved` and `fixed`
};

// A turn as a matrix: row r times a column vector gives component r.
using Turn = std::array<std::array<double, 3>, 3>;

// The turn about the origin (no shift) that brings `moving` nearest to
// `fixed` in the least-squares sense, pairs taken by index up to the shorter
// set. Where several turns fit alike (one pair, or all on one line) it is
// one of them; with no pair, the identity.
Turn best_turn(const std::vector<Vec3>& moving, const std::vector<Vec3>& fixed);

// `moving` and `fixed` are the same size; pairs are taken by index. One
// point or none: moved onto the other's centre, deviation 0.
Superposition superpose(const std::vector<Vec3>& moving, const std::vector<Vec3>& fixed);

}  // namespace orbi::tool
