#pragma once
// Where a lobe points in its atom's own frame: Y up, elevation measured from
// the X-Z plane towards +Y, azimuth in the X-Z plane from +X towards +Z.
#include <string_view>

#include "chemistry/lobe_angles.h"
#include "geometry/rotation.h"

namespace orbi {

// The unit vector of an azimuth and an elevation: (cos e cos a, sin e,
// cos e sin a).
Vec3 direction_of(Angles angles);

// The direction of the lobe or orbital `lobe_name` for a bond of kind
// `bond_kind` (sigma "\xE5", pi "\xE3" or "ion"), from the lobe angle table
// under the name's lobe key, as direction_of gives it. A key without a row
// ("pd" and "d5s" lobes, "ion") points along +X.
Vec3 lobe_direction(std::string_view bond_kind, std::string_view lobe_name);

}  // namespace orbi
