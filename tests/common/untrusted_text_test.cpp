// Text from a model file, a printer stream or the command line, made safe
// for a terminal and for JSON.
#include "common/untrusted_text.h"

#include <gtest/gtest.h>

namespace orbi {
namespace {

// terminal_text maps control bytes to the Unicode control pictures. Bytes that are not part of
// well-formed UTF-8 become the code page 437 glyph of each byte, one glyph per byte, so nothing in
// the output acts as a control sequence.
TEST(UntrustedText, TerminalTextShowsEveryControlAndStrayByteAsAGlyph) {
    struct Case {
        std::string in;
        bool keep_line_breaks;
        std::string want;
        const char* why;
    };
    // keep_line_breaks lets only a bare line feed through; every other control still becomes its
    // picture.
    const Case cases[] = {
        {"plain C2H6 \u00C5 \u03C3 \u00B0", false, "plain C2H6 \u00C5 \u03C3 \u00B0", "safe UTF-8 unchanged"},
        {"\U0001F600", false, "\U0001F600", "four-byte characters unchanged"},
        {"\x1b[2J", false, "\u241B[2J", "ESC as its control picture"},
        {"a\x07\x7f", false, "a\u2407\u2421", "BEL and DEL as their pictures"},
        {std::string("a\0b", 3), false, "a\u2400b", "NUL too"},
        {"one\ntwo", false, "one\u240Atwo", "a line break inside a message cannot start a line"},
        {"one\ntwo\n", true, "one\ntwo\n", "unless line breaks are kept"},
        {"\r\t", true, "\u240D\u2409", "CR and tab are never kept"},
        {"N\x9b"
         "ame",
         false, "N\u00A2ame", "a stray byte (8-bit CSI) as its code page 437 glyph"},
        {"\xC2\x9B", false, "\u252C\u00A2", "a C1 control in UTF-8 as the glyphs of its bytes"},
        {"\xC0\x80", false, "\u2514\u00C7", "an overlong form as glyphs"},
        {"\xED\xA0\x80", false, "\u03C6\u00E1\u00C7", "a surrogate as glyphs"},
        {"\xE2\x82", false, "\u0393\u00E9", "a character cut short as glyphs"},
    };
    for (const auto& c : cases) EXPECT_EQ(terminal_text(c.in, c.keep_line_breaks), c.want) << c.why;
}

TEST(UntrustedText, JsonStringsEscapeControlsAndAreAlwaysUtf8) {
    struct Case {
        std::string in;
        bool cp437;
        std::string want;
        const char* why;
    };
    const Case cases[] = {
        {"say \"hi\" \\ \u00C5", false, "\"say \\\"hi\\\" \\\\ \u00C5\"", "quotes and backslashes escaped"},
        {"\x1b[2J\n\x7f", false, "\"\\u001b[2J\\u000a\\u007f\"", "controls as \\u escapes"},
        {"\xC2\x9B", false, "\"\u252C\u00A2\"", "a C1 control never reaches the JSON"},
        {"N\x9b", false, "\"N\u00A2\"", "a stray byte as its glyph"},
        {"\x1b]0;t\x07"
         "\xE5\xE3 \"x\"",
         true, "\"\\u001b]0;t\\u0007\u03C3\u03C0 \\\"x\\\"\"",
         "a file's bytes: controls escaped, the rest as code page 437 characters"},
    };
    // Each row picks the variant by its cp437 flag, so one table covers text already in UTF-8 and
    // raw bytes from a file.
    for (const auto& c : cases)
        EXPECT_EQ(c.cp437 ? json_string_cp437(c.in) : json_string(c.in), c.want) << c.why;
}

}  // namespace
}  // namespace orbi
