// The start row of the Bond Selection menu, chosen from the rows' texts.
#include "chemistry/default_bond_row.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace orbi {
namespace {

// A candidate line as the dialog writes it: column 14 is the last digit of
// the first atom number.
std::string line(int n, const std::string& from_column_12) {
    // The number fills four columns, right-aligned, and the fixed text after it is eight bytes, so
    // from_column_12 begins at index 12 and its third character lands on column 14.
    std::string v = std::to_string(n);
    return std::string(4 - v.size(), ' ') + v + " \xE5 bond " + from_column_12;
}

// The cases show the order of preference: a ring template starting at column 14, then a grave
// accent paired with an apostrophe in either order, then a circumflex before an apostrophe, and
// otherwise row 0.
TEST(DefaultBondRow, RingTemplatesThenLobePairsThenRowZero) {
    struct Case {
        const char* what;
        std::vector<std::string> rows;
        int row;
    };
    const std::string plain = line(1, "  1(1s1) and   2(1s1)");
    const Case cases[] = {
        {"a ring bond wins over earlier rows with lobe marks",
         {line(1, "  1(sp3`1) and   2(sp3'1)"), line(2, "  1(sp3^1) and   2(sp3^1)"),
          line(3, "  1(sp3^1) and   2(sp3'1)")},
         2},
        {"the 25-character templates of atoms 1 and 9", {plain, line(2, "  9(sp2_5`1) and   1(sp2^1)")}, 1},
        {"a template must start at column 14: the grave pair of row 0 is taken instead",
         {line(1, "  1(sp3`1) and   2(sp3'1)"), line(2, " 1(sp3^1) and   2(sp3'1) ")},
         0},
        {"the whole template must be there",
         {line(1, "  1(sp3`1) and   2(sp3'1)"), line(2, "  6(sp3`1) and   1(sp3~")},
         0},
        {"a grave accent with an apostrophe after it",
         {plain, line(2, "  1(sp3^1) and   2(sp3^1)"), line(3, "  1(sp3`1) and   2(sp3'1)")},
         2},
        {"an apostrophe with a grave accent after it", {plain, line(2, "  4(sp2'1) and   5(sp2`1)")}, 1},
        {"a circumflex with an apostrophe after it, when no grave pair is offered",
         {plain, line(2, "  4(sp2'1) and   5(sp2^1)"), line(3, "  4(sp2^1) and   5(sp2'1)")},
         2},
        {"only the first 40 characters count",
         {plain, std::string(38, ' ') + "`x'", std::string(39, ' ') + "^'"},
         0},
        {"marks at columns 38 and 39 are within the first 40", {plain, std::string(38, ' ') + "'`"}, 1},
        {"nothing marked: row 0", {plain, plain}, 0},
        {"no rows at all: row 0", {}, 0},
    };
    // In the 40-character case each apostrophe sits at index 40, after 38 or 39 blanks and one or
    // two other characters, so neither row counts.
    for (const Case& c : cases) EXPECT_EQ(default_bond_row(c.rows), c.row) << c.what;
}

TEST(DefaultBondRow, OnlyRowsZeroToSeventeen) {
    // Nineteen plain rows; the template put on row 18 lies beyond the rows read, which stop at 17.
    std::vector<std::string> rows(19, line(1, "  1(1s1) and   2(1s1)"));
    rows[18] = line(19, "  1(sp3^1) and   2(sp3'1)");
    EXPECT_EQ(default_bond_row(rows), 0) << "a template on row 18";
    // Row 17 is still read, so its circumflex pair is chosen.
    rows[17] = line(18, "  7(sp3^1) and   8(sp3'1)");
    EXPECT_EQ(default_bond_row(rows), 17) << "a circumflex pair on row 17";
    // A template on row 16 outranks the circumflex pair on row 17.
    rows[16] = line(17, "  6(sp3`1) and   1(sp3~1)");
    EXPECT_EQ(default_bond_row(rows), 16) << "template 6 on row 16";
}

TEST(DefaultBondRow, EveryTemplateMatchesItsOwnLine) {
    ASSERT_EQ(ring_templates().size(), 8u);
    for (std::string_view t : ring_templates()) {
        std::vector<std::string> rows(5, line(1, "  1(1s1) and   2(1s1)"));
        // The two blanks put each template at column 14 among plain rows, so only its own row can
        // be chosen.
        rows[3] = line(4, "  " + std::string(t));
        EXPECT_EQ(default_bond_row(rows), 3) << t;
    }
}

}  // namespace
}  // namespace orbi
