/*
 * Checks that without_blanks drops only space characters at the two ends of a string_view. Inner
 * spaces, tabs and byte 0 stay in place.
 */
#include "common/blanks.h"

#include <gtest/gtest.h>

#include <string_view>

namespace orbi {
namespace {

TEST(Blanks, DropsBlanksAtBothEndsOnly) {
    struct Case {
        std::string_view text, want;
        const char* why;
    };
    // The byte-0 row builds its string_view with an explicit length of 3, since a plain literal
    // would stop at the first zero byte.
    const Case cases[] = {
        {"C ", "C", "a symbol padded on the right"},
        {" Cl", "Cl", "padded on the left"},
        {"  1 2  ", "1 2", "blanks inside stay"},
        {"   ", "", "all blanks"},
        {"", "", "nothing"},
        {"\tH\t", "\tH\t", "a tab is not a blank"},
        {std::string_view("\0C\0", 3), std::string_view("\0C\0", 3), "nor is byte 0"},
    };
    for (const Case& c : cases) EXPECT_EQ(without_blanks(c.text), c.want) << c.why;
}

}  // namespace
}  // namespace orbi
