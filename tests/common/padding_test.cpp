#include "common/padding.h"

#include <gtest/gtest.h>

namespace orbi {
namespace {

// Columns line up by characters: "σ" is two bytes but one column.
TEST(Padding, CountsCharactersNotBytes) {
    EXPECT_EQ(pad_right("C", 3), "C  ");
    EXPECT_EQ(pad_right("\xCF\x83", 3), "\xCF\x83  ");
    EXPECT_EQ(pad_right("\xC3\x85-H", 4), "\xC3\x85-H ");
    EXPECT_EQ(pad_left("\xCF\x83", 3), "  \xCF\x83");
    EXPECT_EQ(pad_left("12.5", 6), "  12.5");
    EXPECT_EQ(pad_right("longer", 3), "longer") << "never cut";
    EXPECT_EQ(pad_left("", 2), "  ");
}

}  // namespace
}  // namespace orbi
