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

#include "common/untrusted_text.h"
#include "files/digit_pairs.h"

namespace orbi {
namespace {

// The largest double rounded down to 11 digits; see real_text.
constexpr char k_largest_digits[] = "17976931348";

// 5^0 .. 5^27, each below 2^63.
constexpr int k_exact_powers = 28;
constexpr auto k_powers_of_five = [] {
    std::array<uint64_t, k_exact_powers> p{};
    uint64_t x = 1;
    for (uint64_t& v : p) {
        v = x;
        x *= 5;
    }
    return p;
}();

__extension__ typedef unsigned __int128 Wide;

// The 11 digits of n (below 10^11), leading zeros included. Cut into parts
// that are worked on side by side, where dividing by ten eleven times over
// would make every digit wait for the one before.
void put_eleven_digits(char digits[11], uint64_t n) {
    const auto high = static_cast<uint32_t>(n / 100000000);  // three digits
    const auto low = static_cast<uint32_t>(n % 100000000);
    const uint32_t left = low / 10000, right = low % 10000;
    digits[0] = static_cast<char>('0' + high / 100);
    put_digit_pair(digits + 1, high % 100);
    put_digit_pair(digits + 3, left / 100);
    put_digit_pair(digits + 5, left % 100);
    put_digit_pair(digits + 7, right / 100);
    put_digit_pair(digits + 9, right % 100);
}

// The 11 significant digits of `a` (positive, normal and finite) and its
// decimal exponent, the quick way: `a` is m * 2^e with a 53-bit m, so
// a * 10^k is the fraction m * 5^k * 2^(e + k) (or m * 2^(e + k) / 5^-k),
// whose whole part and remainder 128-bit integers give exactly. No step
// rounds, so the digits are the correctly rounded ones. False for an exact
// half-way case, whose rounding the C library's rule decides, and where the
// powers or the 128 bits do not reach: the caller takes the general way.
//
// The binary exponent tells the decimal one to within one: with
// E = floor(log10(2) * (e + 52)), 10^E <= a < 10^(E + 2). So a * 10^(10 - E)
// has 11 or 12 whole digits, and one product gives both cases: with 12, the
// twelfth digit and the remainder below it round the other eleven.
bool eleven_digits_quickly(double a, char digits[11], int& exponent) {
    uint64_t bits = 0;
    std::memcpy(&bits, &a, sizeof bits);
    const int biased = static_cast<int>(bits >> 52);
    const uint64_t m = (bits & ((uint64_t{1} << 52) - 1)) | (uint64_t{1} << 52);
    const int e = biased - 1075;
    // floor(log10(2) * (e + 52)); exact for every binary exponent a double has.
    int e10 = ((e + 52) * 78913) >> 18;
    const int k = 10 - e10;
    if (k <= -k_exact_powers || k >= k_exact_powers) return false;
    const int b = e + k;  // the power of two left over
    Wide whole = 0;
    // The part below the whole one against a half: -1 below, 0 exactly a
    // half, 1 above; and whether there is any part at all.
    int against_half = 0;
    bool rest_zero = false;
    if (k >= 0) {
        const int shift = -b;
        if (shift <= 0 || shift > 116) return false;
        const Wide num = Wide{m} * k_powers_of_five[static_cast<std::size_t>(k)];
        whole = num >> shift;
        const Wide rest = num & ((Wide{1} << shift) - 1);
        const Wide half = Wide{1} << (shift - 1);
        against_half = rest < half ? -1 : rest > half ? 1 : 0;
        rest_zero = rest == 0;
    } else {
        Wide num = m;
        Wide den = k_powers_of_five[static_cast<std::size_t>(-k)];
        if (b >= 0) {
            if (b > 74) return false;
            num <<= b;
        } else {
            if (-b > 63) return false;
            den <<= -b;
        }
        whole = num / den;
        const Wide rest = num % den;
        const Wide twice_rest = 2 * rest;
        against_half = twice_rest < den ? -1 : twice_rest > den ? 1 : 0;
        rest_zero = rest == 0;
    }
    bool up = false;
    if (whole >= 100000000000u) {  // twelve digits: the last one rounds
        if (whole >= 1000000000000u) return false;
        const auto last = static_cast<int>(whole % 10);
        whole /= 10;
        ++e10;
        if (last == 5 && rest_zero) return false;
        up = last > 5 || (last == 5 && !rest_zero);
    } else {
        if (whole < 10000000000u || against_half == 0) return false;
        up = against_half > 0;
    }
    uint64_t n = static_cast<uint64_t>(whole) + (up ? 1 : 0);
    if (n == 100000000000u) {  // rounded up to the next power of ten
        n /= 10;
        ++e10;
    }
    put_eleven_digits(digits, n);
    exponent = e10;
    return true;
}

// Room for the 11 digits and the 16-byte copies write_digits makes of them.
constexpr std::size_t k_digit_room = 32;

// The text of the real whose 11 significant digits (the last ones may be
// zero) and decimal exponent are given. `digits` holds k_digit_room bytes,
// '0' after the eleventh. Fixed notation is put together from 16-byte
// copies, each later one overwriting the spare end of the one before, so
// no byte is copied one at a time; the caller's k_real_text_max bytes hold
// all of them.
std::size_t write_digits(char* out, bool negative, const char* digits, int exponent) {
    int n = 11;
    while (n > 1 && digits[n - 1] == '0') --n;

    char* p = out;
    if (negative) *p++ = '-';
    if (exponent >= 0 && exponent <= 8) {
        std::memcpy(p, digits, 16);
        if (n <= exponent + 1) return static_cast<std::size_t>(p + exponent + 1 - out);  // a whole number
        p[exponent + 1] = '.';
        std::memcpy(p + exponent + 2, digits + exponent + 1, 16);
        return static_cast<std::size_t>(p + n + 1 - out);
    }
    if (exponent < 0 && exponent >= -10) {
        std::memcpy(p, "0.00000000000000", 16);
        std::memcpy(p + 1 - exponent, digits, 16);
        return static_cast<std::size_t>(p + 1 - exponent + n - out);
    }
    *p++ = digits[0];
    *p++ = '.';
    for (int i = 1; i < n; ++i) *p++ = digits[i];
    *p++ = 'E';
    *p++ = exponent < 0 ? '-' : '+';
    int e = std::abs(exponent);
    if (e < 10) *p++ = '0';
    p = std::to_chars(p, out + k_real_text_max, e).ptr;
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
    char digits[k_digit_room];
    std::memset(digits + 11, '0', k_digit_room - 11);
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

RealWriter::RealWriter() {
    // Every entry starts as zero's, which is right for whichever value of
    // bits 0 lands on it.
    for (Entry& e : entries_) {
        e.bits = 0;
        e.size = static_cast<uint8_t>(write_real(e.text, 0.0));
    }
}

// 10^0 .. 10^22, each exact in a double.
constexpr auto k_exact_tens = [] {
    std::array<double, 23> p{};
    double x = 1;
    for (double& v : p) {
        v = x;
        x *= 10;
    }
    return p;
}();

// The notation is checked here before from_chars sees it, because from_chars
// would also take "nan", "inf" and "infinity". The same walk reads the usual
// texts the quick way where that is exact: their digits as a whole number w
// of at most 2^53 and a power of ten 10^k with |k| <= 22 are both exact
// doubles, so w * 10^k or w / 10^-k rounds once, correctly, as from_chars
// and strtod do. Every real the writer makes with an exponent of -10..8
// qualifies; the others go to the library.
RealScan scan_real(const char* p, const char* end, double& value, const char*& next) {
    const char* start = p;
    const bool negative = p < end && *p == '-';
    if (negative) ++p;
    // `whole` takes every mantissa digit and may wrap past 19 of them, but
    // only once `significant` (counted from the first non-zero digit) has
    // passed 16, which sends the text to the library anyway.
    uint64_t whole = 0;
    int significant = 0;
    int exponent = 0;
    bool exponent_fits = true;  // within what the quick way could take
    const char* digits = p;
    for (; p < end && static_cast<unsigned char>(*p - '0') <= 9; ++p) {
        whole = whole * 10 + static_cast<uint64_t>(*p - '0');
        significant += whole != 0;
    }
    std::size_t mantissa_digits = static_cast<std::size_t>(p - digits);
    if (p < end && *p == '.') {
        const char* fraction = ++p;
        for (; p < end && static_cast<unsigned char>(*p - '0') <= 9; ++p) {
            whole = whole * 10 + static_cast<uint64_t>(*p - '0');
            significant += whole != 0;
        }
        mantissa_digits += static_cast<std::size_t>(p - fraction);
        exponent = -static_cast<int>(p - fraction);
    }
    if (mantissa_digits == 0) {
        next = p;
        return RealScan::not_a_real;
    }
    if (p < end && (*p == 'e' || *p == 'E')) {
        ++p;
        const bool down = p < end && *p == '-';
        if (p < end && (*p == '+' || *p == '-')) ++p;
        const char* exponent_digits = p;
        // Stops counting once past any exponent the quick way takes.
        int e = 0;
        for (; p < end && static_cast<unsigned char>(*p - '0') <= 9; ++p)
            if (e <= 1000) e = e * 10 + (*p - '0');
        if (p == exponent_digits) {
            next = p;
            return RealScan::not_a_real;
        }
        exponent_fits = e <= 1000;
        exponent += down ? -e : e;
    }
    next = p;
    if (significant <= 16 && whole <= (uint64_t{1} << 53) && exponent_fits && exponent >= -22 &&
        exponent <= 22) {
        double v = static_cast<double>(whole);
        v = exponent < 0 ? v / k_exact_tens[static_cast<std::size_t>(-exponent)]
                         : v * k_exact_tens[static_cast<std::size_t>(exponent)];
        value = negative ? -v : v;
        return RealScan::ok;
    }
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
