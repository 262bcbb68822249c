// Turning an atom's lobes onto given directions all at once.
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "geometry/orientation_fit.h"

namespace orbi {
namespace {

constexpr double k_pi = 3.14159265358979323846;

Vec3 turned(const Orientation& o, Vec3 v) {
    return apply_orientation(o, v);
}

// The four lobes of a tetrahedron, as the sp3 rows of the lobe table give
// them (one up, three at 30, 150 and 270 degrees, 19.47 below the plane).
std::vector<Vec3> tetrahedron() {
    std::vector<Vec3> out{{0, 1, 0}};
    const double e = -std::asin(1.0 / 3.0);
    for (double a : {k_pi / 6, 5 * k_pi / 6, 3 * k_pi / 2})
        out.push_back({std::cos(e) * std::cos(a), std::sin(e), std::cos(e) * std::sin(a)});
    return out;
}

TEST(OrientationFit, AnyTurnOfTheLobesIsFoundAgain) {
    // Angles of each order code's range, and X at a quarter turn, where Y
    // and Z turn about one axis.
    const Orientation turns[] = {{0.3, -1.2, 2.5}, {-1.4, 2.9, -0.1}, {k_pi / 2, 0.7, 1.1}, {-k_pi / 2, -2, 0.4},
                                 {0.2, 0.5 + k_order_x_then_y, 1.0}, {1.0, -0.4 + k_order_x_then_z, -2.0}};
    for (const Orientation& t : turns) {
        SCOPED_TRACE(t.x);
        std::vector<Vec3> targets;
        for (const Vec3& l : tetrahedron()) targets.push_back(turned(t, l));
        const auto fit = fit_orientation(tetrahedron(), targets);
        ASSERT_TRUE(fit);
        for (double m : fit->misfits) EXPECT_LT(m, 1e-6);
        EXPECT_LT(fit->angles.y, 10) << "no order code: the turns are Y, X, Z";
    }
}

TEST(OrientationFit, MirroredPairsAndSinglePairs) {
    // Two lobes of a tetrahedron swapped: a mirror image, which no turn
    // fits; the misfits say so.
    std::vector<Vec3> swapped = tetrahedron();
    std::swap(swapped[1], swapped[2]);
    const auto mirror = fit_orientation(tetrahedron(), swapped);
    ASSERT_TRUE(mirror);
    double worst = 0;
    for (double m : mirror->misfits) worst = std::max(worst, m);
    EXPECT_GT(worst, 0.3);
    // One lobe onto any direction, of any length: exact.
    for (const Vec3& target : {Vec3{1, 0, 0}, Vec3{0, 0, -3}, Vec3{-1, 2, 0.5}}) {
        const auto one = fit_orientation({Vec3{0.2, -1, 0.3}}, {target});
        ASSERT_TRUE(one);
        EXPECT_LT(one->misfits[0], 1e-6);
    }
    EXPECT_FALSE(fit_orientation({}, {}));
    EXPECT_FALSE(orientation_of_turn(tool::Turn{{{-1, 0, 0}, {0, 1, 0}, {0, 0, 1}}})) << "a reflection";
}

}  // namespace
}  // namespace orbi
