/*
 * Tests the text helpers the data and options files rely on: float and integer text conversion,
 * truncating float-to-int, the one-based string helpers, and Latin-1/UTF-8 conversion. Each test
 * walks a table of inputs and expected outputs, so a new edge case is one more row. The locale
 * check in the float test sets LC_NUMERIC and restores "C" before returning, so later tests run in
 * the usual locale.
 */
#include "platform/Text.h"

#include <gtest/gtest.h>

#include <clocale>
#include <cmath>
#include <limits>

namespace {

TEST(TextTest, FloatToTextKeepsNineDigitsAndThePoint) {
    const struct {
        float value;
        const char* text;
    } cases[] = {
        {0.2f, "0.200000003"}, {1.0f, "1.00000000"},   {1.5f, "1.50000000"},      {0.05f, "0.0500000007"},
        {10.0f, "10.0000000"}, {-2.5f, "-2.50000000"}, {1e10f, "1.00000000e+10"}, {0.0f, "0.00000000"},
    };
    // The expected texts keep nine significant digits with trailing zeros and the point: 0.2f is
    // stored as about 0.2000000030, so it prints "0.200000003", and 1e10f switches to exponent
    // form.
    for (const auto& c : cases) EXPECT_EQ(FloatToText(c.value), c.text) << c.value;
    // The options file stores the first four characters of a volume.
    EXPECT_EQ(FloatToText(0.2f).substr(0, 4), "0.20");
}

TEST(TextTest, TextToIntParsesLikeTheDataFilesExpect) {
    const struct {
        const char* text;
        int32_t value;
    } cases[] = {
        {"42", 42},
        {" -12abc", -12},
        {"\t 7", 7},
        {"+7", 7},
        {"", 0},
        {"abc", 0},
        {"-", 0},
        {"$1F", 31},
        {"$ff", 255},
        {"-$10", -16},
        {"$", 0},
        {"$G", 0},
        {"%101", 5},
        {"%102", 2},
        {"%", 0},
        {"12 34", 12},
        {"1.9", 1},
        {"\n5", 0}, // only spaces and tabs are skipped
        {"2147483647", 2147483647},
        {"-2147483648", INT32_MIN},
        {"2147483648", INT32_MIN}, // wraps modulo 2^32
        {"4294967297", 1},
        {"$FFFFFFFF", -1},
    };
    // "$" reads hex and "%" binary; a digit run stops at the first character outside its base, so
    // "%102" reads "10" = 2. Values wrap modulo 2^32: 4294967297 = 2^32 + 1 gives 1.
    for (const auto& c : cases) EXPECT_EQ(TextToInt(c.text), c.value) << '"' << c.text << '"';
    // Arbitrarily long digit runs must neither overflow nor fail: 10^23 mod 2^32.
    EXPECT_EQ(TextToInt("100000000000000000000000"), static_cast<int32_t>(4135583744u));
}

TEST(TextTest, TextToFloatFollowsAtofInAnyLocale) {
    const struct {
        const char* text;
        float value;
    } cases[] = {
        {"0.5", 0.5f},
        {" -1.25xyz", -1.25f},
        {"", 0.0f},
        {"abc", 0.0f},
        {"1e3", 1000.0f},
        {"0.12", 0.12f},
        {"3.40282347e+38", std::numeric_limits<float>::max()},
    };
    for (const auto& c : cases) EXPECT_EQ(TextToFloat(c.text), c.value) << '"' << c.text << '"';
    EXPECT_EQ(TextToFloat("1e39"), std::numeric_limits<float>::infinity());
    EXPECT_EQ(TextToFloat("-1e300"), -std::numeric_limits<float>::infinity());
    // Nine significant digits are enough for any float to read back as the same value.
    EXPECT_EQ(TextToFloat(FloatToText(0.123f)), 0.123f);

    // A host locale with a decimal comma must not change how data files read or write.
    if (std::setlocale(LC_NUMERIC, "de_DE.UTF-8")) {
        // setlocale returns null when the locale is not installed, and the block is then skipped.
        EXPECT_EQ(TextToFloat("0.5"), 0.5f);
        EXPECT_EQ(FloatToText(0.2f), "0.200000003");
        // Restores the "C" locale so the tests after this one are unaffected.
        std::setlocale(LC_NUMERIC, "C");
    }
}

TEST(TextTest, FloatToIntTruncatesAndClamps) {
    const double inf = std::numeric_limits<double>::infinity();
    const struct {
        double value;
        int32_t result;
    } cases[] = {
        {1.9, 1},
        {-1.9, -1},
        {0.0, 0},
        {2147483647.9, INT32_MAX},
        {2147483648.0, INT32_MAX},
        {1e20, INT32_MAX},
        {inf, INT32_MAX},
        {-2147483648.9, INT32_MIN},
        {-1e20, INT32_MIN},
        {-inf, INT32_MIN},
        {std::nan(""), 0},
    };
    // Fractions are cut toward zero, out-of-range values and infinities clamp to the int32 limits,
    // and NaN gives 0.
    for (const auto& c : cases) EXPECT_EQ(FloatToInt(c.value), c.result) << c.value;
}

TEST(TextTest, OneBasedHelpersClampOutOfRangeArguments) {
    const std::string text = "Orvanta";
    const struct {
        std::string result;
        const char* expected;
    } cases[] = {
        {Mid(text, 1, 3), "Orv"},
        {Mid(text, 3), "vanta"},
        {Mid(text, 7, 5), "a"},
        {Mid(text, 8), ""},
        {Mid(text, 0, 2), "O"},
        {Mid(text, -5, 100), "Orvanta"},
        {Mid(text, 2, 0), ""},
        {Mid(text, 1000000, 5), ""},
        {Mid(text, 2147483647, 2147483647), ""},
        {Left(text, 3), "Orv"},
        {Left(text, 0), ""},
        {Left(text, -1), ""},
        {Left(text, 99), "Orvanta"},
        {Right(text, 3), "nta"},
        {Right(text, 0), ""},
        {Right(text, -4), ""},
        {Right(text, 99), "Orvanta"},
        {Lower("AbZ\xC4_9"), "abz\xC4_9"},
        {Upper("aBz\xE4_9"), "ABZ\xE4_9"},
        {Trim(" \t\r\nx y\x01 "), "x y"},
        {Trim("\xA0x\xA0"), "\xA0x\xA0"},
        {Trim("   "), ""},
    };
    // Positions are one-based and a window reaching outside the text is cut to it: Mid(text, 0, 2)
    // covers positions 0 and 1, so only "O" remains. Lower, Upper and Trim touch only ASCII bytes,
    // so \xC4, \xE4 and \xA0 stay.
    for (const auto& c : cases) EXPECT_EQ(c.result, c.expected);

    const struct {
        const char* text;
        const char* sub;
        int start;
        int position;
    } finds[] = {
        {"a=b=c", "=", 1, 2}, {"a=b=c", "=", 3, 4},  {"a=b=c", "=", 5, 0}, {"a=b=c", "=", -3, 2},
        {"a=b=c", "x", 1, 0}, {"a=b=c", "=", 99, 0}, {"", "=", 1, 0},      {"abc", "c", 3, 3},
    };
    // Instr returns a one-based position or 0 when absent; a start below 1 searches from the
    // beginning (-3 finds 2), one past the text finds nothing.
    for (const auto& f : finds)
        EXPECT_EQ(Instr(f.text, f.sub, f.start), f.position) << f.text << " " << f.start;
}

TEST(TextTest, Latin1AndUtf8ConvertAtThePlatformEdge) {
    EXPECT_EQ(Latin1ToUtf8("F\xFCnf \xDF"), "F\xC3\xBCnf \xC3\x9F");
    const struct {
        const char* utf8;
        const char* latin1;
    } cases[] = {
        {"F\xC3\xBCnf", "F\xFCnf"},
        {"\xE2\x82\xAC"
         "5",
         "5"},                      // the euro sign has no Latin-1 byte
        {"\xF0\x9F\x98\x80!", "!"}, // nor has an emoji
        {"a\xC3", "a"},             // truncated sequence
        {"a\xFF"
         "b",
         "ab"},                 // invalid byte
        {"\x80x", "x"},         // stray continuation byte
        {"\xC3(", "("},         // lead byte without continuation keeps the next char
        {"\xC0\x80z", "z"},     // overlong form
        {"\xED\xA0\x80q", "q"}, // surrogate
    };
    // Characters above U+00FF and malformed sequences are dropped, and the byte after a broken
    // lead byte is still read.
    for (const auto& c : cases) EXPECT_EQ(Utf8ToLatin1(c.utf8), c.latin1) << c.utf8;
    std::string all;
    for (int c = 1; c < 256; ++c) all += static_cast<char>(c);
    // Each byte from 1 to 255 must survive the trip to UTF-8 and back unchanged.
    EXPECT_EQ(Utf8ToLatin1(Latin1ToUtf8(all)), all);
}

} // namespace
