// Hybridizing atoms of real elements with real bonding options: the records
// each leaves, in store order, and the valencelist facts. The expected lists
// are worked out by hand from the steps (conversion, pairing, outer d
// orbitals, refill), not taken from a run.
#include "chemistry/hybridize.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "chemistry/hybrid_kinds.h"
#include "hybrid_fixture.h"
#include "common/format.h"

namespace orbi {
namespace {

using testing::bond_lobe;
using testing::model_of;
using testing::Rec;
using testing::records;

// The element's bonding option with this hybrid name and bond order.
BondOptionRow option(std::string_view symbol, std::string_view hybrid, int16_t order) {
    // Linear search in the element's option order; the first row matching both hybrid and order
    // wins.
    for (const BondOptionRow& r : bond_options(symbol))
        if (r.hybrid == hybrid && r.order == order) return r;
    ADD_FAILURE() << "\"" << symbol << "\" has no option " << hybrid << "/" << order;
    // On a miss the test is marked failed but goes on, using a row with valence 0 and radius 0
    // that carries the requested hybrid and order.
    return {symbol, 0, order, hybrid, 0};
}

// One call to hybridize on one atom; `before` lets a case bond lobes between steps.
struct Step {
    int16_t atom;
    BondOptionRow row;
    bool ok;                                 // what hybridize answers
    std::function<void(FactStore&)> before;  // a change to the model first, if any
};

struct Case {
    const char* what;
    std::vector<std::string_view> elements;  // atoms 1, 2, ...
    std::vector<Step> steps;
    // Compared in full, so both which records exist and their order in the store are checked.
    std::vector<Rec> chemical;  // the whole list afterwards, in store order
    // Each fact is atom, order, valence, with the newest first.
    std::vector<ValenceList> valencelist;
};

TEST(Hybridize, RecordsInStoreOrderAndValenceFacts) {
    // In the first case, carbon on atom 2 has 4 electrons, one for each lobe; its new lobes go in
    // front of the hydrogen's records, and its 3d records stay at the back.
    const Case cases[] = {
        {"carbon sp3 (s 2, p 1 1 0): four one-electron lobes; the hydrogen in front keeps its place",
         {"H ", "C "},
         {{2, option("C ", "sp3", 1), true, {}}},
         {{2, "sp3~", 1},
          {2, "sp3^", 1},
          {2, "sp3`", 1},
          {2, "sp3'", 1},
          {1, "1s", 1},
          {1, "2p(x)", 0},
          {1, "2p(y)", 0},
          {1, "2p(z)", 0},
          {1, "3d(a)", 0},
          {1, "3d(b)", 0},
          {1, "3d(c)", 0},
          {1, "3d(d)", 0},
          {1, "3d(e)", 0},
          {2, "3d(a)", 0},
          {2, "3d(b)", 0},
          {2, "3d(c)", 0},
          {2, "3d(d)", 0},
          {2, "3d(e)", 0}},
         {{2, 1, 4}}},
        {"nitrogen sp3 (s 2, p 1 1 1): the fifth electron goes to the s lobe sp3~",
         {"N "},
         {{1, option("N ", "sp3", 1), true, {}}},
         {{1, "sp3~", 2},
          {1, "sp3^", 1},
          {1, "sp3`", 1},
          {1, "sp3'", 1},
          {1, "3d(a)", 0},
          {1, "3d(b)", 0},
          {1, "3d(c)", 0},
          {1, "3d(d)", 0},
          {1, "3d(e)", 0}},
         {{1, 1, 5}}},
        {"nitrogen sp3_5: ring lobes, refilled as sp3 lobes",
         {"N "},
         {{1, option("N ", "sp3_5", 1), true, {}}},
         {{1, "sp3_5~", 2},
          {1, "sp3_5^", 1},
          {1, "sp3_5`", 1},
          {1, "sp3_5'", 1},
          {1, "3d(a)", 0},
          {1, "3d(b)", 0},
          {1, "3d(c)", 0},
          {1, "3d(d)", 0},
          {1, "3d(e)", 0}},
         {{1, 1, 5}}},
        {"carbon sp2 for a double bond: the left-over p orbital gets its electron at the back",
         {"C "},
         {{1, option("C ", "sp2", 2), true, {}}},
         {{1, "sp2^", 1},
          {1, "sp2`", 1},
          {1, "sp2'", 1},
          {1, "3d(a)", 0},
          {1, "3d(b)", 0},
          {1, "3d(c)", 0},
          {1, "3d(d)", 0},
          {1, "3d(e)", 0},
          {1, "2p(z)", 1}},
         {{1, 2, 4}}},
        {"nickel dsp2: its two single d electrons paired, s and three p consumed",
         {"Ni"},
         {{1, option("Ni", "dsp2", 1), true, {}}},
         {{1, "dsp2'", 0},
          {1, "dsp2`", 0},
          {1, "dsp2^", 0},
          {1, "dsp2~", 2},
          {1, "3d(e)", 0},
          {1, "3d(a)", 2},
          {1, "3d(b)", 2},
          {1, "3d(c)", 2},
          {1, "3d(d)", 2}},
         {{1, 1, 2}}},
        {"platinum dsp2: one single d electron has nothing to pair with",
         {"Pt"},
         {{1, option("Pt", "dsp2", 2), true, {}}},
         {{1, "dsp2'", 0},
          {1, "dsp2`", 0},
          {1, "dsp2^", 0},
          {1, "dsp2~", 1},
          {1, "5d(a)", 2},
          {1, "5d(b)", 2},
          {1, "5d(c)", 2},
          {1, "5d(d)", 2},
          {1, "5d(e)", 1}},
         {{1, 2, 2}}},
        {"iron d2sp3: two pairings empty 3d(c) and 3d(e), which become the d lobes",
         {"Fe"},
         {{1, option("Fe", "d2sp3", 1), true, {}}},
         {{1, "d2sp3'", 0},
          {1, "d2sp3`", 0},
          {1, "d2sp3^", 0},
          {1, "d2sp3~", 0},
          {1, "d2sp3+", 0},
          {1, "d2sp3:", 2},
          {1, "3d(a)", 2},
          {1, "3d(b)", 2},
          {1, "3d(d)", 2}},
         {{1, 1, 3}}},
        {"sulphur sp3d2: two empty 4d(a) added and taken as the d lobes; half-filled p first",
         {"S "},
         {{1, option("S ", "sp3d2", 1), true, {}}},
         {{1, "sp3d2'", 0},
          {1, "sp3d2`", 0},
          {1, "sp3d2^", 2},
          {1, "sp3d2~", 1},
          {1, "sp3d2+", 1},
          {1, "sp3d2:", 2},
          {1, "3d(a)", 0},
          {1, "3d(b)", 0},
          {1, "3d(c)", 0},
          {1, "3d(d)", 0},
          {1, "3d(e)", 0}},
         {{1, 1, 6}}},
        {"chlorine pd, then sp3 runs out of p orbitals: three lobes made stay, both valences stay",
         {"Cl"},
         {{1, option("Cl", "pd", 1), true, {}}, {1, option("Cl", "sp3", 2), false, {}}},
         {{1, "sp3`", 1},
          {1, "sp3^", 1},
          {1, "sp3~", 2},
          {1, "pd`", 1},
          {1, "pd'", 1},
          {1, "3d(c)", 0},
          {1, "3d(d)", 0},
          {1, "3d(e)", 0},
          {1, "3d(b)", 1}},
         {{1, 2, 7}, {1, 1, 3}}},
        {"carbon sp2, one lobe bonded, then pd: the free sp2 lobes give up their electrons, the bonded one "
         "not",
         {"C ", "H "},
         {{1, option("C ", "sp2", 1), true, {}},
          {1, {"C ", 2, 1, "pd", 1.0}, true, [](FactStore& s) { bond_lobe(s, 1, "sp2'", 2); }}},
         {{1, "pd`", 1},
          {1, "pd'", 1},
          {1, "sp2'", 1, "\xE5", 2},
          {1, "3d(c)", 0},
          {1, "3d(d)", 0},
          {1, "3d(e)", 0},
          {2, "1s", 1},
          {2, "2p(x)", 0},
          {2, "2p(y)", 0},
          {2, "2p(z)", 0},
          {2, "3d(a)", 0},
          {2, "3d(b)", 0},
          {2, "3d(c)", 0},
          {2, "3d(d)", 0},
          {2, "3d(e)", 0},
          {1, "sp2^", 0},
          {1, "sp2`", 0},
          {1, "3d(b)", 1}},
         {{1, 1, 2}, {1, 1, 4}}},
        {"hydrogen's only option \"s\" is no hybrid kind: valence stored, orbitals untouched",
         {"H "},
         {{1, option("H ", "s", 1), false, {}}},
         {{1, "1s", 1},
          {1, "2p(x)", 0},
          {1, "2p(y)", 0},
          {1, "2p(z)", 0},
          {1, "3d(a)", 0},
          {1, "3d(b)", 0},
          {1, "3d(c)", 0},
          {1, "3d(d)", 0},
          {1, "3d(e)", 0}},
         {{1, 1, 1}}},
        {"sp3d2 on an atom with no d record left: fails before its s orbital is converted",
         {"Si"},
         {{1, option("Si", "sp3d2", 1), false,
           [](FactStore& s) {
               // Atom 1 is left with only 3s and one 3p record, so sp3d2 has no d record to build
               // its outer shell from and stops with those two records unchanged.
               s.chemical.remove_all_of_atom(1);
               s.chemical.append(Chemical{A{1, Symbol("Si"), O{Symbol("3s"), 2, Symbol("no"), 0}}});
               s.chemical.append(Chemical{A{1, Symbol("Si"), O{Symbol("3p(x)"), 1, Symbol("no"), 0}}});
           }}},
         {{1, "3s", 2}, {1, "3p(x)", 1}},
         {{1, 1, 4}}},
    };
    for (const Case& c : cases) {
        FactStore store = model_of(c.elements);
        for (std::size_t i = 0; i < c.steps.size(); ++i) {
            const Step& step = c.steps[i];
            // Runs before the step's hybridize, so the change is in place when the step converts
            // orbitals.
            if (step.before) step.before(store);
            // Every step runs even after an earlier one answers false, so later steps act on
            // whatever the failed one left.
            EXPECT_EQ(hybridize(store, step.atom, step.row), step.ok)
                << c.what << ": step " << i + 1 << " (" << step.row.hybrid << ")";
        }
        EXPECT_EQ(store.chemical.all(), records(c.elements, c.chemical)) << c.what;
        // Valence facts are compared as a whole list, newest first.
        EXPECT_EQ(store.valencelist.all(), c.valencelist) << c.what;
    }
}

// Every bonding option of every element, on a fresh atom of that element:
// names the kind table does not know ("s", "p", "sd", ...) store the valence
// and change no orbital; the others succeed and leave each of their lobes
// exactly once, beside the records they did not consume.
TEST(Hybridize, EveryBondingOptionOnAFreshAtom) {
    for (const BondOptionRow& row : bond_option_table()) {
        const std::string what = std::string(row.symbol) + " " + std::string(row.hybrid) + " " +
                                 std::to_string(row.valence) + "/" + std::to_string(row.order);
        FactStore store = model_of({row.symbol});
        const std::vector<Chemical> before = store.chemical.all();
        const auto kind = hybrid_kind(row.hybrid);

        // The answer is true exactly when the table knows the hybrid name.
        EXPECT_EQ(hybridize(store, 1, row), kind.has_value()) << what;
        // One fact is stored whether the kind is known or not.
        EXPECT_EQ(store.valencelist.all(), (std::vector<ValenceList>{{1, row.order, row.valence}})) << what;
        if (!kind) {
            EXPECT_EQ(store.chemical.all(), before) << what << ": no kind, nothing converted";
            continue;
        }
        // Conversion replaces one record for each lobe, so the count is unchanged except for the
        // two outer d records that the outer_d pre-step adds.
        const std::size_t added = kind->pre_step == HybridPreStep::outer_d ? 2 : 0;
        EXPECT_EQ(store.chemical.size(), before.size() + added) << what;
        for (std::string_view lobe : kind->lobe_names()) {
            // Matched across all atoms, but the store holds only atom 1, and each lobe name must
            // appear once.
            const auto named =
                store.chemical.all_matching([&](const Chemical& c) { return c.a.lobe.lobe == lobe; });
            EXPECT_EQ(named.size(), 1u) << what << ": lobe " << lobe;
        }
    }
}

TEST(Hybridize, UnknownKindOrAtomChangesNoRecord) {
    FactStore store = model_of({"C "});
    const std::vector<Chemical> before = store.chemical.all();
    // None of these calls may leave a record changed or store a valence, as the last two checks
    // require.
    EXPECT_FALSE(make_hybrid(store, "sp4", 1)) << "not a kind";
    EXPECT_FALSE(make_hybrid(store, "SP3", 1)) << "kinds compare exactly";
    EXPECT_FALSE(make_hybrid(store, "sp3", 2)) << "atom 2 has no orbitals";
    EXPECT_EQ(store.chemical.all(), before);
    EXPECT_TRUE(store.valencelist.empty()) << "make_hybrid stores no valence";
}

// The Hybrid List shows each option through the window's formatted output.
TEST(HybridList, OptionLinesThroughTheFormattedOutput) {
    struct Case {
        std::string_view symbol;
        std::size_t i;  // 1-based row
        const char* line;
    };
    const Case cases[] = {
        {"C ", 1, "   1   sp2_3     4      1     0.7"},  {"C ", 10, "  10     sp3     4      1     0.772"},
        {"C ", 14, "  14       p     4      3     0.6"}, {"O ", 1, "   1    sp_5    -6      2     0.7"},
        {"Fe", 1, "   1   d2sp3     3      1     1.39"}, {"Si", 3, "   3     sp3     4      2       1"},
    };
    for (const Case& c : cases) {
        const auto rows = bond_options(c.symbol);
        ASSERT_LE(c.i, rows.size()) << c.symbol;
        // Rows are 1-based in the cases, so row i is rows[i - 1].
        const BondOptionRow& r = rows[c.i - 1];
        // The expected lines are compared character by character, spaces included; a radius of 1.0
        // is shown as "1".
        const auto line =
            format(" %3   %5   %3    %3     %3", {static_cast<int32_t>(c.i), std::string(r.hybrid),
                                                  int32_t{r.valence}, int32_t{r.order}, r.radius});
        // Asserted, because the line is dereferenced only when formatting reports success.
        ASSERT_TRUE(line.ok()) << c.symbol << " row " << c.i;
        EXPECT_EQ(*line, c.line) << c.symbol << " row " << c.i;
    }
}

}  // namespace
}  // namespace orbi
