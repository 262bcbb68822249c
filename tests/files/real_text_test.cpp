// Reals in a chemical file: the 11-digit text the writer gives and the
// values the reader takes back.
#include "files/real_text.h"

#include <gtest/gtest.h>

#include <bit>
#include <cfloat>
#include <charconv>
#include <cmath>
#include <limits>
#include <random>
#include <string>

namespace orbi {
namespace {

// value -> text -> value read back. `back` differs from `value` only where
// the text had to round.
TEST(RealText, WritesElevenDigitsAndReadsBack) {
    constexpr double inf = std::numeric_limits<double>::infinity();
    struct Case {
        double value;
        const char* text;
        double back;
        const char* what;
    };
    const Case cases[] = {
        {1, "1", 1, "one"},
        {100, "100", 100, "integral values have no decimal point"},
        {2.5, "2.5", 2.5, "one decimal"},
        {6.2832, "6.2832", 6.2832, "the never-turned angle"},
        {0.05, "0.05", 0.05, "below one gets a leading 0"},
        {-0.25, "-0.25", -0.25, "negative"},
        {1.0 / 3, "0.33333333333", 0.33333333333, "one third: eleven 3s"},
        {12345, "12345", 12345, "five digits"},
        {0.5, "0.5", 0.5, "a half"},
        {1.5e12, "1.5E+12", 1.5e12, "above 10^8 in exponent form"},
        {1e9, "1.E+09", 1e9, "10^9: the point stays, two exponent digits"},
        {1e-10, "0.0000000001", 1e-10, "10^-10 is still fixed"},
        {0.0, "0", 0.0, "zero"},
        {-0.0, "0", 0.0, "negative zero"},
        {123456789.5, "123456789.5", 123456789.5, "E = 8 is fixed"},
        {99999999.9999999, "100000000", 1e8, "carry into a ninth digit stays fixed"},
        {999999999.999, "1.E+09", 1e9, "carry into exponent 9 switches notation"},
        {9.99999999999e-11, "0.0000000001", 1e-10, "carry from 10^-11 up to 10^-10"},
        {1e-11, "1.E-11", 1e-11, "10^-11 in exponent form"},
        {1.2345678901234e-10, "0.00000000012345678901", 1.2345678901e-10, "longest fixed"},
        {-1.5e-20, "-1.5E-20", -1.5e-20, "negative exponent form"},
        {1e100, "1.E+100", 1e100, "three exponent digits"},
        {123456789012.0, "1.2345678901E+11", 123456789010.0, "rounded in exponent form"},
        {12.3456789012345, "12.345678901", 12.345678901, "rounded in fixed form"},
        {2.5e-5, "0.000025", 2.5e-5, "leading zeros after the point"},
        {DBL_MAX, "1.7976931348E+308", 1.7976931348e308, "rounded down so it reads back"},
        {4.9406564584124654e-324, "4.9406564584E-324", 4.9406564584124654e-324, "subnormal"},
        {std::nan(""), "0", 0.0, "NaN has no text: written as zero"},
        {inf, "1.7976931348E+308", 1.7976931348e308, "infinity: the largest value"},
        {-inf, "-1.7976931348E+308", -1.7976931348e308, "minus infinity"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(real_text(c.value), c.text) << c.what;
        Result<double> back = parse_real(c.text);
        ASSERT_TRUE(back.ok()) << c.what << ": " << back.error().message;
        EXPECT_EQ(*back, c.back) << c.what;
        EXPECT_EQ(real_text(*back), c.text) << c.what << ": the text is stable";
    }
}

// The writer finds the 11 digits a quick way where it can be sure of them
// and the general way elsewhere; either way the text must be the value
// rounded to 11 significant digits. Checked against the library's own
// correctly rounded 11-digit conversion for a million reals of every size,
// values just beside half-way cases among them.
TEST(RealText, ElevenDigitsAgreeWithCorrectRoundingEverywhere) {
    std::mt19937_64 random(11);
    std::uniform_int_distribution<int> exponent(-40, 40);
    std::uniform_real_distribution<double> mantissa(1, 10);
    std::uniform_int_distribution<int64_t> halves(10000000000, 99999999999);
    auto reference = [](double v) {
        char buf[64];
        auto end = std::to_chars(buf, buf + sizeof buf, v, std::chars_format::scientific, 10).ptr;
        double back = 0;
        std::from_chars(buf, end, back);
        return back;
    };
    for (int i = 0; i < 1000000; ++i) {
        double v = 0;
        switch (i % 3) {
            case 0: v = mantissa(random) * std::pow(10.0, exponent(random)); break;
            case 1: {  // 12 digits ending in 5, a half-way case when exact, and its neighbours
                v = (static_cast<double>(halves(random)) + 0.5) * std::pow(10.0, exponent(random) / 4);
                const int step = i % 7;
                if (step == 1) v = std::nextafter(v, 0.0);
                if (step == 2) v = std::nextafter(v, 1e300);
                break;
            }
            default: v = std::nextafter(0.5 * i, 1e300) / 1024;
        }
        if (i % 2) v = -v;
        const Result<double> back = parse_real(real_text(v));
        ASSERT_TRUE(back.ok()) << v;
        ASSERT_EQ(*back, reference(v)) << "value " << v << " written " << real_text(v);
    }
}

// The reader takes the usual texts a quick way (whole digits and a power of
// ten, both exact) and the rest through the library. Whichever way a text
// goes, the value must be the library's correctly rounded one, bit for bit:
// texts on both sides of every limit of the quick way (16 and 17 digits,
// 2^53, exponents 22 and 23), written and unwritten forms alike.
TEST(RealText, ReaderRoundsEveryTextAsTheLibraryDoes) {
    auto library = [](const std::string& text) {
        double v = 0;
        std::from_chars(text.data(), text.data() + text.size(), v);
        return v;
    };
    auto bits = [](double v) { return std::bit_cast<uint64_t>(v); };
    struct Case {
        const char* text;
        const char* what;
    };
    const Case cases[] = {
        {"6.2832", "a written angle"},
        {"-0.77", "a negative written real"},
        {"0.00000000012345678901", "the longest fixed text"},
        {"1.2345678901E+11", "exponent form"},
        {"-0", "negative zero"},
        {"-0.0E+05", "negative zero with an exponent"},
        {"9007199254740992", "2^53"},
        {"9007199254740993", "2^53 + 1: rounds to even"},
        {"9007199254740995", "2^53 + 3"},
        {"1234567890123456", "16 digits"},
        {"12345678901234567", "17 digits"},
        {"0.1234567890123456789", "19 digits"},
        {"0000000000000000000001.5", "many leading zeros"},
        {"1E22", "the largest exact power of ten"},
        {"1E23", "one beyond"},
        {"1E-22", "the smallest"},
        {"1E-23", "one beyond"},
        {"8.98846567431158E+307", "far beyond"},
        {"4.9406564584124654E-324", "the smallest subnormal"},
        {"123456789.5", "a half at the last place"},
        {"0.30000000000000004", "one ulp above 0.3"},
        {"184467440737095516170000001", "more digits than 64 bits hold"},
        {"0.000000000000000000000000000001", "zeros, then one digit beyond 10^-22"},
        {"1E0000000000000000000000000022", "an exponent of many leading zeros"},
        {"1E-0000000000000000000000000023", "the same just beyond the quick way"},
    };
    for (const Case& c : cases) {
        Result<double> r = parse_real(c.text);
        ASSERT_TRUE(r.ok()) << c.what << " ('" << c.text << "')";
        EXPECT_EQ(bits(*r), bits(library(c.text))) << c.what << " ('" << c.text << "')";
    }
    std::mt19937_64 random(24);
    std::uniform_int_distribution<int> length(1, 20), exponent(-30, 30), digit(0, 9);
    for (int i = 0; i < 200000; ++i) {
        std::string text = i % 2 ? "-" : "";
        const int n = length(random), point = length(random) % (n + 1);
        for (int k = 0; k < n; ++k) {
            if (k == point) text += '.';
            text += static_cast<char>('0' + digit(random));
        }
        if (i % 3 == 0) text += "E" + std::to_string(exponent(random));
        Result<double> r = parse_real(text);
        ASSERT_TRUE(r.ok()) << text;
        ASSERT_EQ(bits(*r), bits(library(text))) << text;
    }
}

// Notations the writer never makes but the reader accepts, and texts that
// must not pass for reals (from_chars alone would take "nan" and "inf").
TEST(RealText, ReaderTakesOtherNotationsAndRefusesGarbage) {
    struct Case {
        const char* text;
        bool ok;
        double value;
        const char* what;
    };
    const Case cases[] = {
        {"1e-3", true, 0.001, "lower-case exponent without sign"},
        {"1.e9", true, 1e9, "point before the exponent"},
        {"2E+00", true, 2, "exponent zero"},
        {".5", true, 0.5, "no integer digits"},
        {"5.", true, 5, "no fraction digits"},
        {"-0", true, 0, "negative zero"},
        {"007", true, 7, "leading zeros"},
        {"", false, 0, "empty"},
        {"-", false, 0, "sign alone"},
        {".", false, 0, "point alone"},
        {"-.", false, 0, "sign and point"},
        {"1e", false, 0, "exponent without digits"},
        {"1E+", false, 0, "exponent sign without digits"},
        {"e5", false, 0, "exponent without mantissa"},
        {"nan", false, 0, "NaN"},
        {"inf", false, 0, "infinity"},
        {"-infinity", false, 0, "minus infinity"},
        {"0x10", false, 0, "hex"},
        {"1.5.5", false, 0, "two points"},
        {"+1", false, 0, "plus sign"},
        {" 1", false, 0, "leading blank"},
        {"1 ", false, 0, "trailing blank"},
        {"1,5", false, 0, "decimal comma"},
        {"1e400", false, 0, "overflow"},
        {"1e-400", false, 0, "underflow to zero"},
        {"1e99999999999999999999", false, 0, "an exponent longer than any counter"},
        {"1e-99999999999999999999", false, 0, "the same below"},
    };
    for (const Case& c : cases) {
        Result<double> r = parse_real(c.text);
        ASSERT_EQ(r.ok(), c.ok) << c.what << " ('" << c.text << "')";
        if (c.ok) {
            EXPECT_EQ(*r, c.value) << c.what;
        } else {
            EXPECT_FALSE(r.error().message.empty()) << c.what;
        }
    }
}

// The writer that remembers recent texts gives write_real's text for every
// value, whether it was seen before, pushed out by another value landing on
// its place, or never seen: a stream of repeats and fresh values, with
// zero's bits (the empty places' own) and NaN among them.
TEST(RealText, RememberingWriterGivesTheSameTexts) {
    RealWriter writer;
    std::mt19937_64 random(7);
    std::uniform_real_distribution<double> angle(-6.2832, 6.2832);
    const double repeated[] = {0.77, 6.2832, 0.0, -0.0, 1.5e12, std::nan(""), 1e-11, -0.25};
    for (int i = 0; i < 200000; ++i) {
        const double v =
            i % 3 == 0 ? angle(random) : repeated[static_cast<std::size_t>(i) % std::size(repeated)];
        char got[k_real_text_max];
        const std::size_t n = writer.write(got, v);
        ASSERT_EQ(std::string(got, n), real_text(v)) << "value " << v << " at step " << i;
    }
}

}  // namespace
}  // namespace orbi
