// Which bond types two lobes may form by their electrons.
#include "chemistry/bond_electron_rule.h"

#include <gtest/gtest.h>

namespace orbi {
namespace {

// What the electrons of two lobes allow, by counting them: one each is a
// shared pair and may be any bond; a full lobe facing an empty one is a
// dative bond only; three or four electrons put one or two into the
// antibonding orbital, an anti bond only; fewer than two, or more than two in
// one lobe, bond not at all.
TEST(BondElectronRule, TheElectronCountDecides) {
    const char types[] = {'A', 'D', 'S', ' '};
    for (int16_t first = 0; first <= 3; ++first) {
        for (int16_t second = 0; second <= 3; ++second) {
            const int total = first + second;
            const bool one_each = first == 1 && second == 1;
            const bool full_and_empty = (first == 2 && second == 0) || (first == 0 && second == 2);
            const bool antibonding = first <= 2 && second <= 2 && total >= 3;
            for (char t : types) {
                const KeyValue type = t == ' ' ? KeyValue::of(KeyTag::space) : KeyValue::character(t);
                const bool want = one_each || (full_and_empty && t == 'D') || (antibonding && t == 'A');
                EXPECT_EQ(bond_electron_rule(first, second, type), want)
                    << first << " and " << second << " electrons, bond type '" << t << "'";
            }
        }
    }
}

TEST(BondElectronRule, ElectronsAndBondType) {
    const KeyValue anti = KeyValue::character('A');
    const KeyValue dative = KeyValue::character('D');
    const KeyValue shared = KeyValue::character('S');
    const KeyValue space = KeyValue::of(KeyTag::space);
    struct Case {
        const char* what;
        int16_t first, second;
        KeyValue type;
        bool allowed;
    };
    const Case cases[] = {
        {"one and one, anti", 1, 1, anti, true},
        {"one and one, dative", 1, 1, dative, true},
        {"one and one, shared", 1, 1, shared, true},
        {"one and one, a space", 1, 1, space, true},
        {"one and one, lower-case a", 1, 1, KeyValue::character('a'), true},
        {"two and none, dative", 2, 0, dative, true},
        {"none and two, dative", 0, 2, dative, true},
        {"two and none, anti", 2, 0, anti, false},
        {"two and none, shared", 2, 0, shared, false},
        {"two and one, anti", 2, 1, anti, true},
        {"one and two, anti", 1, 2, anti, true},
        {"two and two, anti", 2, 2, anti, true},
        {"two and one, dative", 2, 1, dative, false},
        {"two and two, shared", 2, 2, shared, false},
        {"two and one, lower-case a", 2, 1, KeyValue::character('a'), false},
        {"none and one, dative", 0, 1, dative, false},
        {"none and none, shared", 0, 0, shared, false},
        {"one and none, anti", 1, 0, anti, false},
        {"three and one, anti", 3, 1, anti, false},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(bond_electron_rule(c.first, c.second, c.type), c.allowed) << c.what;
    }
}

}  // namespace
}  // namespace orbi
