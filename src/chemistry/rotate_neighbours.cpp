#include "chemistry/rotate_neighbours.h"

#include <optional>
#include <set>

#include "geometry/rotation.h"

namespace orbi {
namespace {

// Degrees per radian as this turn has always had it: a coarser value than
// the one rotate_all_atoms uses, and the turned positions depend on it.
constexpr double k_degrees_per_radian = 57.3;

std::set<int16_t> partners_of(const FactStore& store, int16_t atom) {
    std::set<int16_t> out;
    store.chemical.for_each_of_atom(atom, [&](const Chemical& c) { out.insert(c.a.lobe.partner); });
    return out;
}

}  // namespace

std::vector<int16_t> neighbours_to_rotate(const FactStore& store, int16_t pivot, int16_t fixed) {
    const std::optional<int16_t> count = store.current_atom_count();
    if (!count) return {};

    // The bond test reads only lobes, which turning never changes, so every
    // atom reached can be gathered once before anything moves.
    std::set<int16_t> reached;
    const std::set<int16_t> first = partners_of(store, pivot);
    for (int16_t q1 : first) {
        if (q1 != fixed) reached.insert(q1);
        if (q1 == fixed || q1 == pivot) continue;
        for (int16_t q2 : partners_of(store, q1)) {
            reached.insert(q2);
            if (q2 == pivot) continue;
            const std::set<int16_t> third = partners_of(store, q2);
            reached.insert(third.begin(), third.end());
        }
    }

    std::vector<int16_t> out;
    for (int16_t k : reached) {
        if (k >= 1 && k < *count && k != pivot) out.push_back(k);
    }
    return out;
}

void rotate_neighbours(FactStore& store, int16_t pivot, int16_t fixed, int angle_degrees) {
    const double theta = angle_degrees / k_degrees_per_radian;
    for (int16_t k : neighbours_to_rotate(store, pivot, fixed)) {
        std::optional<AtomLocation> at = store.location_of(k);
        if (!at) continue;
        const std::optional<Point3> turned = rotate_point('X', theta, at->l.x, at->l.y, at->l.z);
        at->l.x = turned->x;
        at->l.y = turned->y;
        at->l.z = turned->z;
        store.replace_atomlocation_prepend(*at);
    }
}

}  // namespace orbi
