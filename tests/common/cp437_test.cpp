#include "common/cp437.h"

#include <gtest/gtest.h>

#include <string>

namespace orbi {
namespace {

// A document's text keeps its line ends and tabs; every other byte, control
// codes too, is the glyph the code page shows for it.
TEST(Cp437, DocumentTextKeepsLineEndsAndTabsAndShowsEveryOtherByte) {
    struct Case {
        std::string bytes;
        std::string utf8;
        const char* why;
    };
    const Case cases[] = {
        {"Keys: B Enter\r\n", "Keys: B Enter\r\n", "CR LF and plain ASCII stay"},
        {"\t1(sp3~1)\n", "\t1(sp3~1)\n", "a tab stays"},
        {"\xE5 bond and \xE3 bond", "σ bond and π bond", "sigma and pi are the Greek letters"},
        {"1 + 1.81 \x8F", "1 + 1.81 Å", "the Angstrom sign"},
        {std::string("\x01\x1B\x0C\x7F", 4), "☺←♀⌂", "other control codes are their glyphs"},
        {std::string("a\0b", 3), "a b", "byte 0 is a blank, as on the screen"},
        {"\xC4\xC4\xB3", "──│", "box lines"},
    };
    for (const Case& c : cases) EXPECT_EQ(cp437::document_to_utf8(c.bytes), c.utf8) << c.why;
    EXPECT_EQ(cp437::to_utf8("\n"), "◙") << "the screen's table shows byte 10 as a glyph";
}

}  // namespace
}  // namespace orbi
