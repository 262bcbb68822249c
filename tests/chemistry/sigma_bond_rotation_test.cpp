// Turning part of a model about a bond: ethane's staggered hydrogens made
// eclipsed with the bond in any direction, the alignment turns on their own,
// a long chain keeping its bonds, a ring refused, and, on random models,
// every atom left out of the turn coming back.
#include "chemistry/sigma_bond_rotation.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <numbers>
#include <optional>
#include <ostream>
#include <random>
#include <set>
#include <vector>

#include "chemistry/rotate_neighbours.h"
#include "common/int16.h"
#include "move_fixture.h"

namespace orbi {

// Named in failure messages; found by argument-dependent lookup, so in the
// enum's own namespace.
void PrintTo(SigmaTurn t, std::ostream* os);
void PrintTo(SigmaTurn t, std::ostream* os) {
    const char* names[] = {"turns", "unplaced", "no_alignment", "ring", "joined"};
    *os << names[static_cast<int>(t)];
}

namespace {

using testing::bonded;
using testing::located;
using testing::Model;
using testing::store_of;

using Bonds = std::vector<std::pair<int16_t, int16_t>>;

constexpr double k_degree = std::numbers::pi / 180;

Vec3 operator+(Vec3 a, Vec3 b) {
    return {a.x + b.x, a.y + b.y, a.z + b.z};
}
Vec3 operator-(Vec3 a, Vec3 b) {
    return {a.x - b.x, a.y - b.y, a.z - b.z};
}
Vec3 operator*(double s, Vec3 a) {
    return {s * a.x, s * a.y, s * a.z};
}
double dot(Vec3 a, Vec3 b) {
    return a.x * b.x + a.y * b.y + a.z * b.z;
}
Vec3 cross(Vec3 a, Vec3 b) {
    return {a.y * b.z - a.z * b.y, a.z * b.x - a.x * b.z, a.x * b.y - a.y * b.x};
}
double length(Vec3 a) {
    return std::sqrt(dot(a, a));
}
Vec3 unit(Vec3 a) {
    return (1 / length(a)) * a;
}

Vec3 position(const FactStore& store, int16_t atom) {
    const std::optional<AtomLocation> at = store.location_of(atom);
    EXPECT_TRUE(at) << "atom " << atom << " has no position";
    if (!at) return {};
    return {double(at->l.x), double(at->l.y), double(at->l.z)};
}

// `p` turned by `theta` radians, right-handed, about the line through
// `origin` along the unit vector `k`.
Vec3 turned_about(Vec3 p, Vec3 origin, Vec3 k, double theta) {
    const Vec3 v = p - origin;
    const Vec3 r =
        std::cos(theta) * v + std::sin(theta) * cross(k, v) + (dot(k, v) * (1 - std::cos(theta))) * k;
    return origin + r;
}

// How the partial turn divides degrees.
double radians_of(int degrees) {
    return degrees / 57.3;
}

// Ethane, atoms 1 and 2 the carbons (C-C 2002 units along `u` from `c1`),
// 3 to 5 the hydrogens of carbon 1 and 6 to 8 those of carbon 2 (C-H 1491,
// tetrahedral), staggered: about the C-C axis the hydrogens of carbon 1 sit
// at 0, 120 and 240 degrees and those of carbon 2 at 60, 180 and 300,
// counted right-handed about `u`.
Model ethane(Vec3 c1, Vec3 u) {
    u = unit(u);
    const Vec3 other = std::abs(u.x) < 0.9 ? Vec3{1, 0, 0} : Vec3{0, 1, 0};
    const Vec3 e1 = unit(cross(u, other));
    const Vec3 e2 = cross(u, e1);  // e1 x e2 = u
    const double tetrahedral = std::acos(-1.0 / 3);
    const Vec3 c2 = c1 + 2002.0 * u;
    auto hydrogen = [&](Vec3 carbon, Vec3 outwards, double azimuth_degrees) {
        const double a = azimuth_degrees * k_degree;
        const Vec3 side = std::cos(a) * e1 + std::sin(a) * e2;
        return carbon + 1491.0 * (std::cos(tetrahedral) * outwards + std::sin(tetrahedral) * side);
    };
    const std::vector<Vec3> points = {c1,
                                      c2,
                                      hydrogen(c1, u, 0),
                                      hydrogen(c1, u, 120),
                                      hydrogen(c1, u, 240),
                                      hydrogen(c2, -1.0 * u, 60),
                                      hydrogen(c2, -1.0 * u, 180),
                                      hydrogen(c2, -1.0 * u, 300)};
    Model m{9, bonded({{1, 2}, {1, 3}, {1, 4}, {1, 5}, {2, 6}, {2, 7}, {2, 8}}), {}, {}};
    for (std::size_t i = 0; i < points.size(); ++i) {
        m.locations.push_back(located(static_cast<int16_t>(i + 1), round16(points[i].x), round16(points[i].y),
                                      round16(points[i].z)));
    }
    return m;
}

// The angle of `h` about the axis through `c` along the unit vector `k`,
// measured from the projection of `ref` (degrees, in [0, 360)).
double azimuth(Vec3 h, Vec3 c, Vec3 k, Vec3 ref) {
    auto across = [&](Vec3 p) {
        const Vec3 v = p - c;
        return v - dot(v, k) * k;
    };
    const Vec3 a = unit(across(ref)), b = cross(k, a), v = across(h);
    const double deg = std::atan2(dot(v, b), dot(v, a)) / k_degree;
    return deg < 0 ? deg + 360 : deg;
}

double angle_gap(double a, double b) {
    const double d = std::fmod(std::abs(a - b), 360);
    return std::min(d, 360 - d);
}

TEST(SigmaBondRotation, EthaneHydrogensTurnAboutTheCarbonCarbonBond) {
    struct Case {
        const char* what;
        Vec3 c1;
        Vec3 u;  // direction from carbon 1 (fixed) to carbon 2 (pivot)
    };
    const Case cases[] = {
        {"an oblique bond", {1234, -2345, 3456}, {3, -5, 7}},
        {"another oblique bond, far from the origin", {-5000, 400, 2500}, {-0.2, 0.9, 0.4}},
        {"along +X", {300, 200, 100}, {1, 0, 0}},
        {"along -X", {300, 200, 100}, {-1, 0, 0}},
        {"along +Y", {300, 200, 100}, {0, 1, 0}},
        {"along -Y", {300, 200, 100}, {0, -1, 0}},
        {"along +Z", {300, 200, 100}, {0, 0, 1}},
        {"along -Z", {300, 200, 100}, {0, 0, -1}},
    };
    for (const Case& c : cases) {
        for (const int angle : {60, -135}) {
            SCOPED_TRACE(::testing::Message() << c.what << ", angle " << angle);
            const FactStore before = store_of(ethane(c.c1, c.u));
            FactStore store = before;
            ASSERT_EQ(sigma_bond_rotation(store, 2, 1, angle), SigmaTurn::turns);

            const Vec3 pivot = position(before, 2);
            const Vec3 k = unit(pivot - position(before, 1));
            EXPECT_EQ(store.location_of(2), before.location_of(2)) << "the pivot stays exactly";
            for (int16_t atom = 1; atom <= 5; ++atom) {
                EXPECT_LE(length(position(store, atom) - position(before, atom)), 4.0)
                    << "atom " << atom << " is not turned and comes back";
            }
            for (int16_t atom = 6; atom <= 8; ++atom) {
                const Vec3 want = turned_about(position(before, atom), pivot, k, radians_of(angle));
                EXPECT_LE(length(position(store, atom) - want), 5.0)
                    << "hydrogen " << atom << " turns right-handed about the direction from fixed to pivot";
                EXPECT_NEAR(length(position(store, atom) - pivot), length(position(before, atom) - pivot),
                            3.0)
                    << "hydrogen " << atom << " keeps its distance from its carbon";
            }
            if (angle != 60) continue;
            // Seen along the bond, each hydrogen of carbon 2 now lies over
            // one of carbon 1 (taken as they were: they have not moved).
            const Vec3 ref = position(before, 3);
            for (int16_t atom = 6; atom <= 8; ++atom) {
                const double a = azimuth(position(store, atom), pivot, k, ref);
                double nearest = 360;
                for (int16_t h = 3; h <= 5; ++h) {
                    nearest = std::min(nearest, angle_gap(a, azimuth(position(before, h), pivot, k, ref)));
                }
                EXPECT_LT(nearest, 0.5) << "hydrogen " << atom << " is eclipsed after 60 degrees";
                EXPECT_NEAR(angle_gap(a, azimuth(position(before, atom), pivot, k, ref)), 60, 0.5)
                    << "hydrogen " << atom << " turned by 60 degrees about the bond";
            }
        }
    }
}

TEST(SigmaBondRotation, AlignmentLaysTheDirectionOnPlusX) {
    const Vec3 directions[] = {{1, 0, 0},  {-1, 0, 0}, {0, 1, 0},     {0, -1, 0}, {0, 0, 1},
                               {0, 0, -1}, {3, -5, 7}, {-2002, 1, 0}, {0, -3, 1}, {-40, -30, -20}};
    for (const Vec3 d : directions) {
        const std::optional<BondAlignment> turn = bond_alignment(d);
        ASSERT_TRUE(turn) << d.x << " " << d.y << " " << d.z;
        // The degrees as rotate_all_atoms turns them.
        const Vec3 on_x = rotate_z_real(turn->about_z / 57.29578, rotate_y_real(turn->about_y / 57.29578, d));
        EXPECT_NEAR(on_x.x, length(d), 1e-6 * length(d)) << d.x << " " << d.y << " " << d.z;
        EXPECT_NEAR(on_x.y, 0, 1e-6 * length(d)) << d.x << " " << d.y << " " << d.z;
        EXPECT_NEAR(on_x.z, 0, 1e-6 * length(d)) << d.x << " " << d.y << " " << d.z;
    }
    const std::optional<BondAlignment> none = bond_alignment({0, 0, 0});
    ASSERT_TRUE(none) << "a zero direction needs no turn";
    EXPECT_EQ(none->about_y, 0);
    EXPECT_EQ(none->about_z, 0);
}

TEST(SigmaBondRotation, RefusesAnAtomWithoutAPosition) {
    Model model = ethane({0, 0, 0}, {1, 2, 3});
    model.locations.erase(model.locations.begin());  // atom 1 unplaced
    for (const auto& [pivot, fixed] : {std::pair<int16_t, int16_t>{2, 1}, {1, 2}}) {
        FactStore store = store_of(model);
        const FactStore before = store;
        EXPECT_EQ(sigma_bond_rotation(store, pivot, fixed, 30), SigmaTurn::unplaced)
            << pivot << " about " << fixed;
        EXPECT_TRUE(store == before) << pivot << " about " << fixed << ": nothing may change";
    }
}

// A chain of ten carbons, zigzag in a plane with C-C 1540 units and the
// tetrahedral angle. Turning one end by 90 degrees about the bond C4-C5
// must leave every bond as long as it was, whichever end turns: the atoms
// beyond three bonds go with the rest of their side.
TEST(SigmaBondRotation, ALongChainKeepsEveryBondLength) {
    const double half_angle = std::acos(-1.0 / 3) / 2;
    Bonds chain;
    Model model{11, {}, {}, {}};
    for (int16_t k = 1; k <= 10; ++k) {
        const double x = (k - 1) * 1540 * std::sin(half_angle) + 321;
        const double y = (k % 2 ? 0 : 1540 * std::cos(half_angle)) - 456;
        model.locations.push_back(located(k, round16(x), round16(y), 789));
        if (k > 1) chain.emplace_back(static_cast<int16_t>(k - 1), k);
    }
    model.chemical = bonded(chain);
    auto bond_lengths = [&](const FactStore& store) {
        std::vector<double> out;
        for (const auto& [a, b] : chain) out.push_back(length(position(store, a) - position(store, b)));
        return out;
    };
    const FactStore before = store_of(model);
    struct Case {
        int16_t pivot, fixed;
        std::vector<int16_t> turning;
    };
    for (const Case& c : {Case{5, 4, {6, 7, 8, 9, 10}}, Case{4, 5, {1, 2, 3}}}) {
        SCOPED_TRACE(::testing::Message() << "pivot " << c.pivot << ", fixed " << c.fixed);
        FactStore store = before;
        ASSERT_EQ(sigma_bond_rotation(store, c.pivot, c.fixed, 90), SigmaTurn::turns);
        const std::vector<double> was = bond_lengths(before), is = bond_lengths(store);
        for (std::size_t i = 0; i < chain.size(); ++i) {
            EXPECT_NEAR(is[i], was[i], 3.0) << "bond C" << chain[i].first << "-C" << chain[i].second;
        }
        const Vec3 p = position(before, c.pivot);
        const Vec3 k = unit(p - position(before, c.fixed));
        for (int16_t atom : c.turning) {
            EXPECT_LE(
                length(position(store, atom) - turned_about(position(before, atom), p, k, radians_of(90))),
                5.0)
                << "atom " << atom << " turns about the bond";
        }
    }
}

TEST(SigmaBondRotation, RefusesABondInARingAndChangesNothing) {
    // A six-ring 1 .. 6 with a two-atom tail 7 - 8 on atom 1, all placed.
    const Bonds ring = {{1, 2}, {2, 3}, {3, 4}, {4, 5}, {5, 6}, {6, 1}, {1, 7}, {7, 8}};
    Model model{9, bonded(ring), {}, {}};
    const int16_t at[8][3] = {{1000, 0, 0},    {500, 866, 0},  {-500, 866, 0}, {-1000, 0, 0},
                              {-500, -866, 0}, {500, -866, 0}, {2500, 0, 100}, {3500, 900, 200}};
    for (int16_t k = 1; k <= 8; ++k) {
        const auto& p = at[k - 1];
        model.locations.push_back(located(k, p[0], p[1], p[2]));
    }
    struct Case {
        const char* what;
        int16_t pivot, fixed;
        SigmaTurn want;
    };
    const Case cases[] = {
        {"a ring bond", 2, 3, SigmaTurn::ring},
        {"the ring bond next to the tail", 1, 2, SigmaTurn::ring},
        {"two ring atoms that are not bonded", 1, 4, SigmaTurn::joined},
        {"a tail atom and a ring atom not bonded to it", 8, 1, SigmaTurn::joined},
        {"the bond from the ring to the tail turns", 7, 1, SigmaTurn::turns},
    };
    for (const Case& c : cases) {
        const FactStore before = store_of(model);
        EXPECT_EQ(sigma_turn_check(before, c.pivot, c.fixed), c.want) << c.what;
        FactStore store = before;
        EXPECT_EQ(sigma_bond_rotation(store, c.pivot, c.fixed, 90), c.want) << c.what;
        if (c.want != SigmaTurn::turns)
            EXPECT_TRUE(store == before) << c.what << ": not even the alignment turns may show";
        else
            EXPECT_FALSE(store == before) << c.what << ": the tail's end moves";
    }
}

// Random models: some atom numbers unplaced, a random tree of bonds plus a
// few ring bonds. Whatever the pivot, fixed atom and angle, either the turn
// is refused and nothing changes, or the atoms of pivot_side turn about the
// bond and every other atom comes back to its place; unplaced atoms stay
// unplaced.
TEST(SigmaBondRotation, RandomModelsUnturnedAtomsComeBack) {
    std::mt19937 engine(20240917);
    auto between = [&](int lo, int hi) { return std::uniform_int_distribution<int>(lo, hi)(engine); };
    int turned_some = 0, refused = 0;
    for (int trial = 0; trial < 300; ++trial) {
        const int atoms = between(3, 14);
        std::vector<std::pair<int16_t, int16_t>> bonds;
        for (int k = 2; k <= atoms; ++k) bonds.emplace_back(static_cast<int16_t>(between(1, k - 1)), k);
        for (int extra = between(0, 2); extra > 0; --extra) {
            const int a = between(1, atoms), b = between(1, atoms);
            if (a != b) bonds.emplace_back(static_cast<int16_t>(a), static_cast<int16_t>(b));
        }
        Model model{static_cast<int16_t>(atoms + 1), bonded(bonds), {}, {}};
        std::vector<int16_t> placed;
        for (int k = 1; k <= atoms; ++k) {
            if (between(0, 6) == 0) continue;
            placed.push_back(static_cast<int16_t>(k));
            model.locations.push_back(located(
                static_cast<int16_t>(k), static_cast<int16_t>(between(-6000, 6000)),
                static_cast<int16_t>(between(-6000, 6000)), static_cast<int16_t>(between(-6000, 6000))));
        }
        std::shuffle(model.locations.begin(), model.locations.end(), engine);
        if (placed.size() < 2) continue;
        // Mostly bonded pairs, now and then any two atoms.
        int16_t pivot = placed[between(0, int(placed.size()) - 1)];
        int16_t fixed = placed[between(0, int(placed.size()) - 1)];
        if (between(0, 3) != 0) {
            const auto& [a, b] = bonds[static_cast<std::size_t>(between(0, int(bonds.size()) - 1))];
            pivot = a;
            fixed = b;
            if (!std::count(placed.begin(), placed.end(), a) || !std::count(placed.begin(), placed.end(), b))
                continue;
        }
        const int angle = between(-360, 360);
        const FactStore before = store_of(model);
        if (pivot == fixed || position(before, pivot) == position(before, fixed)) continue;
        SCOPED_TRACE(::testing::Message() << "trial " << trial << ": pivot " << pivot << ", fixed " << fixed
                                          << ", angle " << angle);

        FactStore store = before;
        const SigmaTurn result = sigma_bond_rotation(store, pivot, fixed, angle);
        const PivotSide side = pivot_side(before, pivot, fixed);
        if (side.reaches_fixed) {
            ++refused;
            EXPECT_NE(result, SigmaTurn::turns);
            EXPECT_TRUE(store == before) << "a refused turn changes nothing";
            continue;
        }
        ASSERT_EQ(result, SigmaTurn::turns);
        ++turned_some;
        const std::set<int16_t> turning(side.atoms.begin(), side.atoms.end());
        const Vec3 p = position(before, pivot);
        const Vec3 k = unit(p - position(before, fixed));
        EXPECT_EQ(store.atomlocation.size(), before.atomlocation.size());
        EXPECT_EQ(store.location_of(pivot), before.location_of(pivot)) << "the pivot stays exactly";
        for (int16_t atom : placed) {
            const Vec3 was = position(before, atom);
            if (turning.count(atom)) {
                EXPECT_LE(length(position(store, atom) - turned_about(was, p, k, radians_of(angle))), 5.0)
                    << "atom " << atom << " turns about the bond";
            } else {
                EXPECT_LE(length(position(store, atom) - was), 4.0) << "atom " << atom << " comes back";
            }
        }
    }
    EXPECT_GT(turned_some, 50) << "turns were made";
    EXPECT_GT(refused, 20) << "rings were refused";
}

}  // namespace
}  // namespace orbi
