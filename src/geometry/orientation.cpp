#include "geometry/orientation.h"

#include <cmath>

#include "geometry/direction_angle.h"

namespace orbi {

namespace {

// The difference of two directions; fails when either fails. Each lies in
// [-k_quarter_turn, k_full_turn), so the difference stays inside (-10, 10)
// and a Y angle without an order code always passes rotate_y_real's window.
std::optional<double> turn_between(double a, double b, double c, double d) {
    const auto from = direction_angle(a, b);
    const auto to = direction_angle(c, d);
    if (!from || !to) return std::nullopt;
    return *from - *to;
}

}  // namespace

std::optional<Orientation> orientation_angles(Vec3 lobe, Vec3 target) {
    const double p = lobe.x, q = lobe.y, r = lobe.z;
    const double s = target.x, t = target.y, u = target.z;
    Orientation o;
    if (std::fabs(p) >= std::fabs(q) && std::fabs(p) >= std::fabs(r)) {
        const auto o2 = turn_between(p, r, s, u);
        if (!o2) return std::nullopt;
        const Vec3 v1 = rotate_y_real(*o2, lobe);
        const auto o1 = turn_between(v1.z, v1.y, u, t);
        if (!o1) return std::nullopt;
        const Vec3 v2 = rotate_x_real(*o1, v1);
        const auto o3 = turn_between(v2.y, v2.x, t, s);
        if (!o3) return std::nullopt;
        o = {*o1, *o2, *o3};
    } else if (std::fabs(q) >= std::fabs(p) && std::fabs(q) >= std::fabs(r)) {
        const auto o1 = turn_between(r, q, u, t);
        if (!o1) return std::nullopt;
        const Vec3 v1 = rotate_x_real(*o1, lobe);
        const auto y = turn_between(v1.x, v1.z, s, u);
        if (!y) return std::nullopt;
        const Vec3 v2 = rotate_y_real(*y, v1);
        const auto o3 = turn_between(v2.y, v2.x, t, s);
        if (!o3) return std::nullopt;
        o = {*o1, *y + k_order_x_then_y, *o3};
    } else {
        const auto o1 = turn_between(r, q, u, t);
        if (!o1) return std::nullopt;
        const Vec3 v1 = rotate_x_real(*o1, lobe);
        const auto o3 = turn_between(v1.y, v1.x, t, s);
        if (!o3) return std::nullopt;
        const Vec3 v2 = rotate_z_real(*o3, v1);
        const auto y = turn_between(v2.x, v2.z, s, u);
        if (!y) return std::nullopt;
        o = {*o1, *y + k_order_x_then_z, *o3};
    }
    return o;
}

Vec3 apply_orientation(const Orientation& angles, Vec3 v) {
    // The second offset is taken off in two steps of 31.41592654, not as
    // 62.83185308 at once: the two differ in the last bits.
    const double second_y = angles.y - k_order_x_then_y;
    v = rotate_y_real(angles.y, v);
    v = rotate_x_real(angles.x, v);
    v = rotate_y_real(second_y, v);
    v = rotate_z_real(angles.z, v);
    return rotate_y_real(second_y - k_order_x_then_y, v);
}

}  // namespace orbi
