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

}  // namespace orbi::host
