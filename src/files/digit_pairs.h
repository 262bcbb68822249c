#pragma once
// The writers' two-digits-at-a-time table: "00" to "99".
#include <cstdint>
#include <cstring>

namespace orbi {

// Writes the two digits of n (0..99) at `at`, tens first.
inline void put_digit_pair(char* at, uint32_t n) {
    static constexpr char k_pairs[] =
        "00010203040506070809101112131415161718192021222324252627282930313233343536373839"
        "40414243444546474849505152535455565758596061626364656667686970717273747576777879"
        "8081828384858687888990919293949596979899";
    std::memcpy(at, &k_pairs[2 * n], 2);
}

}  // namespace orbi
