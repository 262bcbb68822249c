#include "chemistry/typical_ionic_distances.h"

#include <array>

#include "common/blanks.h"

namespace orbi::host {
namespace {

struct Radius {
    std::string_view element;
    int charge;
    double radius;
};

// Shannon's effective ionic radii (1976), coordination number 6, for ions
// the builder's ion table can make. Ions whose radius there depends on
// their spin state (iron, cobalt, manganese) or that the table gives for
// other numbers of neighbours only are left out rather than guessed.
constexpr std::array k_radii = {
    Radius{"Na", 1, 1.02},  Radius{"K", 1, 1.38},   Radius{"Cs", 1, 1.67},  Radius{"Ag", 1, 1.15},
    Radius{"Cu", 1, 0.77},  Radius{"Be", 2, 0.45},  Radius{"Mg", 2, 0.72},  Radius{"Ca", 2, 1.00},
    Radius{"Sr", 2, 1.18},  Radius{"Ba", 2, 1.35},  Radius{"Zn", 2, 0.74},  Radius{"Cd", 2, 0.95},
    Radius{"Hg", 2, 1.02},  Radius{"Cu", 2, 0.73},  Radius{"Al", 3, 0.535}, Radius{"F", -1, 1.33},
    Radius{"Cl", -1, 1.81}, Radius{"Br", -1, 1.96}, Radius{"I", -1, 2.20},  Radius{"O", -2, 1.40},
    Radius{"S", -2, 1.84},  Radius{"Te", -2, 2.21},
};

std::optional<double> radius(std::string_view element, int charge) {
    element = without_blanks(element);
    for (const Radius& r : k_radii)
        if (r.element == element && r.charge == charge) return r.radius;
    return std::nullopt;
}

}  // namespace

std::optional<double> typical_ionic_distance(std::string_view a, int charge_a, std::string_view b,
                                             int charge_b) {
    if (!((charge_a > 0 && charge_b < 0) || (charge_a < 0 && charge_b > 0))) return std::nullopt;
    const std::optional<double> ra = radius(a, charge_a), rb = radius(b, charge_b);
    if (!ra || !rb) return std::nullopt;
    return *ra + *rb;
}

}  // namespace orbi::host
