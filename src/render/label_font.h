#pragma once
// The text of a worksheet picture's labels.
//
// At 1x a label is the PC's 8 x 8 text, as on the screen. Larger, it is
// drawn from an outline font (generated at build time from a TrueType font
// by tools/labelfontgen.cpp) at the size of the 8 x 8 cell enlarged: its
// tallest letter and deepest descender just fill the 8 x scale pixels of
// the box, and each character takes its own width. A character the outline
// font lacks (those past ASCII) is its 8 x 8 glyph enlarged.
#include <cstdint>
#include <span>
#include <string_view>
#include <vector>

namespace orbi::tool {

// A point of a glyph's contour in font units, y upwards: on the curve, or
// the control point of a quadratic piece (two control points in a row have
// an on-curve point midway between them).
struct OutlinePoint {
    int16_t x, y;
    uint8_t on;
};

struct OutlineGlyph {
    int16_t advance;         // font units
    uint32_t first_point;    // into OutlineFont::points
    uint32_t first_contour;  // into OutlineFont::ends
    uint32_t contours;
};

struct OutlineFont {
    int units_per_em;
    // The highest and lowest ink of the letters and digits, font units
    // above and below the baseline.
    int ascent, descent;
    uint8_t first;                       // the character of glyphs[0]
    std::span<const OutlineGlyph> glyphs;  // consecutive characters
    std::span<const OutlinePoint> points;
    // Each contour's last point, counted from its glyph's first point.
    std::span<const uint16_t> ends;
};

// Generated at build time.
const OutlineFont& label_outline_font();

// The width in pixels of a label's box holding `cp437` at `scale`: 8 a
// character at 1x. The box is 8 x scale pixels high.
int label_width(std::string_view cp437, int scale);

// How a label is drawn at `scale` of 2 or more: the coverage (0 to 1) of
// its text and of its halo (the text grown by `scale` pixels each way, which
// keeps lines and atoms off it), over its box grown by `scale` pixels on
// each side. Row-major, `width` x `height`.
struct LabelMask {
    int width = 0, height = 0;
    std::vector<double> ink, halo;
};
LabelMask label_mask(std::string_view cp437, int scale);

}  // namespace orbi::tool
