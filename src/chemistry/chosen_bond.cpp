#include "chemistry/chosen_bond.h"

#include <optional>

#include "chemistry/make_bond.h"
#include "chemistry/place_bonded_atom.h"

namespace orbi {

ChosenBond make_chosen_bond(FactStore& store, PrivateStore& private_store, int16_t n) {
    ChosenBond out;
    if (!store.number.remove_first()) return out;
    const std::optional<BondList> chosen =
        store.bondlist.find_first([&](const BondList& b) { return b.candidate == n; });
    if (!chosen) return out;
    const std::string lobe1(chosen->lobe1.text());
    const std::string lobe2(chosen->lobe2.text());
    const std::string kind(chosen->kind.text());
    move_electron(store, private_store, lobe1, lobe2);
    private_store.pending_moves.remove_all();
    if (!make_bond(store, chosen->atom1, lobe1, chosen->atom2, lobe2, kind)) return out;
    out.made = true;
    store.bondlist.remove_all();

    // No atom placed yet: the first call puts atom1 at the origin and the
    // second places atom2. Only atom1 placed: the first call places atom2.
    // Only atom2 placed: the last call places atom1. Both: nothing moves.
    struct Call {
        int16_t anchor;
        const std::string& anchor_lobe;
        int16_t new_atom;
        const std::string& new_lobe;
    };
    const Call calls[] = {
        {chosen->atom1, lobe1, chosen->atom2, lobe2},
        {chosen->atom1, lobe1, chosen->atom2, lobe2},
        {chosen->atom2, lobe2, chosen->atom1, lobe1},
    };
    for (const Call& c : calls) {
        const Placement p = place_bonded_atom(store, c.anchor, c.anchor_lobe, c.new_atom, c.new_lobe, kind);
        if (p == Placement::failed) return out;
        if (p == Placement::at_lobe) ++out.line_breaks;
    }
    out.placed = true;
    return out;
}

void clear_bond_candidates(FactStore& store, PrivateStore& private_store) {
    store.number.remove_all();
    store.bondlist.remove_all();
    private_store.pending_moves.remove_all();
}

}  // namespace orbi
