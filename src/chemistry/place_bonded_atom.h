#pragma once
// Where a bond puts an atom that has no position yet: at the end of the other
// atom's bonded lobe, as far from it as the two radii add up to, turned so
// that its own bonded lobe points back along the bond. The first atom of a
// model is put at the origin. Atoms that already have a position never move.
#include <cstdint>
#include <span>
#include <string>
#include <string_view>

#include "store/fact_store.h"

namespace orbi {

// Model units per angstrom of radius.
inline constexpr double k_bond_length_scale = 1300;

// The angles of an atom never turned (all three); also the mark that makes
// a bond from it use its lobe direction as it stands, not reversed.
inline constexpr double k_unturned_angle = 6.2832;

// Extra azimuth for a bond from a ring atom's lobe to a ring atom's lobe,
// keyed by the lobe stems of the anchor and of the new atom. A stem is the
// lobe key without its last character: "sp3_6'" has the key "p3_6'" and
// the stem "p3_6".
struct RingOffsetRow {
    std::string_view anchor_stem;
    std::string_view new_stem;
    double offset;  // radians
};

// The stem of a lobe or orbital name (see above); empty for names of one
// character or none.
std::string lobe_stem(std::string_view name);

// The offset of the first row matching the two lobe names' stems, 0 when
// none does. Not symmetric: the anchor's stem is the first column.
double ring_offset(std::string_view anchor_lobe, std::string_view new_lobe);

enum class Placement : uint8_t {
    failed,     // the new atom could not be placed; nothing changed
    at_origin,  // no atom had a position: the anchor now stands at the origin
    at_lobe,    // the new atom now stands at the end of the anchor's lobe
    unchanged,  // the new atom already had a position; nothing changed
};

// Tries in order:
// 1. No atom has an atomlocation: prepends atomlocation(anchor, l(0, 0, 0,
//    radius, 6.2832, 6.2832, 6.2832, colour pair), 1), with the element and
//    hybrid_radius of the anchor's first record named `anchor_lobe`.
// 2. `new_atom` has no atomlocation: the anchor must have one, else failed.
//    The anchor lobe's angles (lobe_angles of its key for `kind`) are
//    reversed when the anchor was ever turned (its three angles are not all
//    exactly 6.2832), the ring offset is added to the azimuth, and the
//    resulting direction is turned by the anchor's angles
//    (apply_orientation). The new atom is prepended at the anchor's position
//    plus (r_anchor + r_new) * 1300 times that direction, each coordinate
//    rounded, with the orientation that turns its own lobe (lobe_direction,
//    no reversal, no offset) onto the bond direction; the first and third
//    angles wrapped into one turn, the second kept with its order code.
//    Failed when a radius, an element row or the orientation is missing.
// 3. Otherwise unchanged.
// at_lobe is the one outcome after which the Bond command writes a line
// break in its current window; this function writes nothing.
Placement place_bonded_atom(FactStore& store, int16_t anchor, std::string_view anchor_lobe, int16_t new_atom,
                            std::string_view new_lobe, std::string_view kind);

}  // namespace orbi
