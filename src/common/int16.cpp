/*
 * Rounds reals too large for the fast path by reducing the floor modulo 65536 before wrapping.
 */
#include "common/int16.h"

namespace orbi {

int16_t round16_slow(double x) {
    double f = std::floor(x + 0.5);
    if (!std::isfinite(f)) return 0;
    double m = std::fmod(f, 65536.0);
    if (m < 0) m += 65536.0;
    return wrap16(static_cast<int32_t>(m));
}

}  // namespace orbi
