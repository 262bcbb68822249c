/*
 * Implements a small printf-like formatter over typed values: index 0 is int32, 1 is double, 2 is
 * string. format walks the text and takes one value per '%'. It reads a '-' or '0' flag, a width,
 * a precision and an optional letter, which is taken only if it suits the value's type. Then it
 * builds the body and pads it. A real with a precision but no letter goes through fixed_half_up,
 * and with neither through format_real; both round half away from zero on the exact binary value.
 * Values left over make the call fail.
 */
#include "common/format.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <cstdio>

namespace orbi {

namespace {

template <class... A>
std::string printf_string(const char* fmt, A... args) {
    // The first call only measures; the buffer is one byte longer for the terminator and is
    // trimmed afterwards. A zero or negative length gives "".
    const int n = std::snprintf(nullptr, 0, fmt, args...);
    if (n <= 0) return {};
    std::string s(static_cast<size_t>(n) + 1, '\0');
    std::snprintf(s.data(), s.size(), fmt, args...);
    s.resize(static_cast<size_t>(n));
    return s;
}

// |v| with `decimals` decimals, rounded half up on the exact binary value.
// printf alone would round half to even, and multiplying by a power of ten
// first would round before we decide; so the value is expanded exactly and
// the digit after the last kept one decides.
std::string fixed_half_up(double v, int decimals) {
    const double a = std::fabs(v);
    int exp2 = 0;
    std::frexp(a, &exp2);
    // A double is m * 2^(exp2 - 53): that many fractional digits are exact.
    const int exact = std::max(0, 53 - exp2);
    const int shown = std::max(decimals + 1, exact);
    std::string digits = printf_string("%.*f", shown, a);
    const size_t point = digits.find('.');
    std::string int_part = digits.substr(0, point);
    std::string frac = digits.substr(point + 1);
    // The digit after the last kept one decides; shown is at least decimals + 1, so that digit
    // always exists.
    const bool round_up = frac[static_cast<size_t>(decimals)] >= '5';
    std::string kept = int_part + frac.substr(0, static_cast<size_t>(decimals));
    if (round_up) {
        int i = static_cast<int>(kept.size()) - 1;
        while (i >= 0 && kept[static_cast<size_t>(i)] == '9') kept[static_cast<size_t>(i--)] = '0';
        if (i >= 0)
            ++kept[static_cast<size_t>(i)];
        else
            kept.insert(kept.begin(), '1');
    }
    const size_t int_len = kept.size() - static_cast<size_t>(decimals);
    std::string out = kept.substr(0, int_len);
    if (decimals > 0) out += "." + kept.substr(int_len);
    // The sign is dropped when everything rounds to zero, so -0.001 with two decimals gives
    // "0.00", not "-0.00".
    const bool zero = kept.find_first_not_of('0') == std::string::npos;
    if (v < 0 && !zero) out.insert(out.begin(), '-');
    return out;
}

constexpr int k_max_precision = 60;

struct Conversion {
    bool left = false;
    bool zeros = false;
    int width = 0;
    int precision = -1;  // none
    char letter = 0;     // none
};

bool letter_suits(char c, const FormatArg& arg) {
    switch (arg.index()) {
        // A letter that does not suit is left unread and comes out as text: "%5s" with an int pads
        // the number to 5 and then prints "s".
        case 0: return c == 'd' || c == 'c' || c == 'x';
        case 1: return c == 'f' || c == 'e' || c == 'g';
        default: return c == 's';
    }
}

std::string body(const Conversion& s, const FormatArg& arg) {
    if (const int32_t* i = std::get_if<int32_t>(&arg)) {
        // Only the low byte is kept: 321 & 0xFF is 65, giving 'A'.
        if (s.letter == 'c') return std::string(1, static_cast<char>(*i & 0xFF));
        if (s.letter == 'x')
            return printf_string("%.*x", std::max(s.precision, 1), static_cast<uint32_t>(*i));
        return printf_string("%.*d", std::max(s.precision, 1), *i);
    }
    if (const double* d = std::get_if<double>(&arg)) {
        if (s.letter != 0) {
            const int prec = s.precision >= 0 ? s.precision : 6;
            const char fmt[] = {'%', '.', '*', s.letter, '\0'};
            return printf_string(fmt, prec, *d);
        }
        // Non-finite values skip fixed_half_up and go to format_real's %g form.
        if (s.precision >= 0 && std::isfinite(*d)) return fixed_half_up(*d, s.precision);
        return format_real(*d);
    }
    const std::string& str = std::get<std::string>(arg);
    // For strings the precision is a maximum length: "%.3" with "carbon" gives "car".
    if (s.precision >= 0 && static_cast<size_t>(s.precision) < str.size())
        return str.substr(0, static_cast<size_t>(s.precision));
    return str;
}

std::string pad(const Conversion& s, std::string text, bool numeric) {
    const int len = static_cast<int>(text.size());
    if (len >= s.width) return text;
    const size_t fill = static_cast<size_t>(s.width - len);
    if (s.left) return text + std::string(fill, ' ');
    if (!s.zeros) return std::string(fill, ' ') + text;
    // Zeros go after a leading sign: "-5" at width 4 gives "-005". Strings and %c get the zeros in
    // front with no sign check.
    const size_t after_sign = numeric && !text.empty() && (text[0] == '-' || text[0] == '+') ? 1 : 0;
    text.insert(after_sign, fill, '0');
    return text;
}

int read_number(const std::string& f, size_t& i) {
    int n = 0;
    while (i < f.size() && std::isdigit(static_cast<unsigned char>(f[i]))) {
        // Each number is capped at 1000, so a long run of digits cannot overflow int.
        n = std::min(n * 10 + (f[i] - '0'), 1000);
        ++i;
    }
    return n;
}

}  // namespace

std::string format_real(double v) {
    const double a = std::fabs(v);
    if (a == 0) return "0";
    // Zero, non-finite values and magnitudes outside 1e-11 to 1e7 skip the fixed form and use
    // %.10g.
    if (!std::isfinite(v) || a < 1e-11 || a > 1e7) return printf_string("%.10g", v);
    std::string s = fixed_half_up(v, 10);
    const size_t point = s.find('.');
    const size_t last = s.find_last_not_of('0');
    // Trailing zeros are trimmed, and the point too when nothing is left after it: 2.5 gives "2.5"
    // and 3.0 gives "3".
    s.erase(last == point ? point : last + 1);
    return s;
}

Result<std::string> format(const std::string& fmt, const std::vector<FormatArg>& args) {
    std::string out;
    size_t next = 0;
    size_t i = 0;
    while (i < fmt.size()) {
        const char c = fmt[i++];
        if (c != '%') {
            out += c;
            continue;
        }
        // "%%" is a literal percent sign and uses no value.
        if (i < fmt.size() && fmt[i] == '%') {
            out += '%';
            ++i;
            continue;
        }
        // No value left: the "%" and whatever follows it are plain text.
        if (next >= args.size()) {
            out += '%';
            continue;
        }
        const FormatArg& arg = args[next++];
        Conversion s;
        if (i < fmt.size() && fmt[i] == '-') {
            s.left = true;
            ++i;
        }
        if (i < fmt.size() && fmt[i] == '0') {
            s.zeros = true;
            ++i;
        }
        s.width = read_number(fmt, i);
        // A point counts only with digits after it, so "%." ends a sentence.
        if (i + 1 < fmt.size() && fmt[i] == '.' && std::isdigit(static_cast<unsigned char>(fmt[i + 1]))) {
            ++i;
            s.precision = std::min(read_number(fmt, i), k_max_precision);
        }
        if (i < fmt.size() && letter_suits(fmt[i], arg)) s.letter = fmt[i++];
        // Both reals and ints count as numeric for zero padding, except ints shown with %c.
        const bool numeric = arg.index() != 2 && s.letter != 'c';
        out += pad(s, body(s, arg), numeric);
    }
    // More values than conversions is an error; fewer is not, since each leftover '%' is printed
    // as text.
    if (next < args.size()) {
        return Error{"The format \"" + fmt + "\" has too few \"%\" for its " + std::to_string(args.size()) +
                     " values."};
    }
    return out;
}

}  // namespace orbi
