/*
 * Checks the fact store and the private store against the rules that must hold between commands,
 * and returns one sentence for each broken rule. The chemical facts are walked first to gather the
 * atoms that have orbitals and the bonded pairs. The location, valence and partner checks then
 * test against those sets.
 */
#include "store/store_invariants.h"

#include <set>
#include <string>

namespace orbi {

std::vector<std::string> store_problems(const FactStore& store, const PrivateStore& priv) {
    std::vector<std::string> out;
    // A kind is reported only when its count is not one, so both a missing fact and a duplicate
    // produce a sentence.
    auto one = [&](const char* kind, std::size_t count) {
        if (count != 1) out.push_back(std::string(kind) + ": " + std::to_string(count) + " facts, not one");
    };
    one("chemical_name", store.chemical_name.size());
    one("commandactive", store.commandactive.size());
    one("viewshown", store.viewshown.size());
    one("grid", store.grid.size());
    one("atom_count", store.atom_count.size());
    // Without an atom_count fact the count falls back to 1, so the range 1 .. 0 is empty and every
    // atom number is reported.
    const int count = store.current_atom_count().value_or(1);

    auto in_range = [&](const char* kind, int16_t atom) {
        // With a count of 5, atoms 1 to 4 pass, and atom 5 produces "outside 1 .. 4".
        if (atom < 1 || atom >= count)
            out.push_back(std::string(kind) + " of atom " + std::to_string(atom) + " outside 1 .. " +
                          std::to_string(count - 1));
    };
    std::set<int16_t> with_orbitals;
    // This is a set, so a pair repeated over several lobes is checked and reported once.
    std::set<std::pair<int16_t, int16_t>> bonded;  // (atom, partner)
    store.chemical.for_each([&](const Chemical& c) {
        in_range("chemical", c.a.atom);
        with_orbitals.insert(c.a.atom);
        if (c.a.lobe.partner != 0) bonded.insert({c.a.atom, c.a.lobe.partner});
    });
    std::set<int16_t> placed;
    store.atomlocation.for_each([&](const AtomLocation& l) {
        in_range("atomlocation", l.atom);
        if (!placed.insert(l.atom).second) out.push_back("atom " + std::to_string(l.atom) + " placed twice");
    });
    for (int16_t atom : placed)
        if (!with_orbitals.count(atom))
            out.push_back("atom " + std::to_string(atom) + " placed without orbitals");
    store.valencelist.for_each([&](const ValenceList& v) { in_range("valencelist", v.atom); });

    for (const auto& [atom, partner] : bonded) {
        if (!with_orbitals.count(partner))
            out.push_back("atom " + std::to_string(atom) + " bonded to atom " + std::to_string(partner) +
                          ", which has no orbitals");
    }
    if (!store.number.empty()) out.push_back("a number fact is left over");
    if (!store.bondlist.empty()) out.push_back("bondlist facts are left over");
    if (!priv.pending_moves.empty()) out.push_back("pending electron moves are left over");
    return out;
}

}  // namespace orbi
