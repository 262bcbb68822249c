#pragma once
// What a bond between two elements measures in real molecules, to set
// beside the model's length: the model places bonded atoms by a sum of
// radii, so some of its lengths (C-H 1.147 Å) are a simplification a
// teacher will want to point out.
#include <optional>
#include <string_view>

namespace orbi::host {

// The typical length in angstroms of a bond of `order` (1 single, 2 double,
// 3 triple) between elements `a` and `b` (symbols as the builder writes
// them, "C", "Cl"; blanks around them ignored), in either order. nullopt
// where the table has no value for that pair and order.
std::optional<double> typical_bond_length(std::string_view a, std::string_view b, int order);

// The bonds a chemist names by their surroundings, whose length the pair
// and order alone do not tell: a bond of a six-membered aromatic ring
// (benzene, pyridine), the C-N of an amide, either C-O of a carboxylate
// ion, the single C-O of an ester or acid. Which kind a bond of a model is
// follows from the model's bonds (analysis/bond_kinds.h).
enum class BondKind { plain, aromatic, amide, carboxylate, ester };

// The typical length of a bond of that kind between `a` and `b`; the
// order is not asked for a named kind (a ring's Kekule bonds, a
// carboxylate's two C-O, are all one length). A plain bond, or a kind the
// table has no value for with these elements, is typical_bond_length's.
std::optional<double> typical_bond_length(std::string_view a, std::string_view b, int order, BondKind kind);

// "aromatic", "amide", "carboxylate", "ester"; "" for a plain bond.
std::string_view bond_kind_name(BondKind kind);

}  // namespace orbi::host
