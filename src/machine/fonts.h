#pragma once
// Code page 437 bitmap fonts, 8 pixels wide: one byte per glyph row, bit 7
// the leftmost pixel, 256 glyphs in code page order. The glyph data is
// generated at build time from the Debian console-font packages.
#include <cstdint>

namespace orbi {

struct Font {
    int height;           // 8, 14 or 16
    const uint8_t* rows;  // 256 * height bytes
    const uint8_t* glyph(uint8_t ch) const { return rows + static_cast<int>(ch) * height; }
};

const Font& font_8x8();
const Font& font_8x14();
const Font& font_8x16();

}  // namespace orbi
