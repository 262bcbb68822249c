#include "chemistry/rotate_neighbours.h"

#include <algorithm>
#include <cstdint>
#include <optional>
#include <utility>

#include "geometry/rotation.h"

namespace orbi {
namespace {

// Degrees per radian as this turn has always had it: a coarser value than
// the one rotate_all_atoms uses, and the turned positions depend on it.
constexpr double k_partial_turn_divisor = 57.3;

using Link = std::pair<int16_t, int16_t>;

// Both directions of every link, sorted, so that an atom's links are one
// equal_range. A sorted list rather than a map: one allocation, and the
// partner numbers of a crafted file may be any 16-bit value.
std::vector<Link> all_links(const FactStore& store) {
    std::vector<Link> links;
    links.reserve(2 * store.chemical.size());
    store.chemical.for_each([&](const Chemical& c) {
        const int16_t partner = c.a.lobe.partner;
        if (partner == 0) return;
        links.emplace_back(c.a.atom, partner);
        links.emplace_back(partner, c.a.atom);
    });
    std::sort(links.begin(), links.end());
    links.erase(std::unique(links.begin(), links.end()), links.end());
    return links;
}

std::size_t slot_of(int16_t atom) {
    return static_cast<std::size_t>(int32_t{atom} + 32768);
}

}  // namespace

PivotSide pivot_side(const FactStore& store, int16_t pivot, int16_t fixed) {
    const std::optional<int16_t> count = store.current_atom_count();
    if (!count) return {};
    const std::vector<Link> links = all_links(store);

    // The bond itself is the one way not taken, so reaching `fixed` means
    // some other path joins the two: a ring.
    auto crosses_the_bond = [&](int16_t from, int16_t to) {
        return (from == pivot && to == fixed) || (from == fixed && to == pivot);
    };
    std::vector<bool> seen(65536, false);
    std::vector<int16_t> reached;
    std::vector<int16_t> to_visit{pivot};
    seen[slot_of(pivot)] = true;
    while (!to_visit.empty()) {
        const int16_t from = to_visit.back();
        to_visit.pop_back();
        for (auto it = std::lower_bound(links.begin(), links.end(), Link{from, INT16_MIN});
             it != links.end() && it->first == from; ++it) {
            const int16_t to = it->second;
            if (seen[slot_of(to)] || crosses_the_bond(from, to)) continue;
            if (to == fixed) return PivotSide{{}, true};
            seen[slot_of(to)] = true;
            reached.push_back(to);
            to_visit.push_back(to);
        }
    }

    PivotSide side;
    for (int16_t k : reached) {
        if (k >= 1 && k < *count) side.atoms.push_back(k);
    }
    std::sort(side.atoms.begin(), side.atoms.end());
    return side;
}

bool linked(const FactStore& store, int16_t a, int16_t b) {
    if (a == 0 || b == 0) return false;
    auto names = [&](int16_t atom, int16_t partner) {
        return store.chemical.for_each_of_atom(
            atom, [&](const Chemical& c) { return c.a.lobe.partner == partner ? Visit::stop : Visit::next; });
    };
    return names(a, b) || names(b, a);
}

bool rotate_neighbours(FactStore& store, int16_t pivot, int16_t fixed, int angle_degrees) {
    const PivotSide side = pivot_side(store, pivot, fixed);
    if (side.reaches_fixed) return false;
    const double theta = angle_degrees / k_partial_turn_divisor;
    for (int16_t k : side.atoms) {
        std::optional<AtomLocation> at = store.location_of(k);
        if (!at) continue;
        const std::optional<Point3> turned = rotate_point('X', theta, at->l.x, at->l.y, at->l.z);
        at->l.x = turned->x;
        at->l.y = turned->y;
        at->l.z = turned->z;
        store.replace_atomlocation_prepend(*at);
    }
    return true;
}

}  // namespace orbi
