/*
 * Gives an atom's radius from its first valencelist fact, its "ion" record and its element's
 * bonding-option rows, falling back step by step down to a fixed 1.0.
 */
#include "chemistry/hybrid_radius.h"

#include <vector>

#include "chemistry/bond_options.h"
#include "chemistry/ion_data.h"

namespace orbi {

std::optional<double> hybrid_radius(const FactStore& store, int16_t atom, std::string_view element,
                                    std::string_view lobe) {
    const std::optional<ValenceList> valence = store.valencelist.find_first_of_atom(atom);
    const std::vector<BondOptionRow> options = bond_options(element);
    // The option's hybrid name must be a prefix of the lobe, so "sp3" serves "sp3'" and "sp3_5'",
    // and "sp" serves both as well; the options' order decides which row wins.
    const auto names_lobe = [&](const BondOptionRow& r) { return lobe.starts_with(r.hybrid); };

    if (valence) {
        // The ion record is only looked for when a valencelist fact exists.
        const bool ion =
            store.chemical
                .find_first_of_atom(
                    atom, [&](const Chemical& c) { return c.a.element == element && c.a.lobe.lobe == "ion"; })
                .has_value();
        if (ion) {
            const std::vector<IonRow> ions = ion_data(element);
            if (ions.empty()) return std::nullopt;
            for (const IonRow& r : ions)
                if (r.charge == valence->valence) return r.radius;
            // When no ion row has that charge, the element's first row is used.
            return ions.front().radius;
        }
        for (const BondOptionRow& r : options)
            if (r.valence == valence->valence && r.order == valence->order && names_lobe(r)) return r.radius;
        // Once a valencelist fact exists, a missing match does not fall back to the prefix-only
        // rules.
        return std::nullopt;
    }
    for (const BondOptionRow& r : options)
        if (names_lobe(r)) return r.radius;
    if (!options.empty()) return options.front().radius;
    return 1.0;
}

}  // namespace orbi
