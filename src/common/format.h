#pragma once
// Formatted output: "%%" writes "%"; any other "%" takes the next value,
// with optional "-", width (a leading 0 pads with zeros), "." and precision,
// and an optional conversion letter (d, s, f, e, g, c, x). Without a letter,
// integers are decimal, strings their characters, reals as format_real.
// Padding goes on the left, on the right after "-", and never cuts.
#include <cstdint>
#include <string>
#include <variant>
#include <vector>

#include "common/result.h"

namespace orbi {

using FormatArg = std::variant<int32_t, double, std::string>;

// A real rounded half up at the tenth decimal, trailing zeros and a trailing
// point dropped: 0.772, 1.34, 2, 0.05.
std::string format_real(double v);

// Fails when the format runs out of "%" for the values given.
Result<std::string> format(const std::string& fmt, const std::vector<FormatArg>& args);

}  // namespace orbi
