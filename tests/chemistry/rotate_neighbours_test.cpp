// Which atoms the partial turn of Sigma Bond Rotation takes along (read from
// the bonds), and the turn itself about the model's X axis.
#include "chemistry/rotate_neighbours.h"

#include <gtest/gtest.h>

#include <utility>
#include <vector>

#include "move_fixture.h"

namespace orbi {
namespace {

using testing::bonded;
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

const Bonds chain7 = {{1, 2}, {2, 3}, {3, 4}, {4, 5}, {5, 6}, {6, 7}};
// 1 has 2, 3, 4 and 5; the branch 3 - 6 - 7 - 8 goes four bonds out from 1;
// 9 hangs on 2.
const Bonds branched = {{1, 2}, {1, 3}, {1, 4}, {1, 5}, {3, 6}, {6, 7}, {7, 8}, {2, 9}};

TEST(RotateNeighbours, TurnsAtomsUpToThreeBondsBeyondThePivot) {
    struct Case {
        const char* what;
        Bonds bonds;
        int16_t atoms;
        int16_t pivot, fixed;
        std::vector<int16_t> want;
    };
    const Case cases[] = {
        {"chain, pivot 3 fixed 2: 4, 5, 6; not 7 (four bonds), not 1 or 2", chain7, 7, 3, 2, {4, 5, 6}},
        {"chain, pivot 3 fixed 4: the other side", chain7, 7, 3, 4, {1, 2}},
        {"chain, pivot 1 fixed 2: nothing beyond the fixed atom", chain7, 7, 1, 2, {}},
        {"branched, pivot 1 fixed 2: the three branches out to 7; 8 is four bonds away",
         branched,
         9,
         1,
         2,
         {3, 4, 5, 6, 7}},
        {"branched, pivot 2 fixed 1: only 9", branched, 9, 2, 1, {9}},
        {"three-ring 1-2-3 with 4 on 3, pivot 1 fixed 2: the ring reaches 2 through 3",
         {{1, 2}, {2, 3}, {3, 1}, {3, 4}},
         4,
         1,
         2,
         {2, 3, 4}},
        {"a fixed atom not bonded to the pivot: every neighbour within three bonds",
         chain7,
         7,
         4,
         7,
         {1, 2, 3, 5, 6, 7}},
    };
    for (const Case& c : cases) {
        const Model model{static_cast<int16_t>(c.atoms + 1), bonded(c.bonds), placed(c.atoms), {}};
        EXPECT_EQ(neighbours_to_rotate(store_of(model), c.pivot, c.fixed), c.want) << c.what;

        FactStore store = store_of(model);
        rotate_neighbours(store, c.pivot, c.fixed, 90);
        std::vector<int16_t> moved;
        for (const AtomLocation& before : model.locations) {
            if (store.location_of(before.atom) != before) moved.push_back(before.atom);
        }
        EXPECT_EQ(moved, c.want) << c.what << ": the atoms whose position changed";
    }
}

TEST(RotateNeighbours, TurnsAboutXBy57Point3DegreesPerRadianAndPrepends) {
    // Chain 1 - 2 - 3 - 4, atom 3 not placed; pivot 1 fixed 0 (no atom).
    Model model{5,
                bonded({{1, 2}, {2, 3}, {3, 4}}),
                {located(1, 5, 6, 7), located(2, 0, 30000, 0), located(4, 100, 0, -2000, 0x0102)},
                {}};
    FactStore store = store_of(model);
    rotate_neighbours(store, 1, 0, 90);
    // 90 / 57.3 falls short of a right angle by 0.0001157 radians: Y keeps
    // 30000 x 0.0001157 = 3.47 units. Atom 4 turns by the same angle; atom 3
    // has nothing to turn; the pivot stays.
    const std::vector<AtomLocation> want = {located(4, 100, 2000, 0, 0x0102), located(2, 0, 3, 30000),
                                            located(1, 5, 6, 7)};
    EXPECT_EQ(store.atomlocation.all(), want);
}

}  // namespace
}  // namespace orbi
