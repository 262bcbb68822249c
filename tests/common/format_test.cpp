/*
 * Checks the text formatting helpers against tables of cases. format_real writes a double with at
 * most ten decimals, rounded half up, and switches to an exponent form outside its fixed range.
 * format fills percent conversions from a list of FormatArg values and returns a Result. Each
 * table row carries its own message, so a failing row names itself. The conversion cases also pin
 * which letters suit which kind of argument, and show that an unsuited letter is written out as
 * plain text after the value.
 */
#include "common/format.h"

#include <gtest/gtest.h>

namespace orbi {
namespace {

// Fixed notation covers magnitudes up to 1e7 and down to values that round to the tenth decimal.
// 12345678.5 and 1.5e12 above the range, and 1e-12 below it, take the general form. 4e-11 is still
// inside the range, so it rounds to zero and loses its sign.
TEST(FormatReal, TenthDecimalHalfUpWithoutTrailingZeros) {
    struct Case {
        double v;
        const char* want;
        const char* msg;
    };
    const Case cases[] = {
        {0.772, "0.772", "plain decimals"},
        {1.34, "1.34", "binary value just below 1.34 still shows 1.34"},
        {2.0, "2", "integral value without a point"},
        {100.0, "100", "zeros before the point stay"},
        {0.05, "0.05", "leading zeros after the point stay"},
        {-0.25, "-0.25", "negative"},
        {0.0, "0", "zero"},
        {-0.0, "0", "negative zero"},
        {1.0 / 3, "0.3333333333", "ten decimals"},
        {2.0 / 3, "0.6666666667", "rounded at the tenth decimal"},
        {1e-10, "0.0000000001", "smallest step"},
        {4e-11, "0", "in range but rounds to zero"},
        {-4e-11, "0", "rounds to zero: no minus sign"},
        {1.5e-10, "0.0000000001", "binary value is below the half: down (x*1e10+0.5 says up)"},
        {0.30000000055, "0.3000000005", "binary value below the half: down"},
        {1.00000000005, "1.0000000001", "binary value above the half: up"},
        {0.99999999996, "1", "carry through the point"},
        {-9999999.99999999999, "-10000000", "carry into a new digit"},
        {1e7, "10000000", "top of the fixed range"},
        {12345678.5, "12345678.5", "above the range: general form"},
        {1.5e12, "1.5e+12", "above the range: exponent"},
        {1e-12, "1e-12", "below the range: exponent"},
    };
    // Each row is its own EXPECT_EQ, so one bad row does not hide the others.
    for (const Case& c : cases) EXPECT_EQ(format_real(c.v), c.want) << c.msg;
}

// A conversion is a percent sign, an optional '-' or '0', a width, an optional '.' with digits,
// and an optional letter. The width pads but never truncates, while a precision truncates strings
// and sets the minimum digits of integers. For example, "%7.3f" with 3.14159 rounds to the five
// characters 3.142 and pads them with two spaces to seven.
TEST(Format, Conversions) {
    using A = std::vector<FormatArg>;
    struct Case {
        const char* fmt;
        A args;
        const char* want;
        const char* msg;
    };
    // A value with no letter is written by its kind: integers in decimal, strings as they stand,
    // and reals through format_real unless a precision switches them to fixed point. So "%8" with
    // 1.34 pads the format_real text "1.34" to eight columns.
    const Case cases[] = {
        {" %3 %2", A{5, std::string("C ")}, "   5 C ", "atom list pattern"},
        {"%%", A{}, "%", "percent sign"},
        {"%% %", A{7}, "% 7", "percent sign does not take a value"},
        {"%-4|", A{7}, "7   |", "left-justified"},
        {"%-6|", A{std::string("ab")}, "ab    |", "left-justified string"},
        {"%04", A{-7}, "-007", "zero padding after the sign"},
        {"%05", A{0.5}, "000.5", "zero padding of a real"},
        {"%2", A{std::string("abcd")}, "abcd", "width never cuts"},
        {"%3", A{-12345}, "-12345", "width never cuts a number"},
        {"%d|%s|%c|%x", A{42, std::string("str"), 65, 255}, "42|str|A|ff", "letters that suit"},
        {"%d", A{std::string("str")}, "strd", "d does not suit a string: written as it stands"},
        {"%s", A{3}, "3s", "s does not suit an integer"},
        {"%f", A{7}, "7f", "f does not suit an integer"},
        {"%c", A{2.5}, "2.5c", "c does not suit a real"},
        {"%8", A{1.34}, "    1.34", "real as format_real, padded"},
        {"%", A{0.772}, "0.772", "real without precision"},
        {"%.2", A{2.0}, "2.00", "precision without a letter: fixed point"},
        {"%.1", A{0.25}, "0.3", "fixed point rounds half up"},
        {"%.0", A{-0.4}, "0", "no minus sign on a zero result"},
        {"%7.3f", A{3.14159}, "  3.142", "f with width and precision"},
        {"%.2e", A{1500.0}, "1.50e+03", "e"},
        {"%g", A{0.0001}, "0.0001", "g"},
        {"%f", A{0.5}, "0.500000", "f without precision: six decimals"},
        {"%.2s", A{std::string("abcd")}, "ab", "precision limits a string"},
        {"%5.3", A{7}, "  007", "precision of an integer: minimum digits"},
        {"%.", A{5}, "5.", "a point without digits is text"},
        {"%-5 and %3", A{1}, "1     and %3", "no value left: the rest stands"},
        {"100%", A{}, "100%", "a lone percent with no value"},
    };
    for (const Case& c : cases) {
        const Result<std::string> r = format(c.fmt, c.args);
        // The value is only read once ok() holds; ASSERT stops this test at the first failing
        // Result.
        ASSERT_TRUE(r.ok()) << c.msg;
        EXPECT_EQ(*r, c.want) << c.msg;
    }
}

// Values and conversions pair up in one direction only. A conversion left without a value stays as
// text, as "%-5 and %3" shows above, but a value left without a conversion is an error.
TEST(Format, TooFewPercentSignsIsAnError) {
    const Result<std::string> r = format("x=%3, y", {1, 2});
    ASSERT_FALSE(r.ok()) << "a value with no \"%\" left for it";
    // The error message quotes the whole format string, so it points at the faulty call.
    EXPECT_NE(r.error().message.find("x=%3, y"), std::string::npos) << "the message names the format";
    // Even a single value fails here, since "%%" writes a literal percent and consumes nothing.
    EXPECT_FALSE(format("%%", {1}).ok()) << "\"%%\" takes no value";
}

}  // namespace
}  // namespace orbi
