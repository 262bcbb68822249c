// Deleting an atom: the whole chemical, atomlocation and valencelist lists
// afterwards, in store order, worked out by hand from the steps (free the
// lobes bonded to it, renumber the atoms above it, shift the partner numbers
// above it, lower the count, rebuild the valencelist).
#include "chemistry/delete_atom.h"

#include <gtest/gtest.h>

#include "move_fixture.h"

namespace orbi {
namespace {

using testing::lobe;
using testing::located;
using testing::Model;
using testing::store_of;

// Atoms 1 (C) - 2 (C) - 3 (O), each with one free lobe besides its bonds.
Model chain() {
    // The count 4 is one more than the highest atom, 3; each location and each valence entry
    // starts with its atom number.
    return {4,
            {lobe(1, "C ", "sp3'", 1, 2), lobe(1, "C ", "sp3`", 0), lobe(2, "C ", "sp3'", 1, 1),
             lobe(2, "C ", "sp3`", 1, 3), lobe(3, "O ", "sp3'", 2, 2), lobe(3, "O ", "sp3`", 2)},
            {located(1, 100, 0, 0), located(2, 200, 10, 0), located(3, 300, 20, 30, 0x0407)},
            {{3, 1, 2}, {2, 1, 4}, {1, 1, 4}}};
}

// Each list is compared whole and in order, so the order that facts end up in after delete_atom is
// checked as well as their contents.
TEST(DeleteAtom, FactListsInStoreOrder) {
    struct Case {
        const char* what;
        Model before;
        int16_t atom;
        Model after;
    };
    // In the fourth case both of atom 2's valence entries go and atoms 3 and 4 become 2 and 3, so
    // {3,1,4} and {4,1,1} turn into {2,1,4} and {3,1,1}. In the last case atom 3 has no facts, yet
    // 4 still drops to 3 and the count from 5 to 4.
    const Case cases[] = {
        {"middle of a chain: both lobes bonded to it come free with their electrons, old atom 3 becomes 2 "
         "with its lobes and position",
         chain(),
         2,
         {3,
          {lobe(2, "O ", "sp3`", 2), lobe(2, "O ", "sp3'", 2), lobe(1, "C ", "sp3'", 1),
           lobe(1, "C ", "sp3`", 0)},
          {located(2, 300, 20, 30, 0x0407), located(1, 100, 0, 0)},
          {{2, 1, 2}, {1, 1, 4}}}},
        {"atom 1 while 2 and 3 are bonded: their bond stays whole as 1-2, a partner above moves down once",
         {4,
          {lobe(1, "H ", "1s", 1, 2), lobe(2, "C ", "sp3'", 1, 1), lobe(2, "C ", "sp3`", 1, 3),
           lobe(3, "O ", "sp3'", 1, 2), lobe(3, "O ", "sp3`", 2)},
          {located(1, 100, 0, 0), located(2, 200, 10, 0), located(3, 300, 20, 30)},
          {}},
         1,
         {3,
          {lobe(1, "C ", "sp3`", 1, 2), lobe(2, "O ", "sp3'", 1, 1), lobe(2, "O ", "sp3`", 2),
           lobe(1, "C ", "sp3'", 1)},
          {located(2, 300, 20, 30), located(1, 200, 10, 0)},
          {}}},
        {"the highest atom: no number changes and the bond 1-2 stays",
         chain(),
         3,
         {3,
          {lobe(2, "C ", "sp3`", 1), lobe(1, "C ", "sp3'", 1, 2), lobe(1, "C ", "sp3`", 0),
           lobe(2, "C ", "sp3'", 1, 1)},
          {located(1, 100, 0, 0), located(2, 200, 10, 0)},
          {{2, 1, 4}, {1, 1, 4}}}},
        {"valencelist facts below and above: all of the deleted atom's go, the others keep their order",
         {5,
          {lobe(1, "C ", "sp3'", 1, 3), lobe(2, "H ", "1s", 1), lobe(3, "C ", "sp3'", 1, 1),
           lobe(3, "C ", "sp3`", 1, 4), lobe(4, "H ", "1s", 1, 3)},
          {located(1, 1, 1, 1), located(2, 2, 2, 2), located(3, 3, 3, 3), located(4, 4, 4, 4)},
          {{3, 1, 4}, {2, 1, 1}, {4, 1, 1}, {2, 0, 1}, {1, 1, 4}}},
         2,
         {4,
          {lobe(2, "C ", "sp3`", 1, 3), lobe(1, "C ", "sp3'", 1, 2), lobe(3, "H ", "1s", 1, 2),
           lobe(2, "C ", "sp3'", 1, 1)},
          {located(3, 4, 4, 4), located(2, 3, 3, 3), located(1, 1, 1, 1)},
          {{2, 1, 4}, {3, 1, 1}, {1, 1, 4}}}},
        {"a number without facts below the top: the atoms above it move down too, so bonds and count agree",
         {5,
          {lobe(1, "C ", "sp3'", 1, 2), lobe(2, "C ", "sp3'", 1, 1), lobe(2, "C ", "sp3`", 1, 4),
           lobe(4, "H ", "1s", 1, 2)},
          {located(1, 1, 1, 1), located(2, 2, 2, 2), located(4, 4, 4, 4)},
          {{4, 1, 1}, {2, 1, 4}}},
         1,
         {4,
          {lobe(1, "C ", "sp3`", 1, 3), lobe(3, "H ", "1s", 1, 1), lobe(1, "C ", "sp3'", 1)},
          {located(3, 4, 4, 4), located(1, 2, 2, 2)},
          {{3, 1, 1}, {1, 1, 4}}}},
    };
    for (const Case& c : cases) {
        FactStore store = store_of(c.before);
        // A candidate naming atoms 1 and 3 is added to every case, so the test can see that
        // deletion leaves bondlist untouched even when it names the deleted or a renumbered atom.
        store.bondlist.append(BondList{1, 1, 3, Symbol("sp3'"), Symbol("sp3'"), Symbol("\xE5")});
        // Copied before the call to serve as the reference for bondlist.
        const FactStore want_other = store;

        // ASSERT ends the whole test on a refusal, since the list checks after it would then be
        // meaningless.
        ASSERT_TRUE(delete_atom(store, c.atom)) << c.what;
        EXPECT_EQ(store.chemical.all(), c.after.chemical) << c.what;
        EXPECT_EQ(store.atomlocation.all(), c.after.locations) << c.what;
        EXPECT_EQ(store.valencelist.all(), c.after.valences) << c.what;
        // Exactly one count fact must remain, holding the lowered count, so a duplicate or a
        // missing count fails.
        EXPECT_EQ(store.atom_count.all(), std::vector<AtomCount>{AtomCount{c.after.count}}) << c.what;
        EXPECT_EQ(store.bondlist, want_other.bondlist) << c.what << ": bondlist is not touched";
    }
}

// Only numbers from 1 up to one below the count are accepted; with chain() that is 1 to 3, so 4 is
// refused.
TEST(DeleteAtom, RefusesANumberOutsideTheModel) {
    struct Case {
        const char* what;
        int16_t atom;
        bool drop_count;
    };
    const Case cases[] = {
        {"atom 0", 0, false},
        {"a negative number", -1, false},
        {"the atom count itself (the next new atom)", 4, false},
        {"no atom_count in the store", 2, true},
    };
    for (const Case& c : cases) {
        FactStore store = store_of(chain());
        // With every count fact removed, even atom 2 is refused.
        if (c.drop_count) store.atom_count.remove_all();
        const FactStore before = store;
        EXPECT_FALSE(delete_atom(store, c.atom)) << c.what;
        // The whole store is compared, so a refusal must leave every list as it was.
        EXPECT_TRUE(store == before) << c.what << ": nothing may change";
    }
}

}  // namespace
}  // namespace orbi
