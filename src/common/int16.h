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
    // Within the 32-bit range the floor is the truncation, less one where
    // that went up (negative fractions): exact, and far cheaper than a call
    // to floor, which the drawing makes four times an atom.
    const double h = x + 0.5;
    if (h > -2147483648.0 && h < 2147483647.0) {
        int32_t t = static_cast<int32_t>(h);
        if (static_cast<double>(t) > h) --t;
        return wrap16(t);
    }
    return round16_slow(x);
}

}  // namespace orbi
