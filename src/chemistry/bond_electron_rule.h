#pragma once
// Which bond types two lobes may form, judged by the electrons they hold: one
// electron each bonds as any type, two against none only as a Dative Bond,
// two against one or two only as an Anti-Bond; anything else never bonds.
#include <cstdint>
#include <optional>
#include <span>

#include "common/key_value.h"

namespace orbi {

struct BondElectronRuleRow {
    int16_t first;                  // electrons of the first atom's lobe
    int16_t second;                 // electrons of the second atom's lobe
    std::optional<uint8_t> letter;  // bond type letter ('A', 'D'); empty: any type
};

// The 6 rows in the order they are tried.
std::span<const BondElectronRuleRow> bond_electron_rule_table();

// True when a row matches. `bond_type` is the key that ended the Bond Type
// menu: 'A' Anti-Bond, 'D' Dative Bond; 'S' (Shared Bond), a space or any
// other key only satisfies the row that accepts every type.
bool bond_electron_rule(int16_t first, int16_t second, const KeyValue& bond_type);

}  // namespace orbi
