#include "files/minimize.h"

#include <vector>

namespace orbi {

void minimize_model(FactStore& store) {
    // Removing the unbonded lobes one by one leaves the others in their
    // order; keeping those in one pass does the same without a search each.
    std::vector<Chemical> bonded;
    store.chemical.for_each([&](const Chemical& c) {
        if (!c.a.lobe.is_free()) bonded.push_back(c);
    });
    store.chemical.remove_all();
    for (Chemical& c : bonded) store.chemical.append(std::move(c));
    store.valencelist.remove_all();
    for (int32_t n = 1; n <= INT16_MAX; ++n) {
        std::optional<AtomLocation> at = store.location_of(static_cast<int16_t>(n));
        if (!at) break;
        at->l.r2 = at->l.r3 = at->l.r4 = 0;
        store.replace_atomlocation_append(*at);
    }
}

}  // namespace orbi
