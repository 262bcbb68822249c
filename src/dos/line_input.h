#pragma once
// Echoed line input in the current window.
#include <optional>
#include <string>

namespace orbi {

class Pc;

// Reads characters up to Enter, echoing them at the cursor; Backspace takes
// the last one back. Esc abandons the line (nullopt).
std::optional<std::string> read_line(Pc& pc);

// A line read as a decimal integer (blanks around it allowed); nullopt when
// it is none or does not fit in 16 bits, or on Esc.
std::optional<int> read_int(Pc& pc);

}  // namespace orbi
