#include "common/utf8.h"

#include <gtest/gtest.h>

#include <string>

#include "common/cp437.h"

namespace orbi {
namespace {

// Every way bytes can fail to be UTF-8, each found where its sequence starts.
TEST(Utf8, FindsTheFirstFaultAndWhereItStarts) {
    struct Case {
        std::string bytes;
        std::string fault;  // empty when well-formed
        size_t offset;
    };
    const Case cases[] = {
        {"", "", 0},
        {"plain ASCII", "", 0},
        {std::string("nul \0 is a character", 20), "", 0},
        {"\xC3\xA9\xE2\x82\xAC\xF0\x9F\x98\x80", "", 0},        // é € and an emoji
        {"\xC2\x80\xDF\xBF\xE0\xA0\x80\xEF\xBF\xBF", "", 0},    // the ends of the 2- and 3-byte ranges
        {"\xED\x9F\xBF\xEE\x80\x80\xF4\x8F\xBF\xBF", "", 0},    // either side of the surrogates, U+10FFFF
        {"\xC0\x80H", "an overlong form", 0},
        {"ab\xC1\xBF", "an overlong form", 2},
        {"\xE0\x9F\xBF", "an overlong form", 0},
        {"x\xF0\x8F\xBF\xBF", "an overlong form", 1},
        {"\xED\xA0\x80", "a surrogate", 0},
        {"a\xED\xBF\xBF", "a surrogate", 1},
        {"\xF4\x90\x80\x80", "a code point above U+10FFFF", 0},
        {"\xF7\xBF\xBF\xBF", "a code point above U+10FFFF", 0},
        {"abc\xE2\x82", "a sequence cut short", 3},
        {"\xE2\x82x", "a sequence cut short", 0},
        {"\xC3", "a sequence cut short", 0},
        {"\xF0\x9F\x98 ", "a sequence cut short", 0},
        {"ok\x80", "a continuation byte with no lead byte", 2},
        {"\xC3\xA9\xA9", "a continuation byte with no lead byte", 2},
        {"\xF8\x88\x80\x80\x80", "a byte UTF-8 never uses", 0},
        {"\xFF", "a byte UTF-8 never uses", 0},
    };
    for (const Case& c : cases) {
        const auto fault = utf8::first_fault(c.bytes);
        if (c.fault.empty()) {
            EXPECT_FALSE(fault) << c.bytes << ": " << utf8::describe(*fault);
            continue;
        }
        ASSERT_TRUE(fault) << c.fault;
        EXPECT_EQ(fault->what, c.fault) << c.fault << " at " << c.offset;
        EXPECT_EQ(fault->offset, c.offset) << c.fault;
    }
    EXPECT_EQ(utf8::describe({5, "a surrogate"}), "a surrogate at byte offset 5");
}

TEST(Utf8, DecodesAndEncodesTheSameCodePoints) {
    for (char32_t cp : {U'\0', U'A', U'\u00E9', U'\u07FF', U'\u0800', U'\u20AC', U'\uFFFF', U'\U00010000',
                        U'\U0010FFFF'}) {
        std::string bytes;
        utf8::put(bytes, cp);
        const utf8::Step step = utf8::char_at(bytes, 0);
        ASSERT_TRUE(step.ch) << static_cast<unsigned>(cp);
        EXPECT_EQ(step.ch->code_point, cp);
        EXPECT_EQ(step.ch->length, bytes.size());
    }
}

// Conversion to the code page shows what it cannot read as '?', byte by
// byte; it never turns a bad form into the character it would spell.
TEST(Utf8, CodePageConversionNeverReadsABadFormAsACharacter) {
    EXPECT_EQ(cp437::from_utf8("\xC0\x80H"), "??H");
    EXPECT_EQ(cp437::from_utf8("\xE0\x81\x81"), "???");
    EXPECT_EQ(cp437::from_utf8("\xCF\x83 \xE2\x82"), "\xE5 ??");
    EXPECT_EQ(cp437::from_utf8("\xC3\xA9\xE4\xB8\x80"), "\x82?") << "a character the code page lacks";
}

TEST(Utf8, CountsCharactersNotBytes) {
    EXPECT_EQ(utf8::count_chars(""), 0u);
    EXPECT_EQ(utf8::count_chars("\xCF\x83-\xF0\x9F\x98\x80"), 3u);
    EXPECT_EQ(utf8::count_chars("\xC0\x80"), 2u) << "each bad byte is one glyph";
}

}  // namespace
}  // namespace orbi
