/*
 * Keeps the electron-count table of allowed bond types and answers a query by scanning it for a
 * row with the same counts.
 */
#include "chemistry/bond_electron_rule.h"

namespace orbi {
namespace {

// clang-format off
constexpr BondElectronRuleRow k_rows[] = {
    {2, 1, 'A'},
    {1, 2, 'A'},
    {2, 2, 'A'},
    {2, 0, 'D'},
    {0, 2, 'D'},
    {1, 1, std::nullopt},
};
// clang-format on

}  // namespace

std::span<const BondElectronRuleRow> bond_electron_rule_table() {
    return k_rows;
}

bool bond_electron_rule(int16_t first, int16_t second, const KeyValue& bond_type) {
    for (const BondElectronRuleRow& r : k_rows) {
        if (r.first != first || r.second != second) continue;
        // An empty letter accepts any key: (1, 1) bonds under 'S', while (2, 0) needs 'D'.
        if (!r.letter || bond_type.is_char(*r.letter)) return true;
    }
    return false;
}

}  // namespace orbi
