/*
 * Moves the atoms of a model held in a FactStore by turning them about one axis, shifting them, or
 * shifting them so their mean position lands on the origin. Each function reads an atom's location
 * with location_of, changes only its coordinates and writes it back through
 * replace_atomlocation_prepend. recentre_model feeds model_centre's result, negated, into
 * translate_all_atoms.
 */
#include "geometry/model_motion.h"

#include <optional>

#include "common/int16.h"
#include "geometry/rotation.h"

namespace orbi {

void rotate_all_atoms(FactStore& store, int16_t first_atom, double degrees, char axis) {
    const double theta = degrees / k_degrees_per_radian;
    // n is 32-bit, so the loop ends after atom 32767 instead of wrapping to negative atom numbers.
    for (int32_t n = first_atom; n <= INT16_MAX; ++n) {
        std::optional<AtomLocation> at = store.location_of(static_cast<int16_t>(n));
        if (!at) return;
        const auto turned = rotate_point(axis, theta, at->l.x, at->l.y, at->l.z);
        if (!turned) continue;
        at->l.x = turned->x;
        at->l.y = turned->y;
        at->l.z = turned->z;
        store.replace_atomlocation_prepend(*at);
    }
}

void translate_all_atoms(FactStore& store, int16_t first_atom, int16_t dx, int16_t dy, int16_t dz) {
    const std::optional<int16_t> count = store.current_atom_count();
    if (!count) return;
    // Counting up from first_atom to a count at or below it would run
    // through the wrap at 32767 into every other atom number; that range is
    // taken as empty instead.
    for (int32_t n = first_atom; n < *count; ++n) {
        std::optional<AtomLocation> at = store.location_of(static_cast<int16_t>(n));
        if (!at) continue;
        // Sums in 32 bits, then wraps: 32000 + 1000 = 33000 becomes -32536.
        at->l.x = wrap16(int32_t{at->l.x} + dx);
        at->l.y = wrap16(int32_t{at->l.y} + dy);
        at->l.z = wrap16(int32_t{at->l.z} + dz);
        store.replace_atomlocation_prepend(*at);
    }
}

Point3 model_centre(const FactStore& store) {
    const std::optional<int16_t> count = store.current_atom_count();
    if (!count || *count <= 1) return {};
    // Exact sums; only the division is in reals.
    int64_t sx = 0, sy = 0, sz = 0;
    for (int32_t n = 1; n < *count; ++n) {
        if (auto at = store.location_of(static_cast<int16_t>(n))) {
            sx += at->l.x;
            sy += at->l.y;
            sz += at->l.z;
        }
    }
    // The divisor counts unplaced atoms too. With count 4, atoms 1 and 2 at x 10 and 20, and atom
    // 3 unplaced, the result is 30 / 3 = 10.
    const double atoms = static_cast<double>(int32_t{*count} - 1);
    return {round16(static_cast<double>(sx) / atoms), round16(static_cast<double>(sy) / atoms),
            round16(static_cast<double>(sz) / atoms)};
}

void recentre_model(FactStore& store) {
    const Point3 c = model_centre(store);
    translate_all_atoms(store, 1, wrap16(-int32_t{c.x}), wrap16(-int32_t{c.y}), wrap16(-int32_t{c.z}));
}

}  // namespace orbi
