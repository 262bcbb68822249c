#include "chemistry/sigma_bond_rotation.h"

#include <vector>

#include "chemistry/rotate_neighbours.h"
#include "common/int16.h"
#include "geometry/direction_angle.h"
#include "geometry/model_motion.h"

namespace orbi {
namespace {

// Angles handed to rotate_all_atoms are radians times k_degrees_per_radian,
// the number it divides by, so it gets back exactly the radians that
// direction_angle gave.

// rotate_all_atoms stops at the first atom without a position. An atom
// picked but never bonded leaves such a gap, and the placed atoms above it
// must turn with the rest, or rotate_neighbours would turn them about an
// axis that is not the bond; so the turn is started again after every gap.
void turn_model(FactStore& store, double degrees, char axis) {
    const int32_t count = store.current_atom_count().value_or(1);
    std::vector<int16_t> starts{1};
    for (int32_t n = 2; n < count; ++n) {
        const auto atom = static_cast<int16_t>(n);
        if (store.location_of(atom) && !store.location_of(static_cast<int16_t>(n - 1)))
            starts.push_back(atom);
    }
    for (int16_t first : starts) rotate_all_atoms(store, first, degrees, axis);
}

// From F to P, so that the bond ends on +X with the atoms beyond P on the
// positive side, and the X turn of rotate_neighbours is right-handed about
// the direction from F to P.
Vec3 from_fixed_to_pivot(const AtomLocation& p, const AtomLocation& f) {
    return {double(p.l.x) - f.l.x, double(p.l.y) - f.l.y, double(p.l.z) - f.l.z};
}

}  // namespace

std::optional<BondAlignment> bond_alignment(Vec3 d) {
    // About Y by the direction of (x, z): rotate_point's Y turn takes Z
    // towards X, so this leaves z at 0 and x at the length in the XZ plane.
    const std::optional<double> y = direction_angle(d.x, d.z);
    if (!y) return std::nullopt;
    const Vec3 in_xy = rotate_y_real(*y, d);
    // About Z by minus the direction of (x, y) lays it on +X.
    const std::optional<double> z = direction_angle(in_xy.x, in_xy.y);
    if (!z) return std::nullopt;
    return BondAlignment{*y * k_degrees_per_radian, -*z * k_degrees_per_radian};
}

SigmaTurn sigma_turn_check(const FactStore& store, int16_t pivot, int16_t fixed) {
    const std::optional<AtomLocation> p = store.location_of(pivot);
    const std::optional<AtomLocation> f = store.location_of(fixed);
    if (!p || !f) return SigmaTurn::unplaced;
    if (pivot_side(store, pivot, fixed).reaches_fixed)
        return linked(store, pivot, fixed) ? SigmaTurn::ring : SigmaTurn::joined;
    if (!bond_alignment(from_fixed_to_pivot(*p, *f))) return SigmaTurn::no_alignment;
    return SigmaTurn::turns;
}

SigmaTurn sigma_bond_rotation(FactStore& store, int16_t pivot, int16_t fixed, int angle_degrees) {
    // Every refusal is found before the first turn, so a refused turn
    // leaves the store exactly as it was.
    const SigmaTurn check = sigma_turn_check(store, pivot, fixed);
    if (check != SigmaTurn::turns) return check;
    const AtomLocation p = *store.location_of(pivot);
    const Point3 at = {p.l.x, p.l.y, p.l.z};
    const BondAlignment turn = *bond_alignment(from_fixed_to_pivot(p, *store.location_of(fixed)));

    translate_all_atoms(store, 0, wrap16(-int32_t{at.x}), wrap16(-int32_t{at.y}), wrap16(-int32_t{at.z}));
    turn_model(store, turn.about_y, 'Y');
    turn_model(store, turn.about_z, 'Z');
    rotate_neighbours(store, pivot, fixed, angle_degrees);
    turn_model(store, -turn.about_z, 'Z');
    turn_model(store, -turn.about_y, 'Y');
    translate_all_atoms(store, 0, at.x, at.y, at.z);
    return SigmaTurn::turns;
}

}  // namespace orbi
