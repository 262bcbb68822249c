#pragma once
// Bringing an angle into one turn, where the turn is 6.283183531 (a little
// short of 2 pi; stored orientation angles depend on this value).
namespace orbi {

inline constexpr double k_wrap_turn = 6.283183531;

// While a < 0 adds k_wrap_turn, then while a > k_wrap_turn subtracts it, so
// the result lies in [0, k_wrap_turn] and k_wrap_turn itself stays as it is.
// A finite a more than 64 turns away is first reduced with fmod, so the
// loops end even where a step no longer changes the value (the result may
// then differ in the last bits from stepping all the way). Infinities and
// NaN come back unchanged.
double wrap_angle(double a);

}  // namespace orbi
