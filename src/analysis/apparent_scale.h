#pragma once
// A model drawn smaller than life: `orbitool import --scale K` places atoms
// K times as far apart as the bond length rule would, and the model file
// has no place to note K. What a scaled model shows is its bonds all
// shorter than typical by about one common factor, which no model built by
// the rule shows (its lengths stand within some 10% of the typical ones).
#include <optional>
#include <string>

#include "analysis/geometry_report.h"
#include "analysis/model_view.h"

namespace orbi::tool {

// The bounds within which the rule's own lengths stand from typical ones.
inline constexpr double k_unscaled_low = 0.8, k_unscaled_high = 1.25;

// The median of length / typical length (by the bond's kind,
// analysis/bond_kinds.h) over the measured bonds that have a typical
// length, when it lies outside the bounds above and at least two thirds of
// those ratios lie within 20% of it; nothing otherwise (no such bond, a
// model of the rule's own size, or lengths off by no common factor).
std::optional<double> apparent_scale(const ModelView& m, const GeometryReport& r);

// The sentence the reports give for a scale found: "The bonds measure 0.50
// times their typical lengths: the model looks scaled (as orbitool import
// --scale makes it), so its lengths are not true ones."
std::string scale_warning(double scale);

}  // namespace orbi::tool
