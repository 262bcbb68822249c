/*
 * Fills the turning table: entry k is 10000 sin(2k degrees), rounded half up by floor(x + 0.5), so
 * entry 45 is 10000.
 */
#include "viewer/sine_table.h"

#include <cmath>
#include <numbers>

namespace orbi::viewer {

SineTable make_sine_table() {
    SineTable t{};
    for (std::size_t k = 0; k < t.size(); ++k) {
        const double radians = 2.0 * static_cast<double>(k) * std::numbers::pi / 180.0;
        t[k] = static_cast<int32_t>(std::floor(k_sine_scale * std::sin(radians) + 0.5));
    }
    return t;
}

}  // namespace orbi::viewer
