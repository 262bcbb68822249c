#pragma once
// Turning one point about a model axis through the origin: integer model
// points (rounded back to model units) and real direction vectors (kept
// exact). Angles are radians; a positive angle turns Y towards Z about X,
// Z towards X about Y and X towards Y about Z.
#include <cstdint>
#include <optional>

#include "geometry/view.h"

namespace orbi {

// A real 3-vector: a direction in model axes (no unit, usually length 1).
struct Vec3 {
    double x = 0, y = 0, z = 0;
    friend bool operator==(const Vec3&, const Vec3&) = default;
};

// Turns the model point (x, y, z) by theta radians about the axis 'X', 'Y'
// or 'Z' (upper case only); each coordinate is rounded with round16, so a
// result beyond the 16-bit range wraps. nullopt for any other axis.
std::optional<Point3> rotate_point(char axis, double theta, int16_t x, int16_t y, int16_t z);

// Real turns, no rounding.
Vec3 rotate_x_real(double theta, Vec3 v);
// Acts only when -10 < theta < 10; any other theta (and NaN) returns v
// unchanged. Callers rely on this: a stored Y angle carries an offset of
// 31.41592654 or 62.83185308 to say where in a sequence of turns it acts
// (see orientation.h).
Vec3 rotate_y_real(double theta, Vec3 v);
Vec3 rotate_z_real(double theta, Vec3 v);

}  // namespace orbi
