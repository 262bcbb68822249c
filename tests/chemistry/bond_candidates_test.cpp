// The bonds offered for two atoms under a bond type: the lines in listing
// order, the candidates stored with them, the pending electron moves.
#include "chemistry/bond_candidates.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "chemistry/bond_options.h"
#include "chemistry/hybridize.h"
#include "chemistry/ionize.h"
#include "hybrid_fixture.h"

namespace orbi {
namespace {

using testing::model_of;
using testing::Rec;
using testing::records;

// Builds the chemical facts from records() in order, then prepends a counter of 1. That counter
// makes the first candidate listed get number 1.
FactStore store_of(const std::vector<std::string_view>& elements, const std::vector<Rec>& recs) {
    FactStore store;
    for (const Chemical& c : records(elements, recs)) store.chemical.append(c);
    store.number.prepend(Number{1});
    return store;
}

// Builds the expected text of a sigma candidate line, from the bond-kind marker onward, after the
// right-aligned number.
std::string sigma(const std::string& rest) {
    return "\xE5 bond " + rest;
}

// next_candidate_number reads the first counter and replaces it with that value plus one. Here it
// returns 4 and then 5, leaving {6} and the untouched {9}. With no counter it returns nullopt and
// does not create one.
TEST(NextCandidateNumber, CountsUpFromTheFirstCounter) {
    FactStore store;
    EXPECT_EQ(next_candidate_number(store), std::nullopt) << "no counter";
    EXPECT_TRUE(store.number.empty());
    store.number.append(Number{4});
    store.number.append(Number{9});
    EXPECT_EQ(next_candidate_number(store), 4);
    EXPECT_EQ(next_candidate_number(store), 5);
    EXPECT_EQ(store.number.all(), (std::vector<Number>{{6}, {9}})) << "the first replaced, the others kept";
}

// Row 9 of carbon's bond options is checked to be sp3 before use. After hybridising, each carbon
// has four one-electron lobes, so every lobe of atom 1 pairs with every lobe of atom 2, giving 4 x
// 4 = 16 sigma candidates.
TEST(ListBondCandidates, TwoSp3AtomsSharedGiveSixteenSigmaBondsInStoreOrder) {
    FactStore store = model_of({"C ", "C "});
    PrivateStore moves;
    const BondOptionRow sp3 = bond_options("C ")[9];
    ASSERT_EQ(sp3.hybrid, "sp3");
    ASSERT_TRUE(hybridize(store, 1, sp3));
    ASSERT_TRUE(hybridize(store, 2, sp3));
    store.number.prepend(Number{1});

    const BondCandidates got = list_bond_candidates(store, moves, 1, 2, KeyValue::character('S'));
    EXPECT_TRUE(got.any_pair);
    const std::string_view lobes[] = {"sp3~", "sp3^", "sp3`", "sp3'"};
    std::vector<std::string> lines;
    std::vector<BondList> candidates;
    int16_t n = 1;
    for (std::string_view l1 : lobes) {
        for (std::string_view l2 : lobes) {
            const std::string v = std::to_string(n);
            // The candidate number is right-aligned in four columns. Each side shows its atom
            // number in three columns, then the record name directly followed by its electron
            // count.
            lines.push_back(std::string(4 - v.size(), ' ') + v + " \xE5 bond   1(" + std::string(l1) +
                            "1) and   2(" + std::string(l2) + "1)");
            candidates.push_back({n++, 1, 2, Symbol(l1), Symbol(l2), Symbol("\xE5")});
        }
    }
    EXPECT_EQ(got.lines, lines);
    EXPECT_EQ(got.lines[9], "  10 \xE5 bond   1(sp3`1) and   2(sp3^1)");
    EXPECT_EQ(store.bondlist.all(), candidates);
    // Sixteen candidates each take one number, so the counter moves from 1 to 17. No line needed
    // an electron move.
    EXPECT_EQ(store.number.all(), (std::vector<Number>{{17}}));
    EXPECT_TRUE(moves.pending_moves.empty());
}

TEST(ListBondCandidates, RulesByTypeAndRecords) {
    struct Case {
        const char* what;
        std::vector<std::string_view> elements;
        std::vector<Rec> recs;
        KeyValue type;
        std::vector<std::string> lines;
        std::vector<PendingMove> moves;  // newest first
        bool any_pair = true;
    };
    const KeyValue shared = KeyValue::character('S');
    const KeyValue dative = KeyValue::character('D');
    // Atom 1 offers a two-electron lobe. Atom 2 offers an empty 2p(x), an empty d record and two
    // one-electron lobes, so one set of records can be checked under several bond types.
    const std::vector<Rec> donor = {
        {1, "sp3'", 2}, {2, "2p(x)", 0}, {2, "3d(a)", 0}, {2, "sp3^", 1}, {2, "sp3`", 1}};
    const Case cases[] = {
        {"p(z) with p(z): sigma and pi; p(z) with p(x): sigma only",
         {"N ", "N "},
         {{1, "2p(z)", 1}, {2, "2p(z)", 1}, {2, "3p(x)", 1}},
         shared,
         {"   1 " + sigma("  1(2p(z)1) and   2(2p(z)1)"), "   2 " + sigma("  1(2p(z)1) and   2(3p(x)1)"),
          "   3 \xE3 bond   1(2p(z)1) and   2(2p(z)1)"},
         {}},
        {"pi needs p shells on both sides: 1p and 7p are none",
         {"N ", "N "},
         {{1, "1p(z)", 1}, {1, "7p(z)", 1}, {2, "1p(z)", 1}},
         shared,
         {"   1 " + sigma("  1(1p(z)1) and   2(1p(z)1)"), "   2 " + sigma("  1(7p(z)1) and   2(1p(z)1)")},
         {}},
        {"dative: 2 on 0 by the sigma rule, d names refused; 2 on 1 moves an electron first",
         {"N ", "C "},
         donor,
         dative,
         {"   1 " + sigma("  1(sp3'2) and   2(2p(x)0)"),
          "   2 " + sigma("  1(sp3'2) and   2(sp3^1) (Move Electron)"),
          "   3 " + sigma("  1(sp3'2) and   2(sp3`1) (Move Electron)")},
         {{2, "sp3'", "sp3`"}, {2, "sp3'", "sp3^"}}},
        {"anti-bond on the same records: 2 on 1 by the sigma rule, no move",
         {"N ", "C "},
         donor,
         KeyValue::character('A'),
         {"   1 " + sigma("  1(sp3'2) and   2(sp3^1)"), "   2 " + sigma("  1(sp3'2) and   2(sp3`1)")},
         {}},
        {"a space types no bond type: only one electron against one bonds",
         {"N ", "C "},
         donor,
         KeyValue::of(KeyTag::space),
         {},
         {}},
        {"the move needs another free one-electron record on the acceptor",
         {"N ", "C "},
         {{1, "sp3'", 2}, {2, "sp3^", 1}, {2, "sp3`", 1, "\xE5", 3}},
         dative,
         {},
         {}},
        {"a donor pd lobe: never by the sigma rule when dative, but the move rule has no d test",
         {"P ", "C "},
         {{1, "pd'", 2}, {2, "sp3^", 1}, {2, "sp3`", 1}, {2, "2p(x)", 0}},
         dative,
         {"   1 " + sigma("  1(pd'2) and   2(sp3^1) (Move Electron)"),
          "   2 " + sigma("  1(pd'2) and   2(sp3`1) (Move Electron)")},
         {{2, "pd'", "sp3`"}, {2, "pd'", "sp3^"}}},
        {"a bonded record pairs with nothing but an ion record",
         {"C ", "C "},
         {{1, "sp3'", 1, "\xE5", 3}, {2, "sp3'", 1}},
         shared,
         {},
         {},
         false},
    };
    // Each case starts from a fresh store with the counter at 1. The checks require one stored
    // candidate per listed line and a counter of exactly lines + 1, so no candidate is stored or
    // numbered without a line.
    for (const Case& c : cases) {
        FactStore store = store_of(c.elements, c.recs);
        PrivateStore moves;
        const BondCandidates got = list_bond_candidates(store, moves, 1, 2, c.type);
        EXPECT_EQ(got.lines, c.lines) << c.what;
        EXPECT_EQ(got.any_pair, c.any_pair) << c.what;
        // A pending move is queued for each "(Move Electron)" line. The newest comes first, so the
        // move for the line listed last leads the expected list.
        EXPECT_EQ(moves.pending_moves.all(), c.moves) << c.what;
        EXPECT_EQ(store.bondlist.size(), c.lines.size()) << c.what;
        EXPECT_EQ(store.number.all(), (std::vector<Number>{{static_cast<int16_t>(c.lines.size() + 1)}}))
            << c.what;
    }
}

// The pi candidate is stored on the same two 2p(z) records as the sigma one and differs only in
// its bond-kind symbol.
TEST(ListBondCandidates, StoredCandidatesCarryTheirLobesAndKind) {
    FactStore store = store_of({"N ", "N "}, {{1, "2p(z)", 1}, {2, "2p(z)", 1}});
    PrivateStore moves;
    list_bond_candidates(store, moves, 1, 2, KeyValue::character('S'));
    EXPECT_EQ(store.bondlist.all(), (std::vector<BondList>{
                                        {1, 1, 2, Symbol("2p(z)"), Symbol("2p(z)"), Symbol("\xE5")},
                                        {2, 1, 2, Symbol("2p(z)"), Symbol("2p(z)"), Symbol("\xE3")},
                                    }));
}

// ionize gives each atom an ion record. With opposite charges the pair is listed once as an ionic
// bond, showing each atom's charge in parentheses. With equal charges the ionic rule fails, but
// the one-against-one electron rule still pairs the records.
TEST(ListBondCandidates, Ions) {
    struct Case {
        const char* what;
        std::vector<std::string_view> elements;
        int16_t charge1, charge2;
        std::vector<std::string> lines;
        std::vector<BondList> candidates;
    };
    const Case cases[] = {
        {"+1 and -1: one ionic bond",
         {"Na", "Cl"},
         1,
         -1,
         {"   1 ionic bond   1(1) and   2(-1)"},
         {{1, 1, 2, Symbol("ion"), Symbol("ion"), Symbol("ion")}}},
        {"+1 and +1: no ionic bond, but the two ion records hold 1 each and bond as sigma",
         {"Na", "K "},
         1,
         1,
         {"   1 \xE5 bond   1(ion1) and   2(ion1)"},
         {{1, 1, 2, Symbol("ion"), Symbol("ion"), Symbol("\xE5")}}},
    };
    for (const Case& c : cases) {
        FactStore store = model_of(c.elements);
        ASSERT_TRUE(ionize(store, 1, c.charge1)) << c.what;
        ASSERT_TRUE(ionize(store, 2, c.charge2)) << c.what;
        store.number.prepend(Number{1});
        PrivateStore moves;
        const BondCandidates got = list_bond_candidates(store, moves, 1, 2, KeyValue::character('S'));
        EXPECT_EQ(got.lines, c.lines) << c.what;
        EXPECT_EQ(store.bondlist.all(), c.candidates) << c.what;
    }

    // Bonded ion records still pair with each other, and opposite charges
    // are what counts: the state is not looked at.
    FactStore bonded = store_of({"Na", "Cl"}, {{1, "ion", 1, "ion", 2}, {2, "ion", -1, "ion", 1}});
    PrivateStore moves;
    const BondCandidates again = list_bond_candidates(bonded, moves, 1, 2, KeyValue::character('S'));
    EXPECT_TRUE(again.any_pair);
    EXPECT_EQ(again.lines, (std::vector<std::string>{"   1 ionic bond   1(1) and   2(-1)"}));
}

// The same atom is given as both ends, once for carbon and once for an ionised sodium, under each
// of the three bond types. any_pair still reports that a pair qualifies, yet nothing is listed,
// stored, queued or numbered.
TEST(ListBondCandidates, SameAtomTwiceListsNothingThoughPairsQualify) {
    FactStore store = model_of({"C ", "Na"});
    ASSERT_TRUE(ionize(store, 2, 1));
    store.number.prepend(Number{1});
    PrivateStore moves;
    for (const uint8_t type : {'S', 'D', 'A'}) {
        for (const int16_t atom : {1, 2}) {
            const BondCandidates got =
                list_bond_candidates(store, moves, atom, atom, KeyValue::character(type));
            EXPECT_TRUE(got.any_pair) << "atom " << atom << " type " << type;
            EXPECT_TRUE(got.lines.empty()) << "atom " << atom << " type " << type;
        }
    }
    EXPECT_TRUE(store.bondlist.empty());
    EXPECT_TRUE(moves.pending_moves.empty());
    EXPECT_EQ(store.number.all(), (std::vector<Number>{{1}})) << "the counter stays at 1";
}

}  // namespace
}  // namespace orbi
