#pragma once
// Bonds a model's records have lost: two atoms, each with an electron in no
// bond, placed as close as the bond length rule places bonded atoms, with
// no bond between them (an import that could not record a bond, a bond
// deleted by hand). A force field given such a model optimises another
// molecule: two radicals instead of one bond.
#include <cstdint>
#include <vector>

#include "analysis/atom_electrons.h"
#include "analysis/model_view.h"
#include "store/fact_store.h"

namespace orbi::tool {

// How far past the rule's length two such atoms still count as bonded.
inline constexpr double k_lost_bond_slack = 1.15;

struct LostBond {
    int16_t a = 0, b = 0;  // a < b
    double distance = 0;   // angstroms
};

// Every pair of placed atoms not bonded covalently or ionically, each with
// a lone electron (atom_electrons of m, in its order), at most
// k_lost_bond_slack times the sum of their radii apart (the radii their
// atomlocation facts hold); by (a, b). `m` is model_view(store).
std::vector<LostBond> lost_bonds(const FactStore& store, const ModelView& m,
                                 const std::vector<AtomElectrons>& electrons);

}  // namespace orbi::tool
