// The ion table: grouping, what its rows say about the ions (textbook radii,
// charge and size), and the rows the Ioniz command lists.
#include "chemistry/ion_data.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "chemistry/element_shells.h"

namespace orbi {
namespace {

// Checks the ion table as a whole and through ion_data lookups. Each element's rows form one
// unbroken run, and every row names an element that has a shell row, with a nonzero charge and a
// positive radius. Known ions match textbook radii, and radii order by charge sign and down a
// group. A fixed set of shell-table elements has no rows, and a lookup returns an element's
// charges in table order. quoted wraps a symbol in double quotes so the trailing blank of symbols
// such as "K " shows in failure messages.
std::string quoted(std::string_view s) {
    return "\"" + std::string(s) + "\"";
}

TEST(IonData, RowsOfAnElementAreOneRunAndEveryElementHasAShellRow) {
    auto table = ion_table();
    ASSERT_FALSE(table.empty());
    std::set<std::string_view> finished;
    for (std::size_t i = 0; i < table.size(); ++i) {
        const IonRow& r = table[i];
        EXPECT_TRUE(element_shells(r.symbol)) << quoted(r.symbol) << " has no element shell row";
        EXPECT_FALSE(finished.count(r.symbol)) << quoted(r.symbol) << " rows are split at row " << i;
        // An element is marked finished at its last row before a different symbol: rows Na, Na, K
        // mark Na at the second Na, so any later Na row fails the split check on its own pass.
        if (i + 1 < table.size() && table[i + 1].symbol != r.symbol) finished.insert(r.symbol);
        EXPECT_NE(r.charge, 0) << quoted(r.symbol) << " row " << i;
        EXPECT_GT(r.radius, 0) << quoted(r.symbol) << " row " << i;
    }
}

// Ionic radii as the textbooks give them (Pauling's, angstrom), and the
// charges the main groups take: alkali metals +1, alkaline earths +2,
// halogens -1, the oxygen group -2.
TEST(IonData, KnownIonsHaveTheirTextbookRadii) {
    struct Case {
        std::string_view symbol;
        int16_t charge;
        double radius;
    };
    // One-letter symbols carry a trailing blank, as in the table; the lookup test below shows that
    // "H" without the blank finds nothing.
    const Case cases[] = {{"Na", +1, 0.95}, {"K ", +1, 1.33}, {"Cs", +1, 1.69}, {"Mg", +2, 0.65},
                          {"Ca", +2, 0.99}, {"Ba", +2, 1.35}, {"Al", +3, 0.50}, {"O ", -2, 1.40},
                          {"S ", -2, 1.84}, {"F ", -1, 1.36}, {"Cl", -1, 1.81}, {"Br", -1, 1.95},
                          {"I ", -1, 2.16}, {"Fe", +3, 0.64}};
    for (const Case& c : cases) {
        std::optional<double> radius;
        for (const IonRow& r : ion_data(c.symbol))
            if (r.charge == c.charge) radius = r.radius;
        ASSERT_TRUE(radius) << quoted(c.symbol) << " forms no ion of charge " << c.charge;
        // The allowed gap is 0.11 angstrom, so the table's 1.855 for S -2 passes against the
        // textbook 1.84.
        EXPECT_NEAR(*radius, c.radius, 0.11) << quoted(c.symbol) << " " << c.charge;
    }
}

// An element's anions are larger than its cations (electrons added spread
// the shell, electrons taken shrink it), and down a group an ion of the same
// charge grows.
TEST(IonData, RadiiFollowChargeAndPeriod) {
    std::map<std::string_view, double> smallest_anion, largest_cation;
    for (const IonRow& r : ion_table()) {
        // Each element keeps its smallest anion radius and its largest cation radius, so the check
        // below compares the closest pair; oxygen, with rows -1, -2 and +6, compares the smaller
        // of its two anion radii with its +6 radius.
        auto& side = r.charge < 0 ? smallest_anion : largest_cation;
        auto [it, fresh] = side.emplace(r.symbol, r.radius);
        if (!fresh)
            it->second = r.charge < 0 ? std::min(it->second, r.radius) : std::max(it->second, r.radius);
    }
    // Elements that have only anions or only cations are skipped.
    for (const auto& [symbol, anion] : smallest_anion)
        if (largest_cation.count(symbol)) {
            EXPECT_GT(anion, largest_cation[symbol]) << quoted(symbol);
        }

    auto radius = [](std::string_view symbol, int16_t charge) {
        for (const IonRow& r : ion_data(symbol))
            if (r.charge == charge) return r.radius;
        // Gives 0.0 when the element has no ion of that charge.
        return 0.0;
    };
    const std::vector<std::pair<std::vector<std::string_view>, int16_t>> groups = {
        {{"Na", "K ", "Cs"}, +1}, {{"Mg", "Ca", "Sr", "Ba"}, +2}, {{"F ", "Cl", "Br", "I "}, -1}};
    // Neighbours in a group are compared in turn, so Na < K < Cs is checked as Na < K and then K <
    // Cs.
    for (const auto& group : groups)
        for (std::size_t i = 1; i < group.first.size(); ++i)
            EXPECT_LT(radius(group.first[i - 1], group.second), radius(group.first[i], group.second))
                << quoted(group.first[i - 1]) << " and " << quoted(group.first[i]);
}

TEST(IonData, ElementsWithoutRowsAreExactlyThoseListed) {
    const std::set<std::string_view> expected{"He", "Li", "Ne", "Ar", "Kr", "Rb", "Nb", "Xe", "Ce", "Pr",
                                              "Nd", "Pm", "Sm", "Eu", "Gd", "Tb", "Dy", "Ho", "Er", "Tm",
                                              "Yb", "Lu", "Hf", "Ta", "Tl", "Pb", "At", "Rn", "Fr", "Pa"};
    std::set<std::string_view> without;
    for (const ElementShellRow& e : element_shell_table())
        if (ion_data(e.symbol).empty()) without.insert(e.symbol);
    EXPECT_EQ(without, expected);
}

TEST(IonData, LookupGivesTheElementsChargesInTableOrder) {
    struct Case {
        const char* what;
        std::string_view symbol;
        std::vector<int16_t> charges;
    };
    const Case cases[] = {
        {"lithium bonds but forms no ion", "Li", {}},
        {"hydrogen with its blank", "H ", {-1}},
        {"hydrogen without its blank", "H", {}},
        {"oxygen", "O ", {-1, -2, +6}},
        {"selenium lists +6 before +4", "Se", {-1, +6, +4}},
        {"bismuth", "Bi", {-3, +3, +5}},
        {"lower-case chlorine", "cl", {}},
        {"americium, the last row", "Am", {+3, +4}},
    };
    for (const Case& c : cases) {
        std::vector<int16_t> got;
        for (const IonRow& r : ion_data(c.symbol)) got.push_back(r.charge);
        EXPECT_EQ(got, c.charges) << c.what;
    }
    auto s = ion_data("S ");
    ASSERT_EQ(s.size(), 2u);
    // Exact equality: the stored radii themselves are pinned here, unlike the tolerant textbook
    // check above.
    EXPECT_EQ(s[0].radius, 1.855) << "sulphur -2";
    EXPECT_EQ(s[1].radius, 0.29) << "sulphur +6";
}

}  // namespace
}  // namespace orbi
