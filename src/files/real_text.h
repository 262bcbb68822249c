#pragma once
// Reals as a chemical file writes and reads them.
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <string>
#include <string_view>

#include "common/result.h"

namespace orbi {

// The file's text of a real: rounded to 11 significant digits, trailing zeros
// dropped; zero and negative zero give "0"; fixed notation when the decimal
// exponent E of the rounded value is -10..8 ("100", "0.0000000001",
// "123456789.5"), else "d.dddE+XX" with at least two exponent digits
// ("1.E+09", "1.5E+12", "2.5E-11"). A finite value whose rounding would pass
// the largest double is rounded down instead, so every text written reads
// back. NaN and the infinities have no text in the file: NaN is written "0"
// and an infinity as the largest finite value of its sign.
std::string real_text(double value);

// The inverse of real_text, taking every real notation the reader accepts
// (an integer text too). The reason on failure names the text.
Result<double> parse_real(std::string_view text);

// The pieces the line writer and reader work with, without a string per real.

// The longest real text: "-0.00000000012345678901".
inline constexpr std::size_t k_real_text_max = 32;

// Writes real_text(value) into `out`, which has room for k_real_text_max
// bytes; returns the length written.
std::size_t write_real(char* out, double value);

// Writes reals as write_real does, remembering the texts of the last values
// it wrote: a model repeats its radii and its never-turned angles line after
// line. Each remembered text is copied whole (k_real_text_max bytes), so
// `out` needs that room as for write_real.
class RealWriter {
public:
    RealWriter();
    std::size_t write(char* out, double value) {
        uint64_t bits = 0;
        std::memcpy(&bits, &value, sizeof bits);
        Entry& e = entries_[(bits * 0x9E3779B97F4A7C15u) >> (64 - k_entry_bits)];
        if (e.bits != bits) [[unlikely]] {
            e.bits = bits;
            e.size = static_cast<uint8_t>(write_real(e.text, value));
        }
        std::memcpy(out, e.text, k_real_text_max);
        return e.size;
    }

private:
    static constexpr int k_entry_bits = 7;
    struct Entry {
        uint64_t bits;
        uint8_t size;
        char text[k_real_text_max];
    };
    Entry entries_[std::size_t{1} << k_entry_bits];
};

enum class RealScan { ok, not_a_real, out_of_range };

// Reads the real that starts at `p` and sets `next` just past its notation
// (also on failure, so the caller can show what it found). `value` is set
// only when the result is ok; it is then always finite. Nothing after the
// notation is looked at: "1.5x" scans as 1.5 with `next` at the x.
RealScan scan_real(const char* p, const char* end, double& value, const char*& next);

}  // namespace orbi
