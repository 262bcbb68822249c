#include "chemistry/recolour_element.h"

#include <cstdint>
#include <optional>

namespace orbi {

void recolour_element(FactStore& store, const Symbol& element, int16_t colour) {
    // Atom numbers do not wrap past 32767.
    for (int32_t n = 1; n <= INT16_MAX; ++n) {
        const auto atom = static_cast<int16_t>(n);
        if (!store.chemical.find_first_of_atom(atom)) return;
        if (!store.chemical.find_first_of_atom(atom,
                                               [&](const Chemical& c) { return c.a.element == element; })) {
            continue;
        }
        // An atom that was picked but never bonded has no position and so
        // nothing to colour.
        std::optional<AtomLocation> at = store.location_of(atom);
        if (!at) continue;
        at->l.colour = colour;
        store.replace_atomlocation_prepend(*at);
    }
}

}  // namespace orbi
