#pragma once
// ROTASKOP: lists the chemical files of the current folder, and shows the
// atoms of the one chosen as a spinning cloud of ellipses until Space
// brings the list back. Ends (through Pc::end_program) on Q at the list.
#include <array>

namespace orbi {
class Pc;
}

namespace orbi::viewer {

// The palette of the animation: 16 EGA values, -1 keeping the last entry.
inline constexpr std::array<int, 16> k_viewer_palette = {0,  36, 60, 46, 52, 38, 54, 26,
                                                         10, 18, 58, 11, 57, 17, 9,  -1};

void run_rotaskop(Pc& pc);

}  // namespace orbi::viewer
