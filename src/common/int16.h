#pragma once
// The model's integers are 16-bit and wrap like the 16-bit machine; every
// real-to-integer conversion is floor(x + 0.5) taken to 16 bits.
#include <cmath>
#include <cstdint>

namespace orbi {

// An integer result taken to 16 bits.
constexpr int16_t wrap16(int32_t v) {
    return static_cast<int16_t>(static_cast<uint16_t>(v));
}

// floor(x + 0.5) for values beyond the 32-bit range (non-finite gives 0).
int16_t round16_slow(double x);

// floor(x + 0.5) as a 16-bit integer.
inline int16_t round16(double x) {
    const double f = std::floor(x + 0.5);
    if (f > -2147483648.0 && f < 2147483647.0) return wrap16(static_cast<int32_t>(f));
    return round16_slow(x);
}

}  // namespace orbi
