/*
 * Checks short_place and long_place on each mix of a named or empty file and a nonzero or zero
 * line. An empty name and a zero line are each left out, and with both missing the result is an
 * empty string.
 */
#include "common/source_place.h"

#include <gtest/gtest.h>

namespace orbi {
namespace {

TEST(SourcePlace, SaysThePartsThatAreKnown) {
    struct Case {
        SourcePlace place;
        const char* short_form;
        const char* long_form;
    };
    const Case cases[] = {
        {{"keys.txt", 3}, "keys.txt:3", "File keys.txt, line 3"},
        {{"MODEL.CHM", 0}, "MODEL.CHM", "File MODEL.CHM"},
        {{{}, 12}, "line 12", "line 12"},
        {{{}, 0}, "", ""},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(short_place(c.place), c.short_form);
        EXPECT_EQ(long_place(c.place), c.long_form);
    }
}

}  // namespace
}  // namespace orbi
