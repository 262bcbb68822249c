// Ionizing an atom one electron at a time: which records change, where they
// go, the valence facts, and when the ion record is added.
#include "chemistry/ionize.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "hybrid_fixture.h"

namespace orbi {
namespace {

using testing::model_of;
using testing::Rec;
using testing::records;

// Drives ionize on single-element models built by model_of, one call per listed charge, then
// compares the whole chemical list and the valencelist. In the cases, a successful call prepends
// an ion record holding the charge. Electrons come from, or go to, the first free record, and the
// records that change move to the front. Each electron moved appends one valencelist fact carrying
// the requested charge. A second test shows that only free records of the given atom are touched,
// and the last test checks the text lines printed for ion table rows.
TEST(Ionize, RecordsValenceFactsAndIonRecord) {
    struct Case {
        const char* what;
        std::string_view element;
        std::vector<int16_t> charges;  // one ionization after another
        std::vector<bool> ok;
        std::vector<Rec> chemical;  // afterwards, in store order
        std::vector<ValenceList> valencelist;
    };
    // Traced in the H -2 case: the first free record, 1s, rises from 1 to 2, then the next record
    // below 2, 2p(x), takes the second electron and ends up ahead of 1s, and two valencelist facts
    // {1, 0, -2} are added.
    const Case cases[] = {
        {"+1 from a first free record holding 2",
         "O ",
         {1},
         {true},
         {{1, "ion", 1},
          {1, "2s", 1},
          {1, "2p(x)", 2},
          {1, "2p(y)", 1},
          {1, "2p(z)", 1},
          {1, "3d(a)", 0},
          {1, "3d(b)", 0},
          {1, "3d(c)", 0},
          {1, "3d(d)", 0},
          {1, "3d(e)", 0}},
         {{1, 0, 1}}},
        {"+2 takes both electrons of the one record, which stays in front",
         "Mg",
         {2},
         {true},
         {{1, "ion", 2},
          {1, "3s", 0},
          {1, "2p(x)", 2},
          {1, "2p(y)", 2},
          {1, "2p(z)", 2},
          {1, "3d(a)", 0},
          {1, "3d(b)", 0},
          {1, "3d(c)", 0},
          {1, "3d(d)", 0},
          {1, "3d(e)", 0}},
         {{1, 0, 2}, {1, 0, 2}}},
        {"-2 from a first free record holding 1: it gets 2, then the next below 2 gets one",
         "H ",
         {-2},
         {true},
         {{1, "ion", -2},
          {1, "2p(x)", 1},
          {1, "1s", 2},
          {1, "2p(y)", 0},
          {1, "2p(z)", 0},
          {1, "3d(a)", 0},
          {1, "3d(b)", 0},
          {1, "3d(c)", 0},
          {1, "3d(d)", 0},
          {1, "3d(e)", 0}},
         {{1, 0, -2}, {1, 0, -2}}},
        {"-2 into an empty record: both electrons go into it",
         "Ca",
         {-2},
         {true},
         {{1, "ion", -2},
          {1, "3d(a)", 2},
          {1, "4s", 2},
          {1, "3p(x)", 2},
          {1, "3p(y)", 2},
          {1, "3p(z)", 2},
          {1, "3d(b)", 0},
          {1, "3d(c)", 0},
          {1, "3d(d)", 0},
          {1, "3d(e)", 0}},
         {{1, 0, -2}, {1, 0, -2}}},
        {"-1 twice: the old ion record is free and first, so it takes the electron",
         "Cl",
         {-1, -1},
         {true, true},
         {{1, "ion", -1},
          {1, "ion", 0},
          {1, "3p(z)", 2},
          {1, "3s", 2},
          {1, "3p(x)", 2},
          {1, "3p(y)", 2},
          {1, "3d(a)", 0},
          {1, "3d(b)", 0},
          {1, "3d(c)", 0},
          {1, "3d(d)", 0},
          {1, "3d(e)", 0}},
         {{1, 0, -1}, {1, 0, -1}}},
        {"+3 with one electron to give: the step made stays, no ion record",
         "H ",
         {3},
         {false},
         {{1, "1s", 0},
          {1, "2p(x)", 0},
          {1, "2p(y)", 0},
          {1, "2p(z)", 0},
          {1, "3d(a)", 0},
          {1, "3d(b)", 0},
          {1, "3d(c)", 0},
          {1, "3d(d)", 0},
          {1, "3d(e)", 0}},
         {{1, 0, 3}}},
    };
    for (const Case& c : cases) {
        // Each case gets a fresh store whose records all belong to atom 1, which is why every call
        // names atom 1.
        FactStore store = model_of({c.element});
        for (std::size_t i = 0; i < c.charges.size(); ++i)
            EXPECT_EQ(ionize(store, 1, c.charges[i]), c.ok[i]) << c.what << ": ionization " << i + 1;
        EXPECT_EQ(store.chemical.all(), records({c.element}, c.chemical)) << c.what;
        EXPECT_EQ(store.valencelist.all(), c.valencelist) << c.what;
    }
}

TEST(Ionize, OnlyFreeRecordsOfTheAtomGiveOrTake) {
    // The first record is bonded (state and partner), the second only has a
    // partner: neither is free. Atom 2's records are not looked at.
    FactStore store;
    // A record lists atom, name and electrons, then an optional state and partner; only sp3^ of
    // atom 1 has neither, so it is the one free record.
    for (const Chemical& c :
         records({"C ", "C "},
                 {{2, "sp3'", 1}, {1, "sp3'", 1, "\xE5", 2}, {1, "sp3`", 1, "no", 3}, {1, "sp3^", 1}}))
        store.chemical.append(c);
    EXPECT_TRUE(ionize(store, 1, 1));
    // The given electron leaves sp3^, which moves to just behind the new ion record at the front;
    // the other records keep their order.
    EXPECT_EQ(store.chemical.all(), records({"C ", "C "}, {{1, "ion", 1},
                                                           {1, "sp3^", 0},
                                                           {2, "sp3'", 1},
                                                           {1, "sp3'", 1, "\xE5", 2},
                                                           {1, "sp3`", 1, "no", 3}}));

    FactStore empty;
    // Charge 0 on an empty store: the call fails and adds nothing.
    EXPECT_FALSE(ionize(empty, 1, 0)) << "an atom without records gets no ion record";
    EXPECT_TRUE(empty.chemical.empty());
}

// ion_list_line puts the given row number first, then the charge and the radius as the table
// stores them; the expected strings fix the spacing character for character.
TEST(IonList, LinesOfTheRows) {
    const std::vector<IonRow> carbon = ion_data("C ");
    ASSERT_EQ(carbon.size(), 2u);
    EXPECT_EQ(ion_list_line(1, carbon[0]), "   1      -4       2.6");
    EXPECT_EQ(ion_list_line(2, carbon[1]), "   2      4      0.15") << "no sign on a positive charge";
    EXPECT_EQ(ion_list_line(3, ion_data("S ")[0]), "   3      -2      1.855");
}

}  // namespace
}  // namespace orbi
