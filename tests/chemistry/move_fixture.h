#pragma once
// Small models for the Move operations, built fact by fact: lobes with
// partner numbers, positions, valencelist facts and the atom count.
#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "chemistry/lobe_angles.h"
#include "store/fact_store.h"
#include "store/store_printers.h"

namespace orbi::testing {

// A lobe of `atom`: sigma-bonded to `partner`, or free ("no", 0) when the
// partner is 0.
inline Chemical lobe(int16_t atom, std::string_view element, std::string_view name, int16_t electrons,
                     int16_t partner = 0) {
    const std::string_view state = partner == 0 ? std::string_view("no") : k_sigma_kind;
    return Chemical{A{atom, Symbol(element), O{Symbol(name), electrons, Symbol(state), partner}}};
}

// A placed atom; radius, angles and colour are fixed values that a change of
// position or number must carry along.
inline AtomLocation located(int16_t atom, int16_t x, int16_t y, int16_t z, int16_t colour = 0x0C07) {
    return AtomLocation{atom, L{x, y, z, 0.77, 1.5, 2.5, 3.5, colour}, 1};
}

struct Model {
    int16_t count = 1;  // atom_count
    std::vector<Chemical> chemical;
    std::vector<AtomLocation> locations;
    std::vector<ValenceList> valences;
};

// The start facts, then the model's facts appended in the order given.
inline FactStore store_of(const Model& m) {
    FactStore store;
    store.put_start_facts();
    store.set_atom_count(m.count);
    for (const Chemical& c : m.chemical) store.chemical.append(c);
    for (const AtomLocation& a : m.locations) store.atomlocation.append(a);
    for (const ValenceList& v : m.valences) store.valencelist.append(v);
    return store;
}

// One sigma lobe on each atom of every pair, named after its partner so that
// an atom's lobes differ; all atoms carbon.
inline std::vector<Chemical> bonded(const std::vector<std::pair<int16_t, int16_t>>& pairs) {
    std::vector<Chemical> out;
    for (const auto& [a, b] : pairs) {
        out.push_back(lobe(a, "C ", "to" + std::to_string(b), 1, b));
        out.push_back(lobe(b, "C ", "to" + std::to_string(a), 1, a));
    }
    return out;
}

}  // namespace orbi::testing
