/*
 * Finds the common factor by which a model's bond lengths differ from typical ones. It pairs each
 * model bond with its measured length, looks up a typical length by element, order and kind, and
 * takes the median of the ratios. The median is returned only when it lies outside the unscaled
 * bounds and most ratios cluster near it.
 */
#include "analysis/apparent_scale.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <string>
#include <vector>

#include "analysis/bond_kinds.h"
#include "chemistry/typical_bond_lengths.h"

namespace orbi::tool {

std::optional<double> apparent_scale(const ModelView& m, const GeometryReport& r) {
    const std::vector<host::BondKind> kinds = bond_kinds(m);
    std::vector<double> ratios;
    size_t measured = 0;  // r.bonds follows m.bonds, the unplaced left out
    for (size_t i = 0; i < m.bonds.size() && measured < r.bonds.size(); ++i) {
        const ModelBond& b = m.bonds[i];
        // Unplaced bonds are absent from r.bonds, so a model bond that does not match the next
        // report entry is skipped without advancing `measured`.
        if (r.bonds[measured].a != b.a || r.bonds[measured].b != b.b) continue;
        const double length = r.bonds[measured++].length;
        const auto typical =
            host::typical_bond_length(m.atom(b.a)->element, m.atom(b.b)->element, b.order(), kinds[i]);
        if (typical && length > 0) ratios.push_back(length / *typical);
    }
    if (ratios.empty()) return std::nullopt;
    std::sort(ratios.begin(), ratios.end());
    const size_t n = ratios.size();
    // An even count averages the middle pair: ratios 0.4, 0.5, 0.6, 0.7 give 0.55.
    const double median = n % 2 ? ratios[n / 2] : (ratios[n / 2 - 1] + ratios[n / 2]) / 2;
    if (median >= k_unscaled_low && median <= k_unscaled_high) return std::nullopt;
    const auto near = std::count_if(ratios.begin(), ratios.end(),
                                    [&](double x) { return std::abs(x / median - 1) <= 0.2; });
    // Two-thirds test without division: with n = 6, `near` must be at least 4, since 3*4 = 12 is
    // not below 12.
    if (3 * static_cast<size_t>(near) < 2 * n) return std::nullopt;
    return median;
}

std::string scale_warning(double scale) {
    char factor[32];
    std::snprintf(factor, sizeof factor, "%.2f", scale);
    return std::string("The bonds measure ") + factor +
           " times their typical lengths: the model looks scaled (as orbitool import --scale makes it), so "
           "its lengths are not true ones.";
}

}  // namespace orbi::tool
