#include "geometry/direction_angle.h"

#include <cmath>

namespace orbi {

namespace {

bool near_zero(double v) {
    return v > -k_near_zero && v < k_near_zero;
}

}  // namespace

std::optional<double> direction_angle(double a, double b) {
    if (near_zero(a) && near_zero(b)) return 0.0;
    if (near_zero(a) && b > 0) return k_quarter_turn;
    if (near_zero(a) && b < 0) return -k_quarter_turn;
    if (near_zero(b) && a > 0) return 0.0;
    if (near_zero(b) && a < 0) return k_half_turn;

    // The quadrant's range; the constants are not exact multiples of pi/2,
    // so the candidate is checked against the range rather than assumed.
    double lo = 0, hi = 0;
    if (a > 0 && b > 0) {
        lo = 0, hi = k_quarter_turn;
    } else if (a < 0 && b > 0) {
        lo = k_quarter_turn, hi = k_half_turn;
    } else if (a < 0 && b < 0) {
        lo = k_half_turn, hi = k_three_quarter_turn;
    } else if (a > 0 && b < 0) {
        lo = k_three_quarter_turn, hi = k_full_turn;
    } else {
        return std::nullopt;  // NaN
    }
    const double t = std::atan(b / a);
    for (double candidate : {t, t - k_half_turn, t + k_half_turn, t + k_full_turn}) {
        if (candidate >= lo && candidate < hi) return candidate;
    }
    return std::nullopt;
}

}  // namespace orbi
