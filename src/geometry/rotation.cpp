/*
 * Turns points and vectors about one model axis through the origin; integer points are rounded
 * with round16, and real vectors are left unrounded.
 */
#include "geometry/rotation.h"

#include <cmath>

#include "common/int16.h"

namespace orbi {

std::optional<Point3> rotate_point(char axis, double theta, int16_t x, int16_t y, int16_t z) {
    const double c = std::cos(theta), s = std::sin(theta);
    switch (axis) {
        case 'X': return Point3{x, round16(y * c - z * s), round16(y * s + z * c)};
        case 'Y': return Point3{round16(z * s + x * c), y, round16(z * c - x * s)};
        case 'Z': return Point3{round16(x * c - y * s), round16(x * s + y * c), z};
        default: return std::nullopt;
    }
}

Vec3 rotate_x_real(double theta, Vec3 v) {
    const double c = std::cos(theta), s = std::sin(theta);
    return {v.x, v.y * c - v.z * s, v.y * s + v.z * c};
}

Vec3 rotate_y_real(double theta, Vec3 v) {
    // Written as !(in range), so NaN also returns v unturned. This window is what lets an order
    // code added to a Y angle skip this turn.
    if (!(theta > -10 && theta < 10)) return v;
    const double c = std::cos(theta), s = std::sin(theta);
    return {v.z * s + v.x * c, v.y, v.z * c - v.x * s};
}

Vec3 rotate_z_real(double theta, Vec3 v) {
    const double c = std::cos(theta), s = std::sin(theta);
    return {v.x * c - v.y * s, v.x * s + v.y * c, v.z};
}

}  // namespace orbi
