// The bonding table: grouping, what its rows say about the elements
// (textbook radii, carbon's orbitals), and the elements whose rows the Hybrd
// command depends on.
#include "chemistry/bond_options.h"

#include <gtest/gtest.h>

#include <cmath>
#include <map>
#include <set>
#include <string>

#include "chemistry/element_shells.h"

namespace orbi {
namespace {

// Wraps a symbol in double quotes so the blank that pads one-letter symbols such as "H " shows up
// in a failure message.
std::string quoted(std::string_view s) {
    return "\"" + std::string(s) + "\"";
}

TEST(BondOptions, RowsOfAnElementAreOneRunAndEveryElementHasAShellRow) {
    auto table = bond_option_table();
    ASSERT_FALSE(table.empty());
    // A symbol enters this set only when the row after it has another symbol, so meeting it again
    // later means its rows are split: for C, C, H, C the C on row 3 fails.
    std::set<std::string_view> finished;  // elements whose run has ended
    for (std::size_t i = 0; i < table.size(); ++i) {
        const BondOptionRow& r = table[i];
        EXPECT_TRUE(element_shells(r.symbol)) << quoted(r.symbol) << " has no element shell row";
        EXPECT_FALSE(finished.count(r.symbol)) << quoted(r.symbol) << " rows are split at row " << i;
        if (i + 1 < table.size() && table[i + 1].symbol != r.symbol) finished.insert(r.symbol);
        EXPECT_TRUE(r.order >= 1 && r.order <= 3) << quoted(r.symbol) << " row " << i;
        EXPECT_GT(r.radius, 0) << quoted(r.symbol) << " row " << i;
    }
}

TEST(BondOptions, ElementsWithoutRowsAreExactlyThoseListed) {
    const std::set<std::string_view> expected{
        "He", "Ne", "Ar", "Sc", "Kr", "Y ", "Tc", "La", "Ce", "Pr", "Nd", "Pm", "Sm", "Eu", "Gd", "Tb",
        "Dy", "Ho", "Er", "Tm", "Yb", "Lu", "Hf", "At", "Rn", "Fr", "Ra", "Ac", "Pa", "Np", "Am"};
    // Every element of the shell table is looked up, and the whole sets are compared, so the check
    // fails both for an element that lost its rows and for one that gained them.
    std::set<std::string_view> without;
    for (const ElementShellRow& e : element_shell_table())
        if (bond_options(e.symbol).empty()) without.insert(e.symbol);
    EXPECT_EQ(without, expected);
}

// Single-bond covalent radii as the textbooks give them (Pauling's,
// angstrom): each element bonds singly at about that radius in some row.
TEST(BondOptions, SingleBondsHaveTheTextbookCovalentRadii) {
    struct Case {
        std::string_view symbol;
        double radius;
    };
    const Case cases[] = {{"H ", 0.37}, {"C ", 0.77}, {"N ", 0.70}, {"Si", 1.17}, {"P ", 1.10},
                          {"S ", 1.04}, {"Cl", 0.99}, {"Br", 1.14}, {"I ", 1.33}};
    for (const Case& c : cases) {
        // Starts far off so that the first single-bond row always replaces it; an element with no
        // order-1 row keeps 1e9 and fails the check below.
        double nearest = 1e9;
        for (const BondOptionRow& r : bond_options(c.symbol))
            if (r.order == 1 && std::abs(r.radius - c.radius) < std::abs(nearest - c.radius))
                nearest = r.radius;
        // Only the closest single-bond row has to match within 0.07: carbon's order-1 radii 0.7,
        // 0.74, 0.772 and 0.691 leave 0.772 against 0.77.
        EXPECT_NEAR(nearest, c.radius, 0.07) << quoted(c.symbol);
    }
}

// Carbon is tetravalent in every row; a hybrid leaves 4 - lobes p orbitals
// for pi bonds, so sp3 bonds singly, sp2 up to doubly and sp up to triply;
// and the more bonds between two atoms, the closer they are.
TEST(BondOptions, CarbonsRowsFollowItsOrbitals) {
    std::map<std::string_view, double> last_radius;  // by hybrid, at the last order seen
    std::map<std::string_view, int> last_order;
    for (const BondOptionRow& r : bond_options("C ")) {
        EXPECT_EQ(r.valence, 4) << r.hybrid;
        // Drops a ring suffix, so "sp2_5" gives "sp2"; with no underscore, find returns npos and
        // substr keeps the whole name.
        const std::string_view base = r.hybrid.substr(0, r.hybrid.find('_'));
        const int lobes = base == "sp3" ? 4 : base == "sp2" ? 3 : base == "sp" ? 2 : 0;
        if (lobes == 0) continue;
        // The allowed orders are up to 1 for sp3, up to 2 for sp2 and up to 3 for sp.
        EXPECT_LE(r.order, 1 + (4 - lobes)) << r.hybrid << " order " << r.order;
        // The maps are keyed by the full hybrid name, so ring variants are tracked apart. A rise
        // in order between successive rows of one hybrid needs a shorter radius, as in sp's 0.691,
        // 0.643 and 0.602.
        if (last_order.count(r.hybrid) && r.order > last_order[r.hybrid]) {
            EXPECT_LT(r.radius, last_radius[r.hybrid]) << r.hybrid << " order " << r.order;
        }
        last_order[r.hybrid] = r.order;
        last_radius[r.hybrid] = r.radius;
    }
    // operator[] yields 0 for a hybrid never seen, so a missing sp or sp2 row fails here; the
    // check also needs each hybrid's highest order to be its last row.
    ASSERT_EQ(last_order["sp"], 3) << "carbon's triple bond is sp";
    ASSERT_EQ(last_order["sp2"], 2) << "carbon's double bond is sp2";
}

TEST(BondOptions, LookupByExactSymbol) {
    struct Case {
        const char* what;
        std::string_view symbol;
        std::size_t rows;
    };
    // Lookup is by exact, case-sensitive symbol, so "H" without its blank and "cl" find nothing.
    const Case cases[] = {
        {"helium has a shell row but no option", "He", 0},
        {"hydrogen with its blank", "H ", 1},
        {"hydrogen without its blank", "H", 0},
        {"lower-case chlorine", "cl", 0},
        {"lithium", "Li", 1},
        {"oxygen", "O ", 7},
        {"phosphorus", "P ", 7},
        {"americium has no option", "Am", 0},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(bond_options(c.symbol).size(), c.rows) << c.what;
    }

    auto li = bond_options("Li");
    ASSERT_EQ(li.size(), 1u);
    EXPECT_EQ(li[0].hybrid, "s");
    EXPECT_EQ(li[0].valence, 1);
    EXPECT_EQ(li[0].order, 1);
    // EXPECT_EQ on doubles compares exactly, so the stored radius must equal the literal 1.34 and
    // not merely be near it.
    EXPECT_EQ(li[0].radius, 1.34);
}

TEST(BondOptions, CarbonOffersItsFourteenOptionsRingVariantsFirst) {
    struct Expected {
        std::string_view hybrid;
        int16_t valence, order;
        double radius;
    };
    const Expected expected[] = {
        {"sp2_3", 4, 1, 0.7}, {"sp2_4", 4, 1, 0.7}, {"sp2_5", 4, 1, 0.7}, {"sp2", 4, 1, 0.74},
        {"sp2", 4, 2, 0.666}, {"sp3_3", 4, 1, 0.7}, {"sp3_4", 4, 1, 0.7}, {"sp3_5", 4, 1, 0.7},
        {"sp3_6", 4, 1, 0.7}, {"sp3", 4, 1, 0.772}, {"sp", 4, 1, 0.691},  {"sp", 4, 2, 0.643},
        {"sp", 4, 3, 0.602},  {"p", 4, 3, 0.6},
    };
    auto c = bond_options("C ");
    // Checked first so that indexing both arrays by i below stays in range; the order of the rows
    // is part of what is checked.
    ASSERT_EQ(c.size(), std::size(expected));
    for (std::size_t i = 0; i < c.size(); ++i) {
        EXPECT_EQ(c[i].hybrid, expected[i].hybrid) << "carbon option " << i;
        EXPECT_EQ(c[i].valence, expected[i].valence) << "carbon option " << i;
        EXPECT_EQ(c[i].order, expected[i].order) << "carbon option " << i;
        EXPECT_EQ(c[i].radius, expected[i].radius) << "carbon option " << i;
    }
}

TEST(BondOptions, OxygenRingAndSpRowsCarryValenceMinusSix) {
    const std::set<std::string_view> minus_six{"sp_5", "sp_6", "sp"};
    for (const BondOptionRow& r : bond_options("O ")) {
        if (minus_six.count(r.hybrid))
            EXPECT_EQ(r.valence, -6) << "oxygen " << quoted(r.hybrid);
        else
            EXPECT_EQ(r.valence, 2) << "oxygen " << quoted(r.hybrid) << " order " << r.order;
    }
    int negative = 0;
    // Counts negative valences over the whole table; 3 equals oxygen's three rows above, so a
    // negative row in any other element fails.
    for (const BondOptionRow& r : bond_option_table()) negative += r.valence < 0;
    EXPECT_EQ(negative, 3) << "only oxygen has negative valences";
}

}  // namespace
}  // namespace orbi
