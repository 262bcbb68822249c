// The element shell table: its shape, the exact-symbol lookup and the shell
// patterns that look like mistakes but are data.
#include "chemistry/element_shells.h"

#include <gtest/gtest.h>

#include <cctype>
#include <set>
#include <string>

#include "chemistry/orbital_names.h"

namespace orbi {
namespace {

// Wraps the text in double quotes so that a trailing blank, as in "H ", shows in failure messages.
std::string quoted(std::string_view s) {
    return "\"" + std::string(s) + "\"";
}

// Index of an element in table order; fails the test when it is missing.
std::size_t index_of(std::string_view symbol) {
    auto table = element_shell_table();
    for (std::size_t i = 0; i < table.size(); ++i)
        if (table[i].symbol == symbol) return i;
    // Returning table.size() on a miss gives callers an index past the end, which their `<
    // table.size()` and ASSERT_LT checks stop at instead of reading a row.
    ADD_FAILURE() << "no row for " << quoted(symbol);
    return table.size();
}

// Symbols are two characters, with one-letter symbols padded by a blank, so the first row is "H "
// and not "H".
TEST(ElementShells, OneWellFormedRowPerElementHydrogenToAmericium) {
    auto table = element_shell_table();
    // Asserted rather than expected, so that front() and back() below are never called on a short
    // or empty table.
    ASSERT_EQ(table.size(), 95u);
    EXPECT_EQ(table.front().symbol, "H ");
    EXPECT_EQ(table.back().symbol, "Am");

    std::set<std::string_view> seen;
    const std::set<std::string_view> s_shells{"1s", "2s", "3s", "4s", "5s", "6s", "7s"};
    const std::set<std::string_view> d_shells{"3d", "4d", "5d", "6d"};
    for (const ElementShellRow& r : table) {
        const std::string what = "row " + quoted(r.symbol);
        // set::insert answers false in .second when the symbol is already there, which flags a
        // repeated row.
        EXPECT_TRUE(seen.insert(r.symbol).second) << what << " appears twice";
        // Asserted, because the next lines index symbol[1] and would read out of range on a
        // one-character symbol.
        ASSERT_EQ(r.symbol.size(), 2u) << what;
        // The cast to unsigned char keeps isupper away from negative char values, which it does
        // not accept.
        EXPECT_TRUE(std::isupper(static_cast<unsigned char>(r.symbol[0]))) << what;
        // "H " and "Cl" pass, while "CL" and "H1" fail.
        EXPECT_TRUE(r.symbol[1] == ' ' || std::islower(static_cast<unsigned char>(r.symbol[1]))) << what;
        EXPECT_TRUE(s_shells.count(r.s_shell)) << what << " s shell " << r.s_shell;
        EXPECT_TRUE(is_p_shell(r.p_shell)) << what << " p shell " << r.p_shell;
        EXPECT_TRUE(d_shells.count(r.d_shell)) << what << " d shell " << r.d_shell;
        EXPECT_TRUE(r.s_electrons >= 0 && r.s_electrons <= 2) << what;
        // Each entry is one orbital of the shell, so no entry may hold more than two electrons.
        for (int16_t e : r.p_electrons) EXPECT_TRUE(e >= 0 && e <= 2) << what << " p electrons";
        for (int16_t e : r.d_electrons) EXPECT_TRUE(e >= 0 && e <= 2) << what << " d electrons";
        // Each byte keeps its colour in the low four bits only: 0x0A03 passes, while 0x1003 leaves
        // 0x1000 after the mask and fails.
        EXPECT_EQ(r.colour & ~0x0F0F, 0) << what << ": both colours are 0..15";
    }
}

TEST(ElementShells, LookupIsExactAndCaseSensitive) {
    struct Case {
        const char* what;
        std::string_view symbol;
        bool found;
    };
    const Case cases[] = {
        {"one-letter symbol with its blank", "H ", true},
        {"two-letter symbol", "Cl", true},
        {"last element", "Am", true},
        {"one-letter symbol without its blank", "H", false},
        {"lower-case form", "cl", false},
        {"upper-case form", "CL", false},
        {"blank in front", " H", false},
        {"element after americium", "Cm", false},
        {"last element of the periodic table", "Lw", false},
        {"three characters", "He ", false},
        {"empty text", "", false},
    };
    // Symbols must match byte for byte, including the blank and the case.
    for (const Case& c : cases) {
        auto row = element_shells(c.symbol);
        EXPECT_EQ(row.has_value(), c.found) << c.what << " " << quoted(c.symbol);
        // Requires both, so a lookup that finds a row the case did not expect is reported once on
        // the line above and is never dereferenced for a second check.
        if (row && c.found) {
            EXPECT_EQ(row->symbol, c.symbol) << c.what;
        }
    }
    // Symbols were shown unique above, so a matching colour confirms that each symbol finds its
    // own row rather than some other one.
    for (const ElementShellRow& r : element_shell_table()) {
        auto row = element_shells(r.symbol);
        ASSERT_TRUE(row) << quoted(r.symbol);
        EXPECT_EQ(row->colour, r.colour) << quoted(r.symbol) << " finds its own row";
    }
}

TEST(ElementShells, PalladiumAloneInItsPeriodUsesTheFourthShell) {
    auto pd = element_shells("Pd");
    ASSERT_TRUE(pd);
    EXPECT_EQ(pd->s_shell, "4s");
    EXPECT_EQ(pd->s_electrons, 2);
    auto table = element_shell_table();
    // The `i < table.size()` bound stops the loop when index_of has already failed for Xe.
    for (std::size_t i = index_of("Rb"); i <= index_of("Xe") && i < table.size(); ++i)
        if (table[i].symbol != "Pd") {
            EXPECT_EQ(table[i].s_shell, "5s") << quoted(table[i].symbol);
        }
}

TEST(ElementShells, TransitionRowsKeepOrDropTheOuterPShell) {
    struct Case {
        const char* first;
        const char* last;
        std::string_view p_shell;
        int16_t p_electrons;  // the same in x, y and z
    };
    const Case cases[] = {
        {"K ", "V ", "3p", 2}, {"Cr", "Zn", "4p", 0}, {"Rb", "Ru", "4p", 2},
        {"Rh", "Cd", "5p", 0}, {"Cs", "W ", "5p", 2}, {"Re", "Hg", "6p", 0},
    };
    auto table = element_shell_table();
    for (const Case& c : cases) {
        // If either symbol is missing, index_of gives table.size(), and the asserts below end the
        // test before the loop indexes with it.
        const std::size_t first = index_of(c.first), last = index_of(c.last);
        ASSERT_LT(first, last) << c.first << " to " << c.last;
        ASSERT_LT(last, table.size());
        for (std::size_t i = first; i <= last; ++i) {
            const ElementShellRow& r = table[i];
            EXPECT_EQ(r.p_shell, c.p_shell) << quoted(r.symbol) << " in " << c.first << " to " << c.last;
            // Each p record holds three counts, one each for x, y and z, and every one must equal
            // the single value in the case.
            for (int16_t e : r.p_electrons) EXPECT_EQ(e, c.p_electrons) << quoted(r.symbol);
        }
    }
}

TEST(ElementShells, LanthanidesButGadoliniumHaveEmptyFifthDShell) {
    auto table = element_shell_table();
    const std::size_t first = index_of("Ce"), last = index_of("Yb");
    // If Ce were missing, first would equal table.size(), which is above last, so the loop would
    // not run.
    ASSERT_LT(last, table.size());
    for (std::size_t i = first; i <= last; ++i) {
        const ElementShellRow& r = table[i];
        EXPECT_EQ(r.d_shell, "5d") << quoted(r.symbol);
        // Gadolinium expects one electron in the first 5d orbital; every other row expects five
        // zeros, since `std::array<int16_t, 5>{}` value-initializes.
        const std::array<int16_t, 5> expected =
            r.symbol == "Gd" ? std::array<int16_t, 5>{1, 0, 0, 0, 0} : std::array<int16_t, 5>{};
        EXPECT_EQ(r.d_electrons, expected) << quoted(r.symbol);
    }
}

}  // namespace
}  // namespace orbi
