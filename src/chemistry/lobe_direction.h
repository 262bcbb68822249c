#pragma once
// Where a lobe points in its atom's own frame: Y up, elevation measured from
// the X-Z plane towards +Y, azimuth in the X-Z plane from +X towards +Z.
#include <string_view>

namespace orbi {

struct LobeDirection {
    double x = 0, y = 0, z = 0;  // a unit vector
};

// The direction of the lobe or orbital `lobe_name` for a bond of kind
// `bond_kind` (sigma "\xE5", pi "\xE3" or "ion"), from the lobe angle table
// under the name's lobe key: (cos e cos a, sin e, cos e sin a). A key without
// a row ("pd" and "d5s" lobes, "ion") points along +X.
LobeDirection lobe_direction(std::string_view bond_kind, std::string_view lobe_name);

}  // namespace orbi
