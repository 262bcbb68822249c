// Which bond types two lobes may form by their electrons.
#include "chemistry/bond_electron_rule.h"

#include <gtest/gtest.h>

namespace orbi {
namespace {

TEST(BondElectronRule, TableRowsInOrder) {
    struct Row {
        int16_t first, second;
        std::optional<uint8_t> letter;
    };
    const Row expected[] = {{2, 1, 'A'}, {1, 2, 'A'}, {2, 2, 'A'}, {2, 0, 'D'}, {0, 2, 'D'}, {1, 1, {}}};
    auto table = bond_electron_rule_table();
    ASSERT_EQ(table.size(), std::size(expected));
    for (std::size_t i = 0; i < table.size(); ++i) {
        EXPECT_EQ(table[i].first, expected[i].first) << "row " << i;
        EXPECT_EQ(table[i].second, expected[i].second) << "row " << i;
        EXPECT_EQ(table[i].letter, expected[i].letter) << "row " << i;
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
    for (const Case& c : cases) EXPECT_EQ(bond_electron_rule(c.first, c.second, c.type), c.allowed) << c.what;
}

}  // namespace
}  // namespace orbi
