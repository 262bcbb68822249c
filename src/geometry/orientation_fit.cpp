#include "geometry/orientation_fit.h"

#include <algorithm>
#include <cmath>

namespace orbi {
namespace {

// A miss of the one-pair solver, in radians, past which the turn of the
// least-squares fit is taken instead.
constexpr double k_solver_miss = 1e-6;

Vec3 unit(Vec3 v) {
    const double l = std::sqrt(v.x * v.x + v.y * v.y + v.z * v.z);
    return l > 0 ? Vec3{v.x / l, v.y / l, v.z / l} : v;
}

std::vector<double> misfits_of(const Orientation& o, const std::vector<Vec3>& lobes,
                               const std::vector<Vec3>& targets) {
    std::vector<double> out;
    for (size_t k = 0; k < std::min(lobes.size(), targets.size()); ++k)
        out.push_back(angle_between(apply_orientation(o, lobes[k]), targets[k]));
    return out;
}

}  // namespace

double angle_between(Vec3 a, Vec3 b) {
    a = unit(a);
    b = unit(b);
    // atan2 of the cross and dot products keeps small angles exact.
    const Vec3 c{a.y * b.z - a.z * b.y, a.z * b.x - a.x * b.z, a.x * b.y - a.y * b.x};
    return std::atan2(std::sqrt(c.x * c.x + c.y * c.y + c.z * c.z), a.x * b.x + a.y * b.y + a.z * b.z);
}

std::optional<Orientation> orientation_of_turn(const tool::Turn& t) {
    // apply_orientation with an angle y inside (-10, 10) makes the turns
    // Y(y), then X(x), then Z(z): t = Rz Rx Ry, whose last row is
    // (-cos x sin y, sin x, cos x cos y) and whose middle column is
    // (-sin z cos x, cos z cos x, sin x).
    const double sx = std::clamp(t[2][1], -1.0, 1.0);
    Orientation o;
    o.x = std::asin(sx);
    if (std::sqrt(t[2][0] * t[2][0] + t[2][2] * t[2][2]) > 1e-9) {
        o.y = std::atan2(-t[2][0], t[2][2]);
        o.z = std::atan2(-t[0][1], t[1][1]);
    } else {
        // X turns a quarter: Y and Z turn about one axis; Y takes none.
        o.y = 0;
        o.z = std::atan2(t[1][0], t[0][0]);
    }
    for (int c = 0; c < 3; ++c) {
        const Vec3 e{c == 0 ? 1.0 : 0.0, c == 1 ? 1.0 : 0.0, c == 2 ? 1.0 : 0.0};
        const Vec3 v = apply_orientation(o, e);
        if (std::fabs(v.x - t[0][c]) > 1e-6 || std::fabs(v.y - t[1][c]) > 1e-6 || std::fabs(v.z - t[2][c]) > 1e-6)
            return std::nullopt;
    }
    return o;
}

std::optional<OrientationFit> fit_orientation(const std::vector<Vec3>& lobes, const std::vector<Vec3>& targets) {
    const size_t n = std::min(lobes.size(), targets.size());
    if (n == 0) return std::nullopt;
    std::vector<Vec3> from, to;
    for (size_t k = 0; k < n; ++k) {
        from.push_back(unit(lobes[k]));
        to.push_back(unit(targets[k]));
    }
    if (n == 1) {
        if (const std::optional<Orientation> o = orientation_angles(from[0], to[0])) {
            std::vector<double> m = misfits_of(*o, from, to);
            if (m[0] <= k_solver_miss) return OrientationFit{*o, std::move(m)};
        }
    }
    const std::optional<Orientation> o = orientation_of_turn(tool::best_turn(from, to));
    if (!o) return std::nullopt;
    return OrientationFit{*o, misfits_of(*o, from, to)};
}

}  // namespace orbi
