/*
 * Checks that typical_bond_length finds a length from two element symbols and a bond order. The
 * symbols may come in either order and may carry the builder's trailing blanks. An absent entry
 * comes back as std::nullopt: a missing order, an ionic pair, lower-case or empty symbols. A
 * second test passes a BondKind, which takes precedence over the order given.
 */
#include "chemistry/typical_bond_lengths.h"

#include <gtest/gtest.h>

namespace orbi::host {
namespace {

TEST(TypicalBondLengths, ByPairInEitherOrderAndByOrder) {
    // Each row carries its own reason, streamed into the failure message so that a failing row
    // names itself.
    struct Case {
        const char *a, *b;
        int order;
        std::optional<double> want;
        const char* why;
    };
    // Both "Cl" before "C" and "Br" before "C" appear, so a two-letter symbol is matched on either
    // side whatever its sort order.
    const Case cases[] = {
        {"C", "H", 1, 1.09, "the teacher's example"},
        {"H ", "C ", 1, 1.09, "either order, blanks as the builder pads symbols"},
        {"C", "C", 1, 1.54, "single"},
        {"C", "C", 2, 1.34, "double"},
        {"C", "C", 3, 1.20, "triple"},
        {"C", "C", 4, std::nullopt, "no quadruple bond"},
        {"Cl", "C", 1, 1.77, "two-letter symbol first"},
        {"C", "Cl", 1, 1.77, "two-letter symbol second"},
        {"Br", "C", 1, 1.94, "two-letter symbol sorting before C"},
        {"O", "H", 1, 0.96, "O-H"},
        {"N", "N", 3, 1.10, "nitrogen molecule"},
        {"C", "O", 2, 1.23, "carbonyl"},
        {"C", "N", 2, 1.28, "imine"},
        {"O", "S", 2, 1.44, "S=O, the symbols sorted"},
        {"P", "O", 2, 1.45, "P=O"},
        {"B", "F", 1, 1.31, "B-F"},
        {"C", "P", 2, std::nullopt, "left out rather than guessed"},
        {"Na", "Cl", 1, std::nullopt, "an ionic pair has no covalent length"},
        {"c", "h", 1, std::nullopt, "symbols are the builder's capitals"},
        {"", "H", 1, std::nullopt, "no element"},
    };
    // EXPECT_EQ on std::optional<double> compares with ==, so the table must hold exactly these
    // double literals, and a missing entry matches only std::nullopt.
    for (const Case& c : cases) EXPECT_EQ(typical_bond_length(c.a, c.b, c.order), c.want) << c.why;
}

// A named bond has its group's length whatever order its Kekule record
// gives it; a kind the table lacks for the pair falls back to the plain
// length.
TEST(TypicalBondLengths, ByTheBondAChemistNames) {
    struct Case {
        const char *a, *b;
        int order;
        BondKind kind;
        std::optional<double> want;
    };
    // C-C aromatic gives 1.39 for Kekule order 1 and for order 2 alike. C-O tagged amide expects
    // 1.43 rather than the 1.34 ester length, so it exercises the fallback.
    const Case cases[] = {
        {"C", "C", 1, BondKind::aromatic, 1.39}, {"C", "C", 2, BondKind::aromatic, 1.39},
        {"N", "C", 2, BondKind::aromatic, 1.34}, {"C", "N", 1, BondKind::amide, 1.33},
        {"O", "C", 2, BondKind::carboxylate, 1.26}, {"C", "O", 1, BondKind::ester, 1.34},
        {"C", "C", 1, BondKind::plain, 1.54},    {"C", "O", 1, BondKind::amide, 1.43},
        {"N", "N", 2, BondKind::aromatic, 1.25},
    };
    // These rows have no reason string, so the message names the pair and the kind's name instead.
    for (const Case& c : cases)
        EXPECT_EQ(typical_bond_length(c.a, c.b, c.order, c.kind), c.want)
            << c.a << "-" << c.b << " " << bond_kind_name(c.kind);
}

}  // namespace
}  // namespace orbi::host
