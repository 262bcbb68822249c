/*
 * Decides where a newly bonded atom goes and writes its atomlocation. Placement goes to the origin
 * when nothing is placed yet, to the anchor's lobe when the new atom is unplaced, and nowhere
 * otherwise. Lobe placement takes the anchor lobe's table direction, reversed for a turned anchor
 * and shifted by a ring offset. It rotates that direction by the anchor's stored angles and steps
 * out by the summed radii. The new atom's angles turn its own lobe direction onto that bond
 * direction. Each success prepends one record, and each failure changes nothing.
 */
#include "chemistry/place_bonded_atom.h"

#include <cmath>
#include <optional>

#include "chemistry/element_shells.h"
#include "chemistry/hybrid_radius.h"
#include "chemistry/lobe_angles.h"
#include "chemistry/lobe_direction.h"
#include "common/int16.h"
#include "geometry/orientation.h"
#include "geometry/wrap_angle.h"

namespace orbi {
namespace {

// Not pi to full precision: the reversed azimuth is the one the placement
// has always used.
constexpr double k_reverse_turn = 3.14159;

// Searched in order for an exact stem pair. For example, anchor "sp3_6'" (stem "p3_6") with new
// "sp3_5`" (stem "p3_5") gives -0.2; swapping the two gives 0.
constexpr RingOffsetRow k_ring_offsets[] = {
    {"p3_6", "p3_5", -0.2}, {"p2", "p2_5", -0.2}, {"p3_6", "p2_4", -0.5},
    {"p3_6", "p3_4", -0.5}, {"p2", "p2_4", -0.5}, {"p2", "p3_4", -0.5},
};

// Uses exact equality with the marker, so angles differing from it by any amount count as turned.
bool unturned(const L& l) {
    return l.r2 == k_unturned_angle && l.r3 == k_unturned_angle && l.r4 == k_unturned_angle;
}

Placement place_at_origin(FactStore& store, int16_t anchor, std::string_view anchor_lobe) {
    const std::optional<Chemical> record = store.lobe_named(anchor, anchor_lobe);
    if (!record) return Placement::failed;
    const std::string_view element = record->a.element.text();
    const std::optional<double> radius = hybrid_radius(store, anchor, element, anchor_lobe);
    const std::optional<ElementShellRow> shells = element_shells(element);
    if (!radius || !shells) return Placement::failed;
    // The anchor gets the origin, its lobe's radius, its element's colour and the three marker
    // angles, so later bonds from it use its lobe directions unreversed.
    const L l{0, 0, 0, *radius, k_unturned_angle, k_unturned_angle, k_unturned_angle, shells->colour};
    store.atomlocation.prepend(AtomLocation{anchor, l, 1});
    return Placement::at_origin;
}

Placement place_at_lobe(FactStore& store, int16_t anchor, std::string_view anchor_lobe, int16_t new_atom,
                        std::string_view new_lobe, std::string_view kind) {
    const std::optional<AtomLocation> at = store.atomlocation.find_first_of_atom(anchor);
    if (!at) return Placement::failed;
    const std::optional<Chemical> anchor_record = store.lobe_named(anchor, anchor_lobe);
    const std::optional<Chemical> new_record = store.lobe_named(new_atom, new_lobe);
    if (!anchor_record || !new_record) return Placement::failed;
    const std::optional<double> r_anchor =
        hybrid_radius(store, anchor, anchor_record->a.element.text(), anchor_lobe);
    const std::optional<double> r_new =
        hybrid_radius(store, new_atom, new_record->a.element.text(), new_lobe);
    const std::optional<ElementShellRow> shells = element_shells(new_record->a.element.text());
    if (!r_anchor || !r_new || !shells) return Placement::failed;

    Angles a = lobe_angles(kind, lobe_key(anchor_lobe));
    // A placed atom's angles turn its own bonded lobe onto the bond
    // direction, which points away from its partner; in that frame its lobes
    // are taken reversed. Only the atom at the origin was never turned.
    if (!unturned(at->l)) {
        // For example, a lobe at azimuth 0 and elevation 0.785 becomes azimuth 3.14159 and
        // elevation -0.785 once the anchor has been turned.
        a.azimuth = a.azimuth + k_reverse_turn;
        a.elevation = 0 - a.elevation;
    }
    // The offset is added after any reversal, in the anchor's own frame, before apply_orientation
    // turns the direction into the model frame.
    const Vec3 v = direction_of({a.azimuth + ring_offset(anchor_lobe, new_lobe), a.elevation});
    const Vec3 w = lobe_direction(kind, new_lobe);
    // For example, radii 0.77 and 0.77 give 1.54 * 1300 = 2002 model units between the two
    // centres.
    const double length = (*r_anchor + *r_new) * k_bond_length_scale;
    const Vec3 u = apply_orientation(Orientation{at->l.r2, at->l.r3, at->l.r4}, v);
    const std::optional<Orientation> turn = orientation_angles(w, u);
    // Nothing has been written yet, so failing here leaves the store as it was.
    if (!turn) return Placement::failed;

    // Each coordinate is the anchor's position plus the bond vector, rounded by round16; the
    // stored radius is the new lobe's own radius.
    const L l{round16(at->l.x + length * u.x),
              round16(at->l.y + length * u.y),
              round16(at->l.z + length * u.z),
              *r_new,
              wrap_angle(turn->x),
              turn->y,  // carries the order code of the turns
              wrap_angle(turn->z),
              shells->colour};
    store.atomlocation.prepend(AtomLocation{new_atom, l, 1});
    return Placement::at_lobe;
}

}  // namespace

std::string lobe_stem(std::string_view name) {
    // For example, "sp3_6'" gives the key "p3_6'" and the stem "p3_6". The empty check stops
    // pop_back on the empty key of a name with one character or none.
    std::string key = lobe_key(name);
    if (!key.empty()) key.pop_back();
    return key;
}

double ring_offset(std::string_view anchor_lobe, std::string_view new_lobe) {
    const std::string anchor_stem = lobe_stem(anchor_lobe);
    const std::string new_stem = lobe_stem(new_lobe);
    // The first match wins, and both stems must match exactly in their own column.
    for (const RingOffsetRow& r : k_ring_offsets)
        if (r.anchor_stem == anchor_stem && r.new_stem == new_stem) return r.offset;
    return 0;
}

Placement place_bonded_atom(FactStore& store, int16_t anchor, std::string_view anchor_lobe, int16_t new_atom,
                            std::string_view new_lobe, std::string_view kind) {
    // With no atom placed, only the anchor is put at the origin; new_atom stays unplaced by this
    // call.
    if (store.atomlocation.empty()) return place_at_origin(store, anchor, anchor_lobe);
    // An already placed new atom is never moved, wherever the anchor stands.
    if (!store.atomlocation.find_first_of_atom(new_atom)) {
        return place_at_lobe(store, anchor, anchor_lobe, new_atom, new_lobe, kind);
    }
    return Placement::unchanged;
}

}  // namespace orbi
