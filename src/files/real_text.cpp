#include "files/real_text.h"

#include <array>
#include <cfloat>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

#include "files/visible_text.h"

namespace orbi {
namespace {

// The largest double rounded down to 11 digits; see real_text.
constexpr char k_largest_digits[] = "17976931348";

// 10^0 .. 10^27, each exact in a 64-bit mantissa (5^27 < 2^63).
constexpr int k_exact_powers = 28;
constexpr auto k_powers_of_ten = [] {
    std::array<long double, k_exact_powers> p{};
    long double x = 1;
    for (long double& v : p) {
        v = x;
        x *= 10;
    }
    return p;
}();

// The 11 significant digits of `a` (positive and normal) and its decimal
// exponent, the quick way: `a` is scaled by an exact power of ten with a
// 64-bit mantissa, whose one rounding is far finer than the 11th digit, so
// the rounded result is the true one unless the scaled value lies almost
// exactly half-way between two integers. Then, and outside the powers the
// table holds, false: the caller takes the general way.
bool eleven_digits_quickly(double a, char digits[11], int& exponent) {
    int e2 = 0;
    std::frexp(a, &e2);  // a lies in [2^(e2-1), 2^e2)
    int e10 = static_cast<int>(std::floor((e2 - 1) * 0.30102999566398120));
    for (int attempt = 0; attempt < 3; ++attempt) {
        const int k = 10 - e10;
        if (k <= -k_exact_powers || k >= k_exact_powers) return false;
        const long double power = k_powers_of_ten[static_cast<std::size_t>(k < 0 ? -k : k)];
        const long double scaled = k >= 0 ? a * power : a / power;
        if (scaled >= 1e11L) {
            ++e10;
            continue;
        }
        if (scaled < 1e10L) {
            --e10;
            continue;
        }
        const long double whole = std::floor(scaled);
        const long double fraction = scaled - whole;
        if (std::fabs(fraction - 0.5L) < 1e-6L) return false;
        auto m = static_cast<uint64_t>(whole) + (fraction > 0.5L ? 1 : 0);
        if (m == 100000000000u) {  // rounded up to the next power of ten
            m /= 10;
            ++e10;
        }
        for (int i = 10; i >= 0; --i) {
            digits[i] = static_cast<char>('0' + m % 10);
            m /= 10;
        }
        exponent = e10;
        return true;
    }
    return false;
}

// The text of the real whose 11 significant digits (the last ones may be
// zero) and decimal exponent are given.
std::size_t write_digits(char* out, bool negative, const char digits[11], int exponent) {
    int n = 11;
    while (n > 1 && digits[n - 1] == '0') --n;

    char* p = out;
    if (negative) *p++ = '-';
    if (exponent >= -10 && exponent <= 8) {
        if (exponent >= 0) {
            for (int i = 0; i <= exponent; ++i) *p++ = i < n ? digits[i] : '0';
            if (n > exponent + 1) {
                *p++ = '.';
                for (int i = exponent + 1; i < n; ++i) *p++ = digits[i];
            }
        } else {
            *p++ = '0';
            *p++ = '.';
            for (int i = 0; i < -exponent - 1; ++i) *p++ = '0';
            for (int i = 0; i < n; ++i) *p++ = digits[i];
        }
    } else {
        *p++ = digits[0];
        *p++ = '.';
        for (int i = 1; i < n; ++i) *p++ = digits[i];
        *p++ = 'E';
        *p++ = exponent < 0 ? '-' : '+';
        int e = std::abs(exponent);
        if (e < 10) *p++ = '0';
        p = std::to_chars(p, out + k_real_text_max, e).ptr;
    }
    return static_cast<std::size_t>(p - out);
}

}  // namespace

std::size_t write_real(char* out, double value) {
    if (std::isnan(value)) value = 0;
    if (std::isinf(value)) value = std::copysign(DBL_MAX, value);
    if (value == 0) {  // negative zero too
        out[0] = '0';
        return 1;
    }
    char digits[11];
    int exponent = 0;
    if (std::fabs(value) >= DBL_MIN && eleven_digits_quickly(std::fabs(value), digits, exponent))
        return write_digits(out, value < 0, digits, exponent);
    // The few others (near a half-way case, far from 1, or subnormal): the C
    // library's %e rounds the exact binary value correctly, carries included
    // (9.99999999999e8 comes out as 1.0000000000e+09). The programs never
    // set a locale, so the point is a point.
    char sci[k_real_text_max];
    const int sci_len = std::snprintf(sci, sizeof sci, "%.10e", std::fabs(value));
    // 32 bytes always hold "d.dddddddddde+XXX"
    digits[0] = sci[0];
    std::memcpy(digits + 1, sci + 2, 10);
    std::from_chars(sci + 13 + (sci[13] == '+'), sci + sci_len, exponent);  // sci[12] is 'e'
    if (exponent == 308 && std::memcmp(digits, k_largest_digits, 11) > 0)
        std::memcpy(digits, k_largest_digits, 11);
    return write_digits(out, value < 0, digits, exponent);
}

// The notation is checked here before from_chars sees it, because from_chars
// would also take "nan", "inf" and "infinity".
RealScan scan_real(const char* p, const char* end, double& value, const char*& next) {
    const char* start = p;
    if (p < end && *p == '-') ++p;
    std::size_t mantissa_digits = 0;
    while (p < end && *p >= '0' && *p <= '9') ++p, ++mantissa_digits;
    if (p < end && *p == '.') {
        ++p;
        while (p < end && *p >= '0' && *p <= '9') ++p, ++mantissa_digits;
    }
    if (mantissa_digits == 0) {
        next = p;
        return RealScan::not_a_real;
    }
    if (p < end && (*p == 'e' || *p == 'E')) {
        ++p;
        if (p < end && (*p == '+' || *p == '-')) ++p;
        const char* exponent_digits = p;
        while (p < end && *p >= '0' && *p <= '9') ++p;
        if (p == exponent_digits) {
            next = p;
            return RealScan::not_a_real;
        }
    }
    next = p;
    double read = 0;
#if defined(__cpp_lib_to_chars)
    auto [used, ec] = std::from_chars(start, p, read, std::chars_format::general);
    // from_chars refuses both overflow and underflow to zero; a subnormal
    // result is accepted.
    if (ec == std::errc::result_out_of_range) return RealScan::out_of_range;
    if (ec != std::errc{} || used != p || !std::isfinite(read)) return RealScan::not_a_real;
#else
    // A standard library without the floating-point from_chars (the
    // browser build's): strtod rounds as correctly, and the same cases are
    // refused, overflow and underflow to zero, by looking at the result.
    // The notation was checked above, so strtod sees nothing else (no hex,
    // no "inf"); it needs the number alone and terminated.
    std::string number(start, p);
    read = std::strtod(number.c_str(), nullptr);
    if (std::isinf(read)) return RealScan::out_of_range;
    if (read == 0 && number.find_first_of("123456789") < number.find_first_of("eE"))
        return RealScan::out_of_range;
#endif
    value = read;
    return RealScan::ok;
}

std::string real_text(double value) {
    char buf[k_real_text_max];
    return std::string(buf, write_real(buf, value));
}

Result<double> parse_real(std::string_view text) {
    double value = 0;
    const char* next = nullptr;
    const char* end = text.data() + text.size();
    RealScan scan = scan_real(text.data(), end, value, next);
    // Built by appending: GCC 12 warns wrongly (-Wrestrict) about
    // "literal" + std::string here.
    std::string msg;
    if (scan == RealScan::out_of_range) {
        msg.append("The real number '").append(visible_text(text)).append("' is out of range.");
        return Error{msg};
    }
    if (scan != RealScan::ok || next != end) {
        msg.append("'").append(visible_text(text)).append("' is not a real number.");
        return Error{msg};
    }
    return value;
}

}  // namespace orbi
