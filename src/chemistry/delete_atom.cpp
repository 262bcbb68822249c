#include "chemistry/delete_atom.h"

#include <algorithm>
#include <optional>
#include <vector>

namespace orbi {
namespace {

constexpr auto any_fact = [](const auto&) { return true; };

// Takes `lobe` (a copy read out of the list) out and puts `changed` in front.
void replace_lobe_prepend(FactStore& store, const Chemical& lobe, const Chemical& changed) {
    store.remove_chemical(lobe);
    store.chemical.prepend(changed);
}

}  // namespace

bool delete_atom(FactStore& store, int16_t atom) {
    const std::optional<int16_t> count = store.current_atom_count();
    if (!count || atom < 1 || atom >= *count) return false;
    const auto highest = static_cast<int16_t>(*count - 1);

    store.atomlocation.remove_all_of_atom(atom);  // there is at most one
    store.chemical.remove_all_of_atom(atom);

    // Only the lobes that were bonded to the deleted atom come free. Every
    // other bond stays as it was: freeing some lobe bonded to the highest
    // atom as well would leave its partner pointing at a lobe that no longer
    // points back.
    for (const Chemical& lobe :
         store.chemical.all_matching([&](const Chemical& c) { return c.a.lobe.partner == atom; })) {
        Chemical freed = lobe;
        freed.a.lobe.set_free();
        replace_lobe_prepend(store, lobe, freed);
    }

    // Every atom above the deleted one moves down, an atom number without
    // facts included: stopping at such a gap would leave the atoms above it
    // with their old numbers while their partners' lobes (step 4) and the
    // atom count move down, so the highest of them would share its number
    // with the next new atom.
    for (int32_t m = int32_t{atom} + 1; m <= highest; ++m) {
        const auto from = static_cast<int16_t>(m);
        const auto to = static_cast<int16_t>(m - 1);
        while (std::optional<AtomLocation> at = store.atomlocation.find_first_of_atom(from)) {
            store.atomlocation.remove_matching_of_atom(from, any_fact);
            at->atom = to;
            store.atomlocation.prepend(*at);
        }
        while (std::optional<Chemical> lobe = store.chemical.find_first_of_atom(from)) {
            store.chemical.remove_matching_of_atom(from, any_fact);
            lobe->a.atom = to;
            store.chemical.prepend(*lobe);
        }
    }

    // Partner K becomes K - 1 for K rising, each K's lobes taken first in
    // list order. A lobe just given K - 1 is never looked at again, since
    // only higher numbers follow, so each lobe moves once. The moves put
    // lobes at the front with a number already done, which leaves the list
    // order of the lobes still to do unchanged: sorting one snapshot by
    // partner (stably) gives the same sequence as searching the list afresh
    // for every K, without walking the whole list once per atom.
    std::vector<Chemical> bonded_above = store.chemical.all_matching(
        [&](const Chemical& c) { return c.a.lobe.partner > atom && c.a.lobe.partner <= highest; });
    std::stable_sort(bonded_above.begin(), bonded_above.end(), [](const Chemical& a, const Chemical& b) {
        return a.a.lobe.partner < b.a.lobe.partner;
    });
    for (const Chemical& lobe : bonded_above) {
        Chemical shifted = lobe;
        shifted.a.lobe.partner = static_cast<int16_t>(lobe.a.lobe.partner - 1);
        replace_lobe_prepend(store, lobe, shifted);
    }

    store.set_atom_count(highest);

    // The radius rule reads an atom's valencelist facts by atom number, so
    // they go with the atom: all of the deleted atom's go (not just its
    // newest), and those of the atoms that moved down follow them. Rebuilding
    // the list keeps every fact's place relative to the others.
    const std::vector<ValenceList> valences = store.valencelist.all();
    store.valencelist.remove_all();
    for (ValenceList v : valences) {
        if (v.atom == atom) continue;
        if (v.atom > atom && v.atom <= highest) v.atom = static_cast<int16_t>(v.atom - 1);
        store.valencelist.append(v);
    }
    return true;
}

}  // namespace orbi
