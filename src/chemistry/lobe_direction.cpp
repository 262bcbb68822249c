#include "chemistry/lobe_direction.h"

#include <cmath>

#include "chemistry/lobe_angles.h"

namespace orbi {

LobeDirection lobe_direction(std::string_view bond_kind, std::string_view lobe_name) {
    const Angles a = lobe_angles(bond_kind, lobe_key(lobe_name));
    const double flat = std::cos(a.elevation);
    return {flat * std::cos(a.azimuth), std::sin(a.elevation), flat * std::sin(a.azimuth)};
}

}  // namespace orbi
