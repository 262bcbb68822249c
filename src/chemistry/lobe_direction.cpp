/*
 * Turns table angles into unit vectors, keying the lobe name, looking up its angles, then
 * converting them with cos and sin.
 */
#include "chemistry/lobe_direction.h"

#include <cmath>

namespace orbi {

Vec3 direction_of(Angles angles) {
    const double flat = std::cos(angles.elevation);
    return {flat * std::cos(angles.azimuth), std::sin(angles.elevation), flat * std::sin(angles.azimuth)};
}

Vec3 lobe_direction(std::string_view bond_kind, std::string_view lobe_name) {
    return direction_of(lobe_angles(bond_kind, lobe_key(lobe_name)));
}

}  // namespace orbi
