#pragma once
// The bonds two atoms can form under a bond type: every pair of their records
// is tried for a sigma, a pi and an ionic bond, and each bond found becomes a
// numbered `bondlist` fact and one line of the Bond Selection window.
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "common/key_value.h"
#include "store/fact_store.h"
#include "store/private_store.h"

namespace orbi {

// The candidate counter: V of the first `number` fact, which is replaced by
// V + 1 (remove-first, prepend); returns V. nullopt, and nothing changed,
// when there is no `number` fact.
std::optional<int16_t> next_candidate_number(FactStore& store);

struct BondCandidates {
    // Some pair of records qualified (both free of a bond state, or both
    // "ion"), whether or not it gave a candidate. When none did, the Bond
    // dialog is abandoned.
    bool any_pair = false;
    // The text of each candidate's line, in listing order, without the line
    // break the dialog writes after each. Sigma and pi are the single bytes
    // 0xE5 and 0xE3, e.g. "   1 \xE5 bond   1(sp3'1) and   2(1s1)".
    std::vector<std::string> lines;
};

// For the bond kinds sigma, pi and ionic in turn, for each record of atom1
// and then each record of atom2 in store order, every qualifying pair is put
// to the candidate rules of that kind, in order:
//   S1 sigma: type 'D', different atoms, electrons 2 and 1, and atom2 has
//      another record named differently in state "no" holding 1: the
//      candidate, then the pending move (atom2, lobe1, lobe2) is prepended;
//      its line ends in " (Move Electron)".
//   S2 sigma: different atoms, neither name has 'd' as its second character
//      when the type is 'D', and bond_electron_rule(electrons, type).
//   P  pi: different atoms, both names start with a p shell ("2p" .. "6p")
//      and go on alike, and bond_electron_rule(electrons, type).
//   I  ionic: both named "ion", charges of opposite sign, different atoms;
//      stored with the lobes and kind "ion".
// Each candidate takes next_candidate_number() and appends bondlist(V,
// atom1, atom2, lobe1, lobe2, kind). The dialog prepends number(1) before
// calling; without a number fact no candidate is stored or listed.
// `type_key` is the key that ended the Bond Type menu: 'A', 'D', 'S' or any
// other key (which bonds only one electron against one).
BondCandidates list_bond_candidates(FactStore& store, PrivateStore& private_store, int16_t atom1,
                                    int16_t atom2, const KeyValue& type_key);

}  // namespace orbi
