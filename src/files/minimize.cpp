#include "files/minimize.h"

#include <cstdint>
#include <vector>

namespace orbi {

void minimize_model(FactStore& store) {
    // Removing the unbonded lobes one by one leaves the others in their
    // order; keeping those in one pass does the same without a search each.
    // Every atom number has its own entry, so a file's odd numbers need no
    // check here.
    enum : uint8_t { none, bonded, kept_first };
    std::vector<uint8_t> atom(std::size_t{1} << 16, none);
    auto of = [&](const Chemical& c) -> uint8_t& {
        return atom[static_cast<std::size_t>(int32_t{c.a.atom} - INT16_MIN)];
    };
    store.chemical.for_each([&](const Chemical& c) {
        if (!c.a.lobe.is_free()) of(c) = bonded;
    });
    std::vector<Chemical> kept;
    store.chemical.for_each([&](const Chemical& c) {
        uint8_t& state = of(c);
        if (state == none) {
            state = kept_first;
            kept.push_back(c);
        } else if (!c.a.lobe.is_free()) {
            kept.push_back(c);
        }
    });
    store.chemical.remove_all();
    for (Chemical& c : kept) store.chemical.append(std::move(c));
    store.valencelist.remove_all();
    for (int32_t n = 1; n <= INT16_MAX; ++n) {
        std::optional<AtomLocation> at = store.location_of(static_cast<int16_t>(n));
        if (!at) break;
        at->l.r2 = at->l.r3 = at->l.r4 = 0;
        store.replace_atomlocation_append(*at);
    }
}

}  // namespace orbi
