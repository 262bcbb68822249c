#pragma once
// Models for the hybridization tests: atoms made as the Atom command makes
// them, and expected `chemical` lists written one record per line.
#include <gtest/gtest.h>

#include <cstdint>
#include <string_view>
#include <vector>

#include "chemistry/atom_orbitals.h"
#include "chemistry/element_shells.h"
#include "chemistry/lobe_angles.h"
#include "store/fact_store.h"
#include "store/store_printers.h"

namespace orbi::testing {

// Atoms 1, 2, ... of the given elements, each with its nine orbitals
// appended in the order the Atom command appends them.
inline FactStore model_of(const std::vector<std::string_view>& elements) {
    FactStore store;
    for (std::size_t i = 0; i < elements.size(); ++i) {
        const auto row = element_shells(elements[i]);
        EXPECT_TRUE(row) << "no element row for \"" << elements[i] << "\"";
        if (row) append_atom_orbitals(store, static_cast<int16_t>(i + 1), *row);
    }
    return store;
}

// One expected record; its element is that of its atom in the model.
struct Rec {
    int16_t atom;
    std::string_view name;
    int16_t electrons;
    std::string_view state = "no";
    int16_t partner = 0;
};

inline std::vector<Chemical> records(const std::vector<std::string_view>& elements,
                                     const std::vector<Rec>& recs) {
    std::vector<Chemical> out;
    for (const Rec& r : recs) {
        const auto at = static_cast<std::size_t>(r.atom - 1);
        const std::string_view element = at < elements.size() ? elements[at] : "??";
        out.push_back(
            Chemical{A{r.atom, Symbol(element), O{Symbol(r.name), r.electrons, Symbol(r.state), r.partner}}});
    }
    return out;
}

// What a Bond command leaves on one of the lobes it joins: the lobe taken
// out and put back in front, bonded (sigma unless told) to `partner`,
// electrons kept.
inline void bond_lobe(FactStore& store, int16_t atom, std::string_view name, int16_t partner,
                      std::string_view state = k_sigma_kind) {
    const auto lobe =
        store.chemical.find_first_of_atom(atom, [&](const Chemical& c) { return c.a.lobe.lobe == name; });
    ASSERT_TRUE(lobe) << "atom " << atom << " has no \"" << name << "\"";
    store.chemical.remove_matching_of_atom(atom, [&](const Chemical& c) { return c == *lobe; });
    Chemical bonded = *lobe;
    bonded.a.lobe.bond_state = Symbol(state);
    bonded.a.lobe.partner = partner;
    store.chemical.prepend(bonded);
}

}  // namespace orbi::testing
