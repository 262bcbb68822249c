// The steps of hybridization one at a time, on states the whole command
// seldom reaches: refill names that match other kinds' lobes, the shell
// digits each search accepts, pairing rules and the outer d shell.
#include "chemistry/hybrid_steps.h"

#include <gtest/gtest.h>

#include <functional>
#include <vector>

#include "chemistry/hybridize.h"
#include "hybrid_fixture.h"

namespace orbi {
namespace {

using testing::bond_lobe;
using testing::model_of;
using testing::Rec;
using testing::records;

using Prepare = std::function<void(FactStore&)>;

// Replaces atom 1's records by these, appended in order.
Prepare only(std::vector<Rec> recs, std::string_view element) {
    // The lambda copies recs and element when it is made, then clears all of atom 1's records and
    // appends the new ones, so store order is the order of recs.
    return [recs, element](FactStore& s) {
        s.chemical.remove_all_of_atom(1);
        for (const Chemical& c : records({element}, recs)) s.chemical.append(c);
    };
}

Prepare hybridized(std::string_view kind) {
    // An ASSERT inside a lambda returns only from the lambda: a failed make_hybrid marks the test
    // failed, but the case still goes on to refill.
    return [kind](FactStore& s) { ASSERT_TRUE(make_hybrid(s, kind, 1)) << kind; };
}

TEST(RefillElectrons, GathersThenDealsOneEachBeforeTwo) {
    struct Case {
        const char* what;
        std::string_view element;
        Prepare prepare;
        std::string_view refill;
        std::vector<Rec> after;
    };
    // Carbon's four electrons are dealt one to each sp3 lobe, so every lobe ends with 1.
    const Case cases[] = {
        {"\"sp\" is a prefix of the sp3 lobes: gathered at the back, dealt back to the front reversed",
         "C ",
         hybridized("sp3"),
         "sp",
         {{1, "sp3'", 1},
          {1, "sp3`", 1},
          {1, "sp3^", 1},
          {1, "sp3~", 1},
          {1, "3d(a)", 0},
          {1, "3d(b)", 0},
          {1, "3d(c)", 0},
          {1, "3d(d)", 0},
          {1, "3d(e)", 0}}},
        {"\"sp2\" matches no sp3 lobe and carbon has no pure s or p left: the electrons are lost",
         "C ",
         hybridized("sp3"),
         "sp2",
         {{1, "3d(a)", 0},
          {1, "3d(b)", 0},
          {1, "3d(c)", 0},
          {1, "3d(d)", 0},
          {1, "3d(e)", 0},
          {1, "sp3~", 0},
          {1, "sp3^", 0},
          {1, "sp3`", 0},
          {1, "sp3'", 0}}},
        {"no lobes of the name: a positive ion record is gathered too; s and p get one each, then s two",
         "C ",
         [](FactStore& s) {
             // Carbon keeps 2s 2 and 2p 1 1 0, and the ion adds 1, so 5 are gathered; one each to
             // 2s and the three p orbitals uses 4, and the fifth makes 2s 2, while the ion keeps
             // 0.
             s.chemical.prepend(records({"C "}, {{1, "ion", 1}}).front());
         },
         "sp3",
         {{1, "3d(a)", 0},
          {1, "3d(b)", 0},
          {1, "3d(c)", 0},
          {1, "3d(d)", 0},
          {1, "3d(e)", 0},
          {1, "ion", 0},
          {1, "2p(z)", 1},
          {1, "2p(x)", 1},
          {1, "2p(y)", 1},
          {1, "2s", 2}}},
        {"gathering takes shells 1 to 7 and names from b to y only: 8d(a), a' and z' keep theirs",
         "Ti",
         only({{1, "8d(a)", 1}, {1, "a'", 1}, {1, "z'", 1}, {1, "7d(b)", 1}, {1, "d3s'", 0}}, "Ti"),
         "d3s",
         {{1, "d3s'", 1}, {1, "8d(a)", 1}, {1, "a'", 1}, {1, "z'", 1}, {1, "7d(b)", 0}}},
        {"dealing to orbitals takes shells 1 to 8: 8d(a) gets one before 7d(b) gets a second",
         "Ti",
         only({{1, "8d(a)", 0}, {1, "7d(b)", 2}}, "Ti"),
         "d",
         {{1, "8d(a)", 1}, {1, "7d(b)", 1}}},
        {"a bonded lobe keeps its electron; the spare one goes to the first free lobe",
         "N ",
         [](FactStore& s) {
             // Nitrogen has 5 electrons: the bonded sp3` keeps its 1, the three free lobes get 1
             // each, and the spare one makes sp3' 2.
             ASSERT_TRUE(make_hybrid(s, "sp3", 1));
             bond_lobe(s, 1, "sp3`", 2);
         },
         "sp3",
         {{1, "sp3'", 2},
          {1, "sp3^", 1},
          {1, "sp3~", 1},
          {1, "sp3`", 1, "\xE5", 2},
          {1, "3d(a)", 0},
          {1, "3d(b)", 0},
          {1, "3d(c)", 0},
          {1, "3d(d)", 0},
          {1, "3d(e)", 0}}},
    };
    // Every case starts from a fresh one-element model, and the whole record list is compared, so
    // both the electron counts and the store order are checked.
    for (const Case& c : cases) {
        FactStore store = model_of({c.element});
        c.prepare(store);
        refill_electrons(store, 1, c.refill);
        EXPECT_EQ(store.chemical.all(), records({c.element}, c.after)) << c.what;
    }
}

TEST(PairDElectrons, PairsSingleFreeDElectronsOfDifferentNames) {
    struct Case {
        const char* what;
        std::string_view element;
        Prepare prepare;
        std::vector<Rec> after;
    };
    // Manganese has five single 3d electrons: two move to make 3d(a) and 3d(c) 2, 3d(b) and 3d(d)
    // drop to 0, and 3d(e) keeps 1, so the total stays 5.
    const Case cases[] = {
        {"manganese: five singles give two pairs, the fifth stays single",
         "Mn",
         {},
         {{1, "3d(d)", 0},
          {1, "3d(b)", 0},
          {1, "4s", 2},
          {1, "4p(x)", 0},
          {1, "4p(y)", 0},
          {1, "4p(z)", 0},
          {1, "3d(e)", 1},
          {1, "3d(a)", 2},
          {1, "3d(c)", 2}}},
        {"iron with 3d(c) bonded: only the free singles pair",
         "Fe",
         [](FactStore& s) { bond_lobe(s, 1, "3d(c)", 2); },
         {{1, "3d(d)", 0},
          {1, "3d(c)", 1, "\xE5", 2},
          {1, "4s", 2},
          {1, "4p(x)", 0},
          {1, "4p(y)", 0},
          {1, "4p(z)", 0},
          {1, "3d(a)", 2},
          {1, "3d(e)", 1},
          {1, "3d(b)", 2}}},
        {"two singles of the same name do not pair",
         "Ti",
         only({{1, "4d(a)", 1}, {1, "4d(a)", 1}}, "Ti"),
         {{1, "4d(a)", 1}, {1, "4d(a)", 1}}},
    };
    for (const Case& c : cases) {
        FactStore store = model_of({c.element});
        // An empty std::function throws when called, so cases with no prepare step skip it.
        if (c.prepare) c.prepare(store);
        pair_d_electrons(store, 1);
        EXPECT_EQ(store.chemical.all(), records({c.element}, c.after)) << c.what;
    }
}

TEST(AddOuterDOrbitals, TwoEmptyRecordsOneShellAboveTheFirstDRecord) {
    struct Case {
        const char* what;
        std::string_view element;
        Prepare prepare;
        bool ok;
        std::vector<Rec> front;  // the first records afterwards
        std::size_t size;        // the atom's records afterwards
    };
    // The two added 4d(a) records take the model's nine records to eleven; in the titanium case
    // nothing is added, so the count stays nine.
    const Case cases[] = {
        {"sulphur: 3d gives 4d", "S ", {}, true, {{1, "4d(a)", 0}, {1, "4d(a)", 0}, {1, "3s", 2}}, 11},
        {"platinum with 5d(a) bonded: any state counts",
         "Pt",
         [](FactStore& s) { bond_lobe(s, 1, "5d(a)", 2); },
         true,
         {{1, "6d(a)", 0}, {1, "6d(a)", 0}, {1, "5d(a)", 2, "\xE5", 2}},
         11},
        {"chlorine after pd: the first record with d second is the lobe pd`, and p + 1 is q",
         "Cl",
         hybridized("pd"),
         true,
         {{1, "qd(a)", 0}, {1, "qd(a)", 0}, {1, "pd`", 1}},
         11},
        {"titanium after d5s: no record has d second", "Ti", hybridized("d5s"), false, {{1, "d5s~", 1}}, 9},
    };
    for (const Case& c : cases) {
        FactStore store = model_of({c.element});
        if (c.prepare) c.prepare(store);
        const std::vector<Chemical> before = store.chemical.all();
        EXPECT_EQ(add_outer_d_orbitals(store, 1), c.ok) << c.what;
        std::vector<Chemical> got = store.chemical.all();
        // Asserted before resize, so resize only shortens the list for the comparison and never
        // pads it with default records.
        ASSERT_EQ(got.size(), c.size) << c.what;
        // Keeps just the leading records that the case lists; the later ones are covered by the
        // size check.
        got.resize(c.front.size());
        EXPECT_EQ(got, records({c.element}, c.front)) << c.what;
        // On failure the entire list must equal the snapshot taken before the call, not only its
        // front and size.
        if (!c.ok) {
            EXPECT_EQ(store.chemical.all(), before) << c.what << ": nothing changed";
        }
    }
}

// A record is free only with bond state "no" and partner 0: either half alone
// makes it taken.
TEST(ConvertOrbitals, TakesOnlyFreeOrbitalsAndKeepsWhatItConverted) {
    // Oxygen starts with 2s 2 and 2p 2 1 1.
    FactStore store = model_of({"O "});  // 2s 2, 2p 2 1 1
    // Partner 0 with the default bonded state still counts as taken, because the state is not
    // "no".
    bond_lobe(store, 1, "2p(y)", 0);
    // State "no" with partner 3 is taken as well, so only 2p(x) stays free.
    bond_lobe(store, 1, "2p(z)", 3, "no");
    const std::string_view lobes[] = {"x'", "x`", "x^", "x~"};
    // The one free p, 2p(x), becomes x' with its 2 electrons; the next p letter finds nothing, so
    // the call answers false, x' is kept, and 2s is never reached.
    EXPECT_FALSE(convert_orbitals(store, 1, "ppps", lobes)) << "one free p orbital for three p letters";
    EXPECT_EQ(store.chemical.all(), records({"O "}, {{1, "x'", 2},
                                                     {1, "2p(z)", 1, "no", 3},
                                                     {1, "2p(y)", 1, "\xE5", 0},
                                                     {1, "2s", 2},
                                                     {1, "3d(a)", 0},
                                                     {1, "3d(b)", 0},
                                                     {1, "3d(c)", 0},
                                                     {1, "3d(d)", 0},
                                                     {1, "3d(e)", 0}}));
}

}  // namespace
}  // namespace orbi
