#pragma once
// The colour pair an atom carries (element shell table, `l` record): the
// element colour in the high byte, the colour-scale colour in the low byte.
// Only the low four bits of each byte are a colour; the rest is ignored, so
// a pair read from a file can never yield a colour outside 0 .. 15.
#include <cstdint>

namespace orbi {

constexpr int element_colour(int16_t pair) {
    return (static_cast<uint16_t>(pair) >> 8) & 15;
}

constexpr int scale_colour(int16_t pair) {
    return static_cast<uint16_t>(pair) & 15;
}

// The colour an atom is drawn in: its element colour, unless the Color Scale
// option is on or the element colour is 0 (black would vanish on the
// background), then the scale colour.
constexpr int drawing_colour(int16_t pair, bool colour_scale) {
    const int element = element_colour(pair);
    return (!colour_scale && element != 0) ? element : scale_colour(pair);
}

}  // namespace orbi
