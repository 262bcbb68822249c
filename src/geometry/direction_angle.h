#pragma once
// The direction of a 2-D vector, in radians, with the model's own constants
// for the quarter turns (close to, but not exactly, multiples of pi/2).
#include <optional>

namespace orbi {

inline constexpr double k_quarter_turn = 1.57079633;
inline constexpr double k_half_turn = 3.14159265;
inline constexpr double k_three_quarter_turn = 4.71238898;
inline constexpr double k_full_turn = 6.28318531;
// |v| below this counts as zero (the bounds themselves do not).
inline constexpr double k_near_zero = 0.0001;

// The polar angle of (a, b) (a along x, b along y), in [0, k_full_turn),
// with these exceptions, tried first:
//   a and b both near zero -> 0
//   a near zero, b > 0     -> k_quarter_turn
//   a near zero, b < 0     -> -k_quarter_turn (straight down is negative)
//   b near zero, a > 0     -> 0
//   b near zero, a < 0     -> k_half_turn
// Otherwise t = atan(b / a) and the first of t, t - k_half_turn,
// t + k_half_turn, t + k_full_turn that lies in the quadrant's half-open
// range [0, k_quarter_turn), [k_quarter_turn, k_half_turn),
// [k_half_turn, k_three_quarter_turn) or [k_three_quarter_turn, k_full_turn).
//
// nullopt when no candidate lies in that range, which happens only when one
// component dwarfs the other by about 10^8 or more, so that rounding puts t
// on the wrong side of a quadrant bound (e.g. (-0.001, 1e6)). NaN input
// also gives nullopt.
std::optional<double> direction_angle(double a, double b);

}  // namespace orbi
