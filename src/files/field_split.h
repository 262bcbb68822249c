#pragma once
// The loose reading of a chemical-file line that the viewer uses: the line
// cut into fields at every '(', ',' and ')', and single fields read as the
// file reader reads integers and reals. Nothing here looks past the text it
// is given, so a caller that hands over a piece of a line reads only that
// piece.
#include <cstdint>
#include <optional>
#include <string_view>
#include <vector>

namespace orbi {

// Cuts `line` at every '(', ',' and ')'. A run of separators counts as one
// and the line's ends are no fields, so no field is empty. The fields point
// into `line`; `out` is cleared first (its capacity is kept for the next line).
void split_fields(std::string_view line, std::vector<std::string_view>& out);

enum class IntScan { ok, not_a_number, out_of_range };

// Reads the whole number that starts at `p` (an optional '-', then decimal
// digits) and sets `next` just past its digits, also on failure. `value` is
// set only when the result is ok, that is when the number lies in
// -32768..32767. Nothing after the digits is looked at.
[[gnu::always_inline]] inline IntScan scan_int16(const char* p, const char* end, int16_t& value,
                                                 const char*& next) {
    const bool negative = p < end && *p == '-';
    if (negative) ++p;
    const char* digits = p;
    // Capped once past the range, so a long run of digits cannot overflow.
    int32_t magnitude = 0;
    while (p < end && *p >= '0' && *p <= '9') {
        if (magnitude <= 32768) magnitude = magnitude * 10 + (*p - '0');
        ++p;
    }
    next = p;
    if (p == digits) return IntScan::not_a_number;
    const int32_t v = negative ? -magnitude : magnitude;
    if (v < -32768 || v > 32767) return IntScan::out_of_range;
    value = static_cast<int16_t>(v);
    return IntScan::ok;
}

// A whole field as a 16-bit integer, blanks (space, tab, CR) around it
// allowed; nullopt when anything else is in the field or it is out of range.
std::optional<int16_t> field_int16(std::string_view field);

// A whole field as a real in either notation of the file ("0.772",
// "7.72E-01", "1.E+09", or an integer text), blanks around it allowed.
std::optional<double> field_real(std::string_view field);

}  // namespace orbi
