// The ion table: counts, grouping, and the rows the Ioniz command lists.
#include "chemistry/ion_data.h"

#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include "chemistry/element_shells.h"

namespace orbi {
namespace {

std::string quoted(std::string_view s) {
    return "\"" + std::string(s) + "\"";
}

TEST(IonData, RowsOfAnElementAreOneRunAndEveryElementHasAShellRow) {
    auto table = ion_table();
    ASSERT_EQ(table.size(), 105u);
    std::set<std::string_view> finished;
    for (std::size_t i = 0; i < table.size(); ++i) {
        const IonRow& r = table[i];
        EXPECT_TRUE(element_shells(r.symbol)) << quoted(r.symbol) << " has no element shell row";
        EXPECT_FALSE(finished.count(r.symbol)) << quoted(r.symbol) << " rows are split at row " << i;
        if (i + 1 < table.size() && table[i + 1].symbol != r.symbol) finished.insert(r.symbol);
        EXPECT_NE(r.charge, 0) << quoted(r.symbol) << " row " << i;
        EXPECT_GT(r.radius, 0) << quoted(r.symbol) << " row " << i;
    }
    finished.insert(table.back().symbol);
    EXPECT_EQ(finished.size(), 65u) << "elements with ion rows";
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
    EXPECT_EQ(s[0].radius, 1.855) << "sulphur -2";
    EXPECT_EQ(s[1].radius, 0.29) << "sulphur +6";
}

}  // namespace
}  // namespace orbi
