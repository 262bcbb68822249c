/*
 * Checks that typical_ionic_distance returns the sum of a cation's and an anion's radii, in either
 * order and with padded symbols. It must give nothing when either symbol lacks a radius at its
 * given charge, or when the two charges are not of opposite sign.
 */
#include "chemistry/typical_ionic_distances.h"

#include <gtest/gtest.h>

namespace orbi::host {
namespace {

TEST(TypicalIonicDistances, SumOfTheTwoIonsRadii) {
    struct Case {
        const char* a;
        int charge_a;
        const char* b;
        int charge_b;
        std::optional<double> want;
        const char* why;
    };
    // Wanted values are written as sums, for example 1.02 for Na+ plus 1.81 for Cl-, so each row
    // shows both radii.
    const Case cases[] = {
        {"Na", 1, "Cl", -1, 1.02 + 1.81, "rock salt"},
        {"Cl ", -1, "Na", 1, 1.02 + 1.81, "either order, blanks as the builder pads symbols"},
        {"Mg", 2, "O ", -2, 0.72 + 1.40, "magnesium oxide"},
        {"K ", 1, "Br", -1, 1.38 + 1.96, "two one-letter and two-letter symbols"},
        {"Al", 3, "F ", -1, 0.535 + 1.33, "a radius of three decimals"},
        {"Na", 2, "Cl", -1, std::nullopt, "sodium forms no 2+ ion in the table"},
        {"Na", 1, "K ", 1, std::nullopt, "two cations are no salt"},
        {"Cl", -1, "Br", -1, std::nullopt, "two anions are no salt"},
        {"Na", 0, "Cl", -1, std::nullopt, "an atom with no charge"},
        {"Fe", 2, "Cl", -1, std::nullopt, "iron's radius depends on its spin: left out"},
        {"Cl", 7, "O ", -2, std::nullopt, "Cl7+ has no six-coordinate radius here"},
        {"na", 1, "cl", -1, std::nullopt, "symbols are the builder's capitals"},
    };
    for (const Case& c : cases) {
        const std::optional<double> got = typical_ionic_distance(c.a, c.charge_a, c.b, c.charge_b);
        // ASSERT_EQ ends the whole test at the first presence mismatch, so *got and *c.want are
        // only read when both hold a value.
        ASSERT_EQ(got.has_value(), c.want.has_value()) << c.why;
        if (got) {
            // EXPECT_DOUBLE_EQ tolerates a few units of rounding, since 0.535 + 1.33 summed in
            // another order need not give the identical double.
            EXPECT_DOUBLE_EQ(*got, *c.want) << c.why;
        }
    }
}

}  // namespace
}  // namespace orbi::host
