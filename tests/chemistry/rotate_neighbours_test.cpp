// Which atoms the partial turn of Sigma Bond Rotation takes along (the
// pivot's whole side of the bond, read from the bonds), the turn itself
// about the model's X axis, and its agreement with the older three-bond
// rule wherever the side is that small.
#include "chemistry/rotate_neighbours.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <optional>
#include <random>
#include <set>
#include <utility>
#include <vector>

#include "geometry/rotation.h"
#include "move_fixture.h"

namespace orbi {
namespace {

using testing::bonded;
using testing::lobe;
using testing::located;
using testing::Model;
using testing::store_of;

using Bonds = std::vector<std::pair<int16_t, int16_t>>;

// Atoms 1 .. n, each placed at (0, 1000 k, 0) so that a turn about X moves it.
std::vector<AtomLocation> placed(int16_t n) {
    std::vector<AtomLocation> out;
    for (int16_t k = 1; k <= n; ++k) out.push_back(located(k, 0, static_cast<int16_t>(1000 * k), 0));
    return out;
}

Model model_of(int16_t atoms, std::vector<Chemical> lobes) {
    return Model{static_cast<int16_t>(atoms + 1), std::move(lobes), placed(atoms), {}};
}

// The atoms whose position differs from the model's.
std::vector<int16_t> moved(const Model& model, const FactStore& store) {
    std::vector<int16_t> out;
    for (const AtomLocation& before : model.locations) {
        if (store.location_of(before.atom) != before) out.push_back(before.atom);
    }
    return out;
}

const Bonds chain7 = {{1, 2}, {2, 3}, {3, 4}, {4, 5}, {5, 6}, {6, 7}};
// 1 has 2, 3, 4 and 5; the branch 3 - 6 - 7 - 8 goes four bonds out from 1;
// 9 hangs on 2.
const Bonds branched = {{1, 2}, {1, 3}, {1, 4}, {1, 5}, {3, 6}, {6, 7}, {7, 8}, {2, 9}};

TEST(RotateNeighbours, TurnsThePivotsWholeSide) {
    struct Case {
        const char* what;
        int16_t atoms;
        std::vector<Chemical> lobes;
        int16_t pivot, fixed;
        std::vector<int16_t> want;
    };
    // Atom 2 names 3 but 3 does not name 2 back, and only 1 names 2.
    std::vector<Chemical> one_sided = {lobe(1, "C ", "a", 1, 2), lobe(2, "C ", "a", 1, 3),
                                       lobe(3, "C ", "a", 1, 0), lobe(4, "C ", "a", 1, 3)};
    // A sigma and a pi lobe on each carbon of 1 = 2, then 2 - 3 - 4.
    std::vector<Chemical> double_bond = bonded({{1, 2}, {1, 2}, {2, 3}, {3, 4}});
    const Case cases[] = {
        {"chain, pivot 3 fixed 2: 4 to 7, the last four bonds out", 7, bonded(chain7), 3, 2, {4, 5, 6, 7}},
        {"chain, pivot 3 fixed 4: the other side", 7, bonded(chain7), 3, 4, {1, 2}},
        {"chain, pivot 1 fixed 2: nothing beyond the fixed atom", 7, bonded(chain7), 1, 2, {}},
        {"branched, pivot 1 fixed 2: the three branches out to 8",
         9,
         bonded(branched),
         1,
         2,
         {3, 4, 5, 6, 7, 8}},
        {"branched, pivot 2 fixed 1: only 9", 9, bonded(branched), 2, 1, {9}},
        {"links named on one side only are followed both ways", 4, one_sided, 2, 1, {3, 4}},
        {"the pivot named only by the fixed atom's lobe is still the bond", 4, one_sided, 1, 2, {}},
        {"a sigma and a pi between the same two atoms are one bond", 4, double_bond, 2, 1, {3, 4}},
        {"fixed in another fragment: the pivot's whole fragment",
         9,
         bonded({{1, 2}, {2, 3}, {3, 4}, {5, 6}, {7, 8}, {8, 9}}),
         2,
         8,
         {1, 3, 4}},
        {"fixed 0, which names no atom: the whole fragment", 7, bonded(chain7), 4, 0, {1, 2, 3, 5, 6, 7}},
        {"fixed the pivot itself: the whole fragment", 7, bonded(chain7), 4, 4, {1, 2, 3, 5, 6, 7}},
    };
    for (const Case& c : cases) {
        const Model model = model_of(c.atoms, c.lobes);
        const PivotSide side = pivot_side(store_of(model), c.pivot, c.fixed);
        EXPECT_FALSE(side.reaches_fixed) << c.what;
        EXPECT_EQ(side.atoms, c.want) << c.what;

        FactStore store = store_of(model);
        EXPECT_TRUE(rotate_neighbours(store, c.pivot, c.fixed, 90)) << c.what;
        EXPECT_EQ(moved(model, store), c.want) << c.what << ": the atoms whose position changed";
    }
}

TEST(RotateNeighbours, FollowsLinksThroughNumbersItDoesNotTurn) {
    // atom_count 5, but a crafted lobe joins 3 to atom 7 and 7 to 4.
    Model model = model_of(4, bonded({{1, 2}, {2, 3}, {3, 7}, {7, 4}}));
    EXPECT_EQ(pivot_side(store_of(model), 2, 1).atoms, (std::vector<int16_t>{3, 4}))
        << "4 is reached through 7, and 7 is beyond atom_count";
    model.locations.erase(model.locations.begin() + 2);  // atom 3 unplaced
    FactStore store = store_of(model);
    EXPECT_EQ(pivot_side(store, 2, 1).atoms, (std::vector<int16_t>{3, 4})) << "an unplaced atom is listed";
    ASSERT_TRUE(rotate_neighbours(store, 2, 1, 90));
    EXPECT_EQ(moved(model, store), std::vector<int16_t>{4}) << "and passed over by the turn";
}

TEST(RotateNeighbours, RefusesWhenTheFixedAtomIsReachedAnotherWay) {
    struct Case {
        const char* what;
        int16_t atoms;
        Bonds bonds;
        int16_t pivot, fixed;
        bool linked;
    };
    const Case cases[] = {
        {"three-ring 1-2-3 with 4 on 3", 4, {{1, 2}, {2, 3}, {3, 1}, {3, 4}}, 1, 2, true},
        {"six-ring with a tail, the ring bond far from the tail",
         8,
         {{1, 2}, {2, 3}, {3, 4}, {4, 5}, {5, 6}, {6, 1}, {1, 7}, {7, 8}},
         4,
         5,
         true},
        {"the ring closes beyond three bonds",
         6,
         {{1, 2}, {2, 3}, {3, 4}, {4, 5}, {5, 6}, {6, 1}},
         2,
         1,
         true},
        {"a fixed atom not linked to the pivot but in its chain", 7, chain7, 4, 7, false},
    };
    for (const Case& c : cases) {
        const Model model = model_of(c.atoms, bonded(c.bonds));
        FactStore store = store_of(model);
        const PivotSide side = pivot_side(store, c.pivot, c.fixed);
        EXPECT_TRUE(side.reaches_fixed) << c.what;
        EXPECT_TRUE(side.atoms.empty()) << c.what;
        EXPECT_EQ(linked(store, c.pivot, c.fixed), c.linked) << c.what;
        EXPECT_FALSE(rotate_neighbours(store, c.pivot, c.fixed, 90)) << c.what;
        EXPECT_TRUE(store == store_of(model)) << c.what << ": nothing may change";
    }
}

TEST(RotateNeighbours, TurnsAboutXBy57Point3DegreesPerRadianAndPrepends) {
    // Chain 1 - 2 - 3 - 4, atom 3 not placed; pivot 1 fixed 0 (no atom).
    Model model{5,
                bonded({{1, 2}, {2, 3}, {3, 4}}),
                {located(1, 5, 6, 7), located(2, 0, 30000, 0), located(4, 100, 0, -2000, 0x0102)},
                {}};
    FactStore store = store_of(model);
    ASSERT_TRUE(rotate_neighbours(store, 1, 0, 90));
    // 90 / 57.3 falls short of a right angle by 0.0001157 radians: Y keeps
    // 30000 x 0.0001157 = 3.47 units. Atom 4 turns by the same angle; atom 3
    // has nothing to turn; the pivot stays.
    const std::vector<AtomLocation> want = {located(4, 100, 2000, 0, 0x0102), located(2, 0, 3, 30000),
                                            located(1, 5, 6, 7)};
    EXPECT_EQ(store.atomlocation.all(), want);
}

// The rule the turn had before it took the whole side: the atoms up to
// three bonds out from the pivot, read from the pivot's lobes and theirs,
// each turned in rising number. Kept here as the oracle that models with
// short arms must still match exactly.
namespace old_rule {

std::set<int16_t> partners_of(const FactStore& store, int16_t atom) {
    std::set<int16_t> out;
    store.chemical.for_each_of_atom(atom, [&](const Chemical& c) { out.insert(c.a.lobe.partner); });
    return out;
}

std::vector<int16_t> neighbours_to_rotate(const FactStore& store, int16_t pivot, int16_t fixed) {
    const int16_t count = *store.current_atom_count();
    std::set<int16_t> reached;
    for (int16_t q1 : partners_of(store, pivot)) {
        if (q1 != fixed) reached.insert(q1);
        if (q1 == fixed || q1 == pivot) continue;
        for (int16_t q2 : partners_of(store, q1)) {
            reached.insert(q2);
            if (q2 == pivot) continue;
            const std::set<int16_t> third = partners_of(store, q2);
            reached.insert(third.begin(), third.end());
        }
    }
    std::vector<int16_t> out;
    for (int16_t k : reached) {
        if (k >= 1 && k < count && k != pivot) out.push_back(k);
    }
    return out;
}

void rotate_neighbours(FactStore& store, int16_t pivot, int16_t fixed, int angle_degrees) {
    const double theta = angle_degrees / 57.3;
    for (int16_t k : neighbours_to_rotate(store, pivot, fixed)) {
        std::optional<AtomLocation> at = store.location_of(k);
        if (!at) continue;
        const std::optional<Point3> turned = rotate_point('X', theta, at->l.x, at->l.y, at->l.z);
        at->l.x = turned->x;
        at->l.y = turned->y;
        at->l.z = turned->z;
        store.replace_atomlocation_prepend(*at);
    }
}

}  // namespace old_rule

// The greatest number of bonds from the pivot to an atom of its side, by
// relaxing distances over the bonds until nothing changes (a tree: the bond
// from pivot to fixed is left out).
int side_depth(const Bonds& bonds, int atoms, int16_t pivot, int16_t fixed) {
    const int far = 1000;
    std::vector<int> distance(static_cast<std::size_t>(atoms + 1), far);
    distance[static_cast<std::size_t>(pivot)] = 0;
    for (bool changed = true; changed;) {
        changed = false;
        for (auto [a, b] : bonds) {
            if ((a == pivot && b == fixed) || (a == fixed && b == pivot)) continue;
            for (int turn = 0; turn < 2; ++turn, std::swap(a, b)) {
                auto& da = distance[static_cast<std::size_t>(a)];
                auto& db = distance[static_cast<std::size_t>(b)];
                if (da + 1 < db) {
                    db = da + 1;
                    changed = true;
                }
            }
        }
    }
    int deepest = 0;
    for (int d : distance)
        if (d < far) deepest = std::max(deepest, d);
    return deepest;
}

// Random chains and branched trees, numbered in a random order and placed
// at random, their positions listed in a random order: for every bond and
// either end as pivot, a side within three bonds turns exactly as the old
// rule turned it (same facts in the same order); a deeper side turns all
// the old rule turned and more.
TEST(RotateNeighbours, MatchesTheThreeBondRuleWhereTheSideIsThatSmall) {
    std::mt19937 engine(7041);
    auto between = [&](int lo, int hi) { return std::uniform_int_distribution<int>(lo, hi)(engine); };
    int same = 0, more = 0;
    for (int trial = 0; trial < 200; ++trial) {
        const int atoms = between(2, 11);
        // The number each atom gets: a shuffle, so rising numbers do not
        // follow the tree's shape.
        std::vector<int16_t> number(static_cast<std::size_t>(atoms));
        for (int k = 0; k < atoms; ++k) number[static_cast<std::size_t>(k)] = static_cast<int16_t>(k + 1);
        std::shuffle(number.begin(), number.end(), engine);
        // Chains in a third of the trials, trees branching anywhere in the rest.
        const bool chain = trial % 3 == 0;
        Bonds bonds;
        for (int k = 1; k < atoms; ++k) {
            const int to = chain ? k - 1 : between(0, k - 1);
            bonds.emplace_back(number[static_cast<std::size_t>(to)], number[static_cast<std::size_t>(k)]);
        }
        Model model{static_cast<int16_t>(atoms + 1), bonded(bonds), {}, {}};
        for (int16_t k = 1; k <= atoms; ++k) {
            if (between(0, 9) == 0) continue;  // now and then an unplaced atom
            model.locations.push_back(located(k, static_cast<int16_t>(between(-6000, 6000)),
                                              static_cast<int16_t>(between(-6000, 6000)),
                                              static_cast<int16_t>(between(-6000, 6000))));
        }
        std::shuffle(model.locations.begin(), model.locations.end(), engine);
        std::shuffle(model.chemical.begin(), model.chemical.end(), engine);
        const FactStore before = store_of(model);
        const int angle = between(-360, 360);

        for (const auto& [a, b] : bonds) {
            for (const auto& [pivot, fixed] : {std::pair{a, b}, std::pair{b, a}}) {
                SCOPED_TRACE(::testing::Message() << "trial " << trial << ": pivot " << pivot << ", fixed "
                                                  << fixed << ", angle " << angle);
                const std::vector<int16_t> old_atoms = old_rule::neighbours_to_rotate(before, pivot, fixed);
                const PivotSide side = pivot_side(before, pivot, fixed);
                ASSERT_FALSE(side.reaches_fixed) << "a tree has no ring";
                FactStore now = before, then = before;
                ASSERT_TRUE(rotate_neighbours(now, pivot, fixed, angle));
                old_rule::rotate_neighbours(then, pivot, fixed, angle);
                if (side_depth(bonds, atoms, pivot, fixed) <= 3) {
                    ++same;
                    EXPECT_EQ(side.atoms, old_atoms) << "the same atoms";
                    EXPECT_TRUE(now == then) << "the same facts in the same order";
                } else {
                    ++more;
                    EXPECT_TRUE(std::includes(side.atoms.begin(), side.atoms.end(), old_atoms.begin(),
                                              old_atoms.end()))
                        << "every atom the old rule turned";
                    EXPECT_GT(side.atoms.size(), old_atoms.size()) << "and the ones beyond three bonds";
                }
            }
        }
    }
    EXPECT_GT(same, 100) << "sides within three bonds were tried";
    EXPECT_GT(more, 100) << "deeper sides were tried";
}

}  // namespace
}  // namespace orbi
