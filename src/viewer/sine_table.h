#pragma once
// The viewer's turning table. An angle index runs from 0 to 179 in steps of
// 2 degrees; its sine is entry k and its cosine entry k + 45, so the table
// holds 227 entries, 10000 sin(2k degrees) rounded to the nearest integer.
// All turning is done in whole numbers on this table.
#include <array>
#include <cstdint>

namespace orbi::viewer {

inline constexpr int k_angle_steps = 180;   // indices 0 .. 179
inline constexpr int k_cosine_offset = 45;  // a quarter turn in steps
inline constexpr int k_sine_scale = 10000;

using SineTable = std::array<int32_t, 227>;

SineTable make_sine_table();

// Sine and cosine of an angle index (0 .. 179), scaled by 10000.
inline int32_t sine_of(const SineTable& t, int index) {
    return t[static_cast<std::size_t>(index)];
}
inline int32_t cosine_of(const SineTable& t, int index) {
    return t[static_cast<std::size_t>(index + k_cosine_offset)];
}

}  // namespace orbi::viewer
