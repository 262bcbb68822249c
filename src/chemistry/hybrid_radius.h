#pragma once
// How big an atom is for the lobe it bonds through: the ionic radius of an
// ion, else the covalent radius of the bonding option the atom was
// hybridized with, else a guess from the lobe's name. Bond lengths are the
// sum of the two atoms' radii.
#include <cstdint>
#include <optional>
#include <string_view>

#include "store/fact_store.h"

namespace orbi {

// The first rule that applies gives the radius (angstrom):
// 1. The atom has a record a(atom, element, o("ion", ...)) and a valencelist
//    fact: the first ion row of `element` whose charge is the valence of the
//    atom's first valencelist fact, else the element's first ion row;
//    nullopt when the element has no ion row.
// 2. The atom has a valencelist fact: with (order, valence) of the first
//    one, the first bonding option of `element` with that valence and order
//    whose hybrid name is a prefix of `lobe`; nullopt when there is none.
// 3. The first bonding option of `element` whose hybrid name is a prefix of
//    `lobe`.
// 4. The element's first bonding option.
// 5. 1.0.
std::optional<double> hybrid_radius(const FactStore& store, int16_t atom, std::string_view element,
                                    std::string_view lobe);

}  // namespace orbi
