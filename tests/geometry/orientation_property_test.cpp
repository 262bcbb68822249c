// What the orientation solver's angles do when turned back through the
// placement's sequence of turns, over many random direction pairs.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <random>

#include "geometry/orientation.h"
#include "geometry/wrap_angle.h"

namespace orbi {
namespace {

constexpr int k_pairs = 4000;
// direction_angle fails only for vectors whose components differ by a
// factor of about 10^8, which unit vectors never have; a few skips are
// allowed so that the test speaks about the property, not about luck.
constexpr int k_max_skips = k_pairs / 100;

double& at(Vec3& v, int axis) {
    return axis == 0 ? v.x : axis == 1 ? v.y : v.z;
}
double get(Vec3 v, int axis) {
    return at(v, axis);
}

double length(Vec3 v) {
    return std::sqrt(v.x * v.x + v.y * v.y + v.z * v.z);
}

Vec3 unit(Vec3 v) {
    const double l = length(v);
    return {v.x / l, v.y / l, v.z / l};
}

struct Random {
    std::mt19937 engine{20240611};
    std::normal_distribution<double> normal;
    std::uniform_int_distribution<int> coin{0, 1};
    Vec3 unit_vector() { return unit({normal(engine), normal(engine), normal(engine)}); }
};

double off(Vec3 a, Vec3 b) {
    return std::max({std::fabs(a.x - b.x), std::fabs(a.y - b.y), std::fabs(a.z - b.z)});
}

// The axes (0 X, 1 Y, 2 Z) of the first, second and last turn the solver
// makes for this lobe: the largest component picks the order, ties to the
// earlier line (Y X Z, then X Y Z, then X Z Y).
struct TurnAxes {
    int first, second, last;
};
TurnAxes turn_axes(Vec3 lobe) {
    const double p = std::fabs(lobe.x), q = std::fabs(lobe.y), r = std::fabs(lobe.z);
    if (p >= q && p >= r) return {1, 0, 2};
    if (q >= p && q >= r) return {0, 1, 2};
    return {0, 2, 1};
}

// No component inside the band where direction_angle's tolerance blurs a
// direction (exact zeros are fine).
bool clear_of_zero(Vec3 v) {
    for (int axis = 0; axis < 3; ++axis) {
        const double c = get(v, axis);
        if (c != 0 && std::fabs(c) < 0.01) return false;
    }
    return true;
}

// The first bond of a model asks for a target along Y: every lobe direction
// must then land on it, both with the solver's angles and with the angles
// as an atomlocation stores them (X and Z wrapped into one turn, which is
// 1.8e-6 short of 2 pi, hence the slightly wider bound there).
TEST(OrientationProperty, AnyLobeLandsOnATargetAlongY) {
    Random random;
    int skips = 0;
    for (int i = 0; i < k_pairs; ++i) {
        const Vec3 w = random.unit_vector();
        const Vec3 u{0, random.coin(random.engine) ? 1.0 : -1.0, 0};
        const auto o = orientation_angles(w, u);
        if (!o) {
            ++skips;
            continue;
        }
        EXPECT_LE(off(apply_orientation(*o, w), u), 0.0001) << "pair " << i;
        const Orientation stored{wrap_angle(o->x), o->y, wrap_angle(o->z)};
        EXPECT_LE(off(apply_orientation(stored, w), u), 0.0001 + 4e-6) << "pair " << i;
    }
    EXPECT_LE(skips, k_max_skips);
}

// Each turn lines up one projection, so the lobe lands on the target exactly
// when the target needs nothing along the second or the last turn's axis, or
// when lobe and target are equally long along the first turn's axis. Random
// pairs are bent into each of these three shapes.
TEST(OrientationProperty, LandsWhenTheTargetNeedsOnlyTwoProjections) {
    enum Shape { nothing_along_last, nothing_along_second, equal_along_first };
    const char* names[] = {"nothing along the last axis", "nothing along the second axis",
                           "equal along the first axis"};
    Random random;
    for (Shape shape : {nothing_along_last, nothing_along_second, equal_along_first}) {
        int skips = 0, checked = 0;
        for (int i = 0; i < k_pairs; ++i) {
            const Vec3 w = random.unit_vector();
            Vec3 u = random.unit_vector();
            const TurnAxes axes = turn_axes(w);
            if (shape == nothing_along_last) {
                at(u, axes.last) = 0;
                u = unit(u);
            } else if (shape == nothing_along_second) {
                at(u, axes.second) = 0;
                u = unit(u);
            } else {
                // Same size along the first axis, the rest scaled to keep length 1.
                const int a = axes.first, b = (a + 1) % 3, c = (a + 2) % 3;
                const double along = std::fabs(get(w, a));
                const double rest = std::sqrt(1 - along * along) / std::hypot(get(u, b), get(u, c));
                at(u, a) = std::copysign(along, get(u, a));
                at(u, b) *= rest;
                at(u, c) *= rest;
            }
            if (!clear_of_zero(w) || !clear_of_zero(u)) continue;
            const auto o = orientation_angles(w, u);
            if (!o) {
                ++skips;
                continue;
            }
            ++checked;
            EXPECT_LE(off(apply_orientation(*o, w), u), 0.0001) << names[shape] << ", pair " << i;
        }
        EXPECT_LE(skips, k_max_skips) << names[shape];
        EXPECT_GE(checked, k_pairs * 9 / 10) << names[shape];
    }
}

// Any other pair lands only nearby: the turns keep the length, and the last
// turn lines up the projection onto its own plane, nothing more.
TEST(OrientationProperty, OtherPairsMatchOnlyTheLastProjection) {
    Random random;
    int skips = 0;
    int landed = 0;
    for (int i = 0; i < k_pairs; ++i) {
        const Vec3 w = random.unit_vector(), u = random.unit_vector();
        const auto o = orientation_angles(w, u);
        if (!o) {
            ++skips;
            continue;
        }
        const Vec3 r = apply_orientation(*o, w);
        EXPECT_NEAR(length(r), 1, 1e-12) << "pair " << i;
        if (off(r, u) <= 0.0001) ++landed;

        const int last = turn_axes(w).last, a = (last + 1) % 3, b = (last + 2) % 3;
        const double ur = std::hypot(get(u, a), get(u, b)), rr = std::hypot(get(r, a), get(r, b));
        if (ur < 0.1 || rr < 0.1) continue;  // direction blurred by the near-zero tolerance
        EXPECT_NEAR(get(r, a) / rr, get(u, a) / ur, 0.002) << "pair " << i;
        EXPECT_NEAR(get(r, b) / rr, get(u, b) / ur, 0.002) << "pair " << i;
    }
    EXPECT_LE(skips, k_max_skips);
    // Landing is the exception for unconstrained pairs (about 2 in 100).
    EXPECT_LT(landed, k_pairs / 10);
}

}  // namespace
}  // namespace orbi
