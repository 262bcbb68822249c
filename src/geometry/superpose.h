#pragma once
// The least-squares superposition of one set of points onto another of the
// same size (rotation and translation, no reflection, no scaling), by the
// unit quaternion that maximises their overlap.
#include <vector>

#include "geometry/rotation.h"

namespace orbi::tool {

struct Superposition {
    std::vector<Vec3> moved;   // `moving` turned and shifted onto `fixed`
    double rms_deviation = 0;  // between `moved` and `fixed`
};

// `moving` and `fixed` are the same size; pairs are taken by index. One
// point or none: moved onto the other's centre, deviation 0.
Superposition superpose(const std::vector<Vec3>& moving, const std::vector<Vec3>& fixed);

}  // namespace orbi::tool
