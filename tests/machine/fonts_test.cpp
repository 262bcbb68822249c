#include "machine/fonts.h"

#include <gtest/gtest.h>

#include <bit>
#include <map>
#include <string>
#include <vector>

namespace orbi {
namespace {

struct Named {
    const char* name;
    const Font& font;
    int height;
};

std::vector<Named> all_fonts() {
    return {{"8x8", font_8x8(), 8}, {"8x14", font_8x14(), 14}, {"8x16", font_8x16(), 16}};
}

std::vector<uint8_t> rows(const Font& f, uint8_t ch) {
    return std::vector<uint8_t>(f.glyph(ch), f.glyph(ch) + f.height);
}

// A mix-up of the code page (a look-alike or another glyph in a byte's
// place) shows as two bytes sharing a glyph or a printable byte drawn blank.
TEST(Fonts, OnlyTheBlankBytesAreBlankAndEveryOtherGlyphIsItsOwn) {
    for (const auto& [name, font, height] : all_fonts()) {
        ASSERT_EQ(font.height, height) << name;
        std::map<std::vector<uint8_t>, int> seen;
        for (int b = 0; b < 256; ++b) {
            const auto g = rows(font, static_cast<uint8_t>(b));
            const bool blank = g == std::vector<uint8_t>(height, 0);
            const bool should_be_blank = b == 0x00 || b == 0x20 || b == 0xFF;
            EXPECT_EQ(blank, should_be_blank) << name << " byte " << b;
            if (blank) continue;
            const auto [it, fresh] = seen.emplace(g, b);
            EXPECT_TRUE(fresh) << name << " bytes " << it->second << " and " << b << " share a glyph";
        }
    }
}

// Frames and the periodic table are drawn from these pieces: they only join
// when the horizontal stroke sits on the same row in every piece and the
// vertical stroke in the same columns.
TEST(Fonts, SingleLineBoxPiecesJoin) {
    for (const auto& [name, font, height] : all_fonts()) {
        const auto horizontal = rows(font, 0xC4);
        const auto vertical = rows(font, 0xB3);
        int bar = -1;
        for (int r = 0; r < height; ++r) {
            if (horizontal[r] == 0xFF) {
                EXPECT_EQ(bar, -1) << name << ": C4 has more than one full row";
                bar = r;
            } else {
                EXPECT_EQ(horizontal[r], 0) << name << ": C4 row " << r;
            }
        }
        ASSERT_NE(bar, -1) << name << ": C4 has no full row";
        const uint8_t stem = vertical[0];
        ASSERT_NE(stem, 0) << name;
        for (int r = 0; r < height; ++r) ASSERT_EQ(vertical[r], stem) << name << ": B3 row " << r;

        // For each piece: which parts of the cross it has (left, right, up, down).
        struct Piece {
            uint8_t ch;
            bool left, right, up, down;
        };
        const Piece pieces[] = {
            {0xDA, false, true, false, true}, {0xBF, true, false, false, true},
            {0xC0, false, true, true, false}, {0xD9, true, false, true, false},
            {0xC3, false, true, true, true},  {0xB4, true, false, true, true},
            {0xC2, true, true, false, true},  {0xC1, true, true, true, false},
            {0xC5, true, true, true, true},
        };
        const int centre = std::countr_zero(stem);  // lowest set bit of the stem
        for (const Piece& p : pieces) {
            const auto g = rows(font, p.ch);
            // The bar row: the stem, plus the bar to the left and right of it.
            const uint8_t left_half = static_cast<uint8_t>(0xFF << (centre + 1));
            const uint8_t right_half = static_cast<uint8_t>(0xFF >> (8 - centre));
            const uint8_t want_bar =
                static_cast<uint8_t>(stem | (p.left ? left_half : 0) | (p.right ? right_half : 0));
            EXPECT_EQ(g[bar] & (left_half | right_half | stem), want_bar)
                << name << " piece " << int(p.ch) << " bar row";
            EXPECT_EQ(g[0], p.up ? stem : 0) << name << " piece " << int(p.ch) << " top row";
            EXPECT_EQ(g[height - 1], p.down ? stem : 0) << name << " piece " << int(p.ch) << " bottom row";
        }
    }
}

TEST(Fonts, DoubleLinePiecesAreNotTheSingleOnes) {
    for (const auto& [name, font, height] : all_fonts()) {
        int full_rows = 0;
        for (uint8_t r : rows(font, 0xCD)) full_rows += r == 0xFF;
        EXPECT_EQ(full_rows, 2) << name << ": CD should be two full rows";
        const uint8_t stems = font.glyph(0xBA)[0];
        EXPECT_EQ(std::popcount(stems), 4) << name << ": BA should be two strokes of two";
        for (int r = 0; r < height; ++r) EXPECT_EQ(font.glyph(0xBA)[r], stems) << name;
    }
}

TEST(Fonts, SolidBlockFillsTheCell) {
    for (const auto& [name, font, height] : all_fonts())
        EXPECT_EQ(rows(font, 0xDB), std::vector<uint8_t>(height, 0xFF)) << name;
}

}  // namespace
}  // namespace orbi
