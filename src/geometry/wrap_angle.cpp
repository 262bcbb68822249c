#include "geometry/wrap_angle.h"

#include <cmath>

namespace orbi {

double wrap_angle(double a) {
    if (!std::isfinite(a)) return a;
    // Callers pass differences of two directions (under three turns); the
    // reduction is only for values no caller of ours produces.
    if (std::fabs(a) > 64 * k_wrap_turn) a = std::fmod(a, k_wrap_turn);
    while (a < 0) a += k_wrap_turn;
    while (a > k_wrap_turn) a -= k_wrap_turn;
    return a;
}

}  // namespace orbi
