// Marking two lobes bonded, and the electron move a dative bond may need
// first: which records change, and where they go in the list.
#include "chemistry/make_bond.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "hybrid_fixture.h"

namespace orbi {
namespace {

using testing::Rec;
using testing::records;

// Tests make_bond, which marks one lobe on each of two atoms as bonded to the other, and
// move_electron, which carries out a pending electron move for a pair of lobe names. store_of
// loads the given records into an empty store in order. The expected lists show that the records a
// call changes move to the front of the chemical list while the rest keep their order. A call that
// finds nothing to do leaves the store unchanged.
FactStore store_of(const std::vector<std::string_view>& elements, const std::vector<Rec>& recs) {
    FactStore store;
    for (const Chemical& c : records(elements, recs)) store.chemical.append(c);
    return store;
}

TEST(MakeBond, BothLobesToTheFrontBondedToEachOther) {
    const std::vector<std::string_view> elements = {"C ", "H "};
    FactStore store = store_of(elements, {{1, "sp3~", 2},
                                          {2, "1s", 1},
                                          {1, "sp3'", 1},
                                          {1, "sp3`", 0, "\xE5", 3},
                                          {2, "1s", 1, "\xE5", 7},
                                          {2, "2p(x)", 0}});
    // Atom 1's first sp3` (empty and bonded to 3) and atom 2's first 1s both end with one
    // electron, the given state and each other's atom number as partner.
    ASSERT_TRUE(make_bond(store, 1, "sp3`", 2, "1s", "\xE3"));
    EXPECT_EQ(store.chemical.all(), records(elements, {{2, "1s", 1, "\xE3", 1},
                                                       {1, "sp3`", 1, "\xE3", 2},
                                                       {1, "sp3~", 2},
                                                       {1, "sp3'", 1},
                                                       {2, "1s", 1, "\xE5", 7},
                                                       {2, "2p(x)", 0}}))
        << "the first record of each name is taken whatever its state; atom 2's ends up first";

    const std::vector<Chemical> before = store.chemical.all();
    // Each call fails because one named lobe is absent for its atom; the comparison below shows
    // that neither failing call wrote anything.
    EXPECT_FALSE(make_bond(store, 1, "sp3'", 2, "2p(y)", "\xE5")) << "atom 2 has no 2p(y)";
    EXPECT_FALSE(make_bond(store, 2, "sp3'", 1, "sp3'", "\xE5")) << "atom 2 has no sp3'";
    EXPECT_EQ(store.chemical.all(), before) << "a missing record changes nothing";
}

TEST(MoveElectron, PendingMoveEmptiesOneSingleAndFillsTheNext) {
    const std::vector<std::string_view> elements = {"N ", "C "};
    const std::vector<Rec> start = {{1, "sp3~", 2}, {2, "sp3~", 0}, {2, "sp3^", 1, "\xE5", 3}, {2, "sp3`", 1},
                                    {1, "sp3'", 1}, {2, "sp3'", 1}, {2, "2p(z)", 1, "\xE3", 4}};
    struct Case {
        const char* what;
        std::vector<PendingMove> moves;
        std::string lobe1, lobe2;
        std::vector<Rec> after;
    };
    const Case cases[] = {
        {"the first single of the atom, bonded or not, goes empty to the front; the next gets two",
         {{2, "sp3~", "sp3`"}},
         "sp3~",
         "sp3`",
         {{2, "sp3`", 2},
          {2, "sp3^", 0, "\xE5", 3},
          {1, "sp3~", 2},
          {2, "sp3~", 0},
          {1, "sp3'", 1},
          {2, "sp3'", 1},
          {2, "2p(z)", 1, "\xE3", 4}}},
        {"the first move with these lobe names counts",
         {{5, "sp3~", "sp3^"}, {2, "sp3~", "sp3`"}, {2, "sp3~", "sp3^"}},
         "sp3~",
         "sp3^",
         start},
        {"names compared in their order: no move for the exchanged pair",
         {{2, "sp3~", "sp3`"}},
         "sp3`",
         "sp3~",
         start},
        {"no pending move: nothing happens", {}, "sp3~", "sp3`", start},
        {"an atom with one single: it goes empty and the move stops",
         {{1, "x", "y"}},
         "x",
         "y",
         {{1, "sp3'", 0},
          {1, "sp3~", 2},
          {2, "sp3~", 0},
          {2, "sp3^", 1, "\xE5", 3},
          {2, "sp3`", 1},
          {2, "sp3'", 1},
          {2, "2p(z)", 1, "\xE3", 4}}},
    };
    for (const Case& c : cases) {
        // Every case starts from the same records, and the moves are kept apart in a PrivateStore.
        FactStore store = store_of(elements, start);
        PrivateStore moves;
        for (const PendingMove& m : c.moves) moves.pending_moves.append(m);
        // Case 1 traced: atom 2's singles are sp3^ (bonded), sp3` and sp3'. sp3^ drops to 0 and
        // sp3` rises to 2, and both go to the front, the filled record first.
        move_electron(store, moves, c.lobe1, c.lobe2);
        EXPECT_EQ(store.chemical.all(), records(elements, c.after)) << c.what;
        // move_electron reads the pending moves but leaves them in place.
        EXPECT_EQ(moves.pending_moves.size(), c.moves.size()) << c.what << ": the moves stay";
    }
}

}  // namespace
}  // namespace orbi
