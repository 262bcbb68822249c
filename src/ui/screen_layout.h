#pragma once
// The fixed text windows of the model builder's screen.
#include <array>

#include "dos/windows.h"

namespace orbi {

namespace win {
constexpr int command_bar = 1;
constexpr int face_column = 2;
constexpr int work = 3;
constexpr int symbols = 4;
constexpr int prompt = 5;
constexpr int popup = 6;
constexpr int axis_label = 10;
constexpr int colour_strip = 11;
}  // namespace win

inline const WindowParams k_work_window{win::work, 15, 3, "ORBILANE VERSION 4.2", 1, 2, 23, 75};

// Made at start-up in this order.
inline const std::array<WindowParams, 7> k_start_windows{{
    {win::command_bar, 15, 0, "", 0, 2, 1, 72},
    {win::face_column, 15, 0, "", 5, 77, 19, 3},
    k_work_window,
    {win::symbols, 15, 0, "", 2, 0, 22, 2},
    {win::prompt, 15, 0, "", 24, 0, 1, 80},
    {win::axis_label, 15, 0, "", 2, 77, 3, 3},
    {win::colour_strip, 15, 0, "", 7, 76, 15, 1},
}};

}  // namespace orbi
