// The two colours of a colour pair and which one an atom is drawn in.
#include "chemistry/colour_pair.h"

#include <gtest/gtest.h>

#include "chemistry/element_shells.h"

namespace orbi {
namespace {

TEST(ColourPair, ElementColourUnlessColourScaleOrBlack) {
    struct Case {
        const char* what;
        int16_t pair;
        int element, scale, plain, with_scale;  // drawing colour without / with Color Scale
    };
    // The element colour is the low four bits of the high byte and the scale colour the low four
    // bits of the low byte, so 0x7A3B gives 10 and 11. An atom is drawn in its element colour
    // unless Color Scale is on or that colour is 0, as with 0x000C, which draws 12 either way.
    const Case cases[] = {
        {"hydrogen", 0x0F08, 15, 8, 15, 8},
        {"oxygen", 0x010D, 1, 13, 1, 13},
        {"element colour 0 falls back to the scale colour", 0x000C, 0, 12, 12, 12},
        {"high bits of each byte are ignored", 0x7A3B, 10, 11, 10, 11},
        {"high bits alone make colour 0", 0x3050, 0, 0, 0, 0},
        {"negative word from a file", static_cast<int16_t>(0xF1F2), 1, 2, 1, 2},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(element_colour(c.pair), c.element) << c.what;
        EXPECT_EQ(scale_colour(c.pair), c.scale) << c.what;
        EXPECT_EQ(drawing_colour(c.pair, false), c.plain) << c.what << ", Color Scale off";
        EXPECT_EQ(drawing_colour(c.pair, true), c.with_scale) << c.what << ", Color Scale on";
    }
    auto carbon = element_shells("C ");
    ASSERT_TRUE(carbon);
    // Carbon's shell row 0x050A draws as 5 plain and as 10 with Color Scale.
    EXPECT_EQ(drawing_colour(carbon->colour, false), 5) << "carbon 0x050A";
    EXPECT_EQ(drawing_colour(carbon->colour, true), 10) << "carbon 0x050A";
}

}  // namespace
}  // namespace orbi
