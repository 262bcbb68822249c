// The Bond command's change to the model once the dialog has listed the
// candidates and one was chosen: a whole first and second bond of a model,
// the electron move of a dative bond, an ionic bond, and the ways it stops.
#include "chemistry/chosen_bond.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "chemistry/bond_candidates.h"
#include "chemistry/hybridize.h"
#include "chemistry/ionize.h"
#include "geometry/model_motion.h"
#include "hybrid_fixture.h"

namespace orbi {
namespace {

using testing::model_of;

constexpr double k_unturned = 6.2832;

BondOptionRow option(std::string_view symbol, std::string_view hybrid, int16_t order) {
    for (const BondOptionRow& r : bond_options(symbol))
        if (r.hybrid == hybrid && r.order == order) return r;
    ADD_FAILURE() << "\"" << symbol << "\" has no option " << hybrid << "/" << order;
    return {symbol, 0, order, hybrid, 0};
}

// What the dialog does before the bond is made: the counter, then the
// candidates of the two atoms; the number of the candidate with these lobes.
int16_t offer(FactStore& store, PrivateStore& moves, int16_t atom1, int16_t atom2, std::string_view lobe1,
              std::string_view lobe2, uint8_t type = 'S') {
    store.number.prepend(Number{1});
    list_bond_candidates(store, moves, atom1, atom2, KeyValue::character(type));
    const auto found =
        store.bondlist.find_first([&](const BondList& b) { return b.lobe1 == lobe1 && b.lobe2 == lobe2; });
    EXPECT_TRUE(found) << "no candidate " << lobe1 << " - " << lobe2;
    return found ? found->candidate : int16_t{0};
}

Point3 at(const FactStore& store, int16_t atom) {
    const auto l = store.atomlocation.find_first_of_atom(atom);
    EXPECT_TRUE(l) << "atom " << atom << " has no position";
    return l ? Point3{l->l.x, l->l.y, l->l.z} : Point3{};
}

Chemical bonded(int16_t atom, std::string_view element, std::string_view lobe, std::string_view kind,
                int16_t partner) {
    return Chemical{A{atom, Symbol(element), O{Symbol(lobe), 1, Symbol(kind), partner}}};
}

// Carbon (atom 1) hybridized sp3 from its option 4/1, then an unhybridized
// hydrogen on its lobe sp3', then another on sp3`.
TEST(ChosenBond, FirstTwoBondsOfAModel) {
    FactStore store = model_of({"C ", "H ", "H "});
    store.set_atom_count(3);  // atom 3 is added before the second bond
    PrivateStore moves;
    ASSERT_TRUE(hybridize(store, 1, option("C ", "sp3", 1)));
    const std::size_t records = store.chemical.size();

    const ChosenBond first = make_chosen_bond(store, moves, offer(store, moves, 1, 2, "sp3'", "1s"));
    EXPECT_TRUE(first.made);
    EXPECT_TRUE(first.placed);
    EXPECT_EQ(first.line_breaks, 1) << "the carbon went to the origin, the hydrogen to a lobe";
    EXPECT_TRUE(store.number.empty());
    EXPECT_TRUE(store.bondlist.empty());
    const std::vector<Chemical> chemical = store.chemical.all();
    ASSERT_EQ(chemical.size(), records);
    EXPECT_EQ(chemical[0], bonded(2, "H ", "1s", "\xE5", 1));
    EXPECT_EQ(chemical[1], bonded(1, "C ", "sp3'", "\xE5", 2));
    EXPECT_EQ(
        store.chemical.all_matching([](const Chemical& c) { return c.a.lobe.bond_state != "no"; }).size(),
        2u);

    const std::vector<AtomLocation> placed = store.atomlocation.all();
    ASSERT_EQ(placed.size(), 2u);
    EXPECT_EQ(placed[1], (AtomLocation{1, L{0, 0, 0, 0.772, k_unturned, k_unturned, k_unturned, 0x050A}, 1}))
        << "the carbon at the origin, behind the hydrogen";
    const AtomLocation& h = placed[0];
    EXPECT_EQ(h.atom, 2);
    EXPECT_EQ((Point3{h.l.x, h.l.y, h.l.z}), (Point3{0, 1491, 0})) << "L = 1491.1 straight up";
    EXPECT_EQ(h.l.radius, 0.375);
    EXPECT_NEAR(h.l.r2, 4.712387201, 1e-8);
    EXPECT_NEAR(h.l.r3, 3.14159265, 1e-8);
    EXPECT_NEAR(h.l.r4, 1.57079633, 1e-8);
    EXPECT_EQ(h.l.colour, 0x0F08);

    recentre_model(store);
    EXPECT_EQ(at(store, 1), (Point3{0, -746, 0}));
    EXPECT_EQ(at(store, 2), (Point3{0, 745, 0}));

    store.set_atom_count(4);
    const ChosenBond second = make_chosen_bond(store, moves, offer(store, moves, 1, 3, "sp3`", "1s"));
    EXPECT_TRUE(second.placed);
    EXPECT_EQ(second.line_breaks, 1);
    EXPECT_EQ(store.atomlocation.first()->atom, 3) << "the new position is prepended";
    EXPECT_EQ(at(store, 3), (Point3{1217, -1243, 703}));
    EXPECT_EQ(at(store, 1), (Point3{0, -746, 0})) << "a placed atom does not move";
    recentre_model(store);
    EXPECT_EQ(at(store, 1), (Point3{-406, -331, -234}));
    EXPECT_EQ(at(store, 2), (Point3{-406, 1160, -234}));
    EXPECT_EQ(at(store, 3), (Point3{811, -828, 469}));
}

TEST(ChosenBond, DativeBondMovesTheAcceptorsElectronFirst) {
    // Nitrogen's lone pair sp3~ onto a carbon lobe that holds 1, while the
    // carbon has other free one-electron lobes.
    FactStore store = model_of({"N ", "C "});
    PrivateStore moves;
    ASSERT_TRUE(hybridize(store, 1, option("N ", "sp3", 1)));
    ASSERT_TRUE(hybridize(store, 2, option("C ", "sp3", 1)));
    const int16_t n = offer(store, moves, 1, 2, "sp3~", "sp3'", 'D');
    ASSERT_EQ(moves.pending_moves.size(), 4u) << "one per carbon lobe";

    const ChosenBond made = make_chosen_bond(store, moves, n);
    EXPECT_TRUE(made.placed);
    EXPECT_TRUE(moves.pending_moves.empty());
    const std::vector<Chemical> front = store.chemical.all();
    ASSERT_GE(front.size(), 4u);
    EXPECT_EQ(front[0], bonded(2, "C ", "sp3'", "\xE5", 1));
    EXPECT_EQ(front[1], bonded(1, "N ", "sp3~", "\xE5", 2));
    // The carbon's first one-electron lobe (sp3~) was emptied, then its next
    // (sp3^) filled; sp3' was bonded after that.
    EXPECT_EQ(front[2], (Chemical{A{2, Symbol("C "), O{Symbol("sp3^"), 2, Symbol("no"), 0}}}));
    EXPECT_EQ(front[3], (Chemical{A{2, Symbol("C "), O{Symbol("sp3~"), 0, Symbol("no"), 0}}}));
}

TEST(ChosenBond, IonicBondAtTheIonicRadii) {
    FactStore store = model_of({"Na", "Cl"});
    PrivateStore moves;
    ASSERT_TRUE(ionize(store, 1, 1));
    ASSERT_TRUE(ionize(store, 2, -1));
    const ChosenBond made = make_chosen_bond(store, moves, offer(store, moves, 1, 2, "ion", "ion"));
    EXPECT_TRUE(made.placed);
    const std::vector<Chemical> front = store.chemical.all();
    EXPECT_EQ(front[0], bonded(2, "Cl", "ion", "ion", 1));
    EXPECT_EQ(front[1], bonded(1, "Na", "ion", "ion", 2));
    EXPECT_EQ(store.atomlocation.find_first_of_atom(1)->l.radius, 1.0) << "Na+";
    EXPECT_EQ(store.atomlocation.find_first_of_atom(2)->l.radius, 1.81) << "Cl-";
    EXPECT_EQ(at(store, 2), (Point3{3653, 0, 0})) << "(1 + 1.81) * 1300 along +X";
}

TEST(ChosenBond, StopsWhereItFails) {
    // A hydrogen that chose "s" has no radius: the carbon goes to the origin,
    // the hydrogen nowhere, the lobes stay bonded.
    FactStore store = model_of({"C ", "H "});
    PrivateStore moves;
    ASSERT_TRUE(hybridize(store, 1, option("C ", "sp3", 1)));
    EXPECT_FALSE(hybridize(store, 2, option("H ", "s", 1)));
    const ChosenBond made = make_chosen_bond(store, moves, offer(store, moves, 1, 2, "sp3'", "1s"));
    EXPECT_TRUE(made.made);
    EXPECT_FALSE(made.placed);
    EXPECT_EQ(made.line_breaks, 0);
    EXPECT_EQ(store.chemical.first(), bonded(2, "H ", "1s", "\xE5", 1));
    EXPECT_EQ(store.atomlocation.size(), 1u);
    EXPECT_TRUE(store.bondlist.empty());

    // Two unplaced atoms while others are placed: bonded, not placed.
    FactStore apart = model_of({"H ", "H ", "H ", "H "});
    ASSERT_TRUE(make_chosen_bond(apart, moves, offer(apart, moves, 1, 2, "1s", "1s")).placed);
    const ChosenBond loose = make_chosen_bond(apart, moves, offer(apart, moves, 3, 4, "1s", "1s"));
    EXPECT_TRUE(loose.made);
    EXPECT_FALSE(loose.placed);
    EXPECT_EQ(apart.chemical.first(), bonded(4, "H ", "1s", "\xE5", 3));
    EXPECT_EQ(apart.atomlocation.size(), 2u);

    // A number without its candidate: the counter goes, the rest stays.
    FactStore stale = model_of({"H ", "H "});
    const int16_t n = offer(stale, moves, 1, 2, "1s", "1s");
    const std::vector<Chemical> chemical = stale.chemical.all();
    EXPECT_FALSE(make_chosen_bond(stale, moves, static_cast<int16_t>(n + 5)).made);
    EXPECT_TRUE(stale.number.empty());
    EXPECT_EQ(stale.bondlist.size(), 1u);
    EXPECT_EQ(stale.chemical.all(), chemical);
}

TEST(ChosenBond, ClearingTheCandidatesRemovesEveryCounterCandidateAndMove) {
    FactStore store = model_of({"N ", "C "});
    PrivateStore moves;
    ASSERT_TRUE(hybridize(store, 1, option("N ", "sp3", 1)));
    ASSERT_TRUE(hybridize(store, 2, option("C ", "sp3", 1)));
    offer(store, moves, 1, 2, "sp3~", "sp3'", 'D');
    store.number.prepend(Number{9});
    const std::vector<Chemical> chemical = store.chemical.all();
    clear_bond_candidates(store, moves);
    EXPECT_TRUE(store.number.empty());
    EXPECT_TRUE(store.bondlist.empty());
    EXPECT_TRUE(moves.pending_moves.empty());
    EXPECT_EQ(store.chemical.all(), chemical);
}

}  // namespace
}  // namespace orbi
