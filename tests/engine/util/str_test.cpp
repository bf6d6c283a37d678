/*
 * Fixes the text helpers' behaviour at their edges: number formatting, lenient number parsing,
 * trimming, splitting, case mapping and position-based access. Most tests walk a table of inputs
 * and print the failing one. Parsing reads the longest usable prefix instead of demanding a clean
 * number, and positions count code points, so multi-byte characters and stray bytes appear among
 * the inputs. Out-of-range positions yield an empty or clamped result rather than an error.
 */
#include "engine/util/str.hpp"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

namespace {

namespace str = engine::str;

TEST(StrToString, FormatsNumbersLikeTheRuntime) {
    struct Case {
        double value;
        const char* text;
    };
    // Doubles are shown with at most 15 significant digits and no trailing zeros, which hides
    // rounding noise: 0.1 + 0.2 is stored as 0.30000000000000004 but prints as 0.3. Large and
    // small magnitudes switch to an exponent of at least two digits, and negative zero keeps its
    // sign.
    const Case cases[] = {
        {95.5, "95.5"},
        {100.0, "100"},
        {87.33, "87.33"},
        {97.5, "97.5"},
        {-166.0, "-166"},
        {2.5, "2.5"},
        {1.0 / 3, "0.333333333333333"},
        {0.1 + 0.2, "0.3"},
        {-0.0, "-0"},
        {1e21, "1e+21"},
        {1e-7, "1e-07"},
        {123456789012345678.0, "1.23456789012346e+17"},
        {std::nan(""), "NaN"},
        {std::numeric_limits<double>::infinity(), "Infinity"},
        {-std::numeric_limits<double>::infinity(), "-Infinity"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(str::toString(c.value), c.text);
    }
    EXPECT_EQ(str::toString(int32_t(-42)), "-42");
    EXPECT_EQ(str::toString(true), "true");
    // 2^40 does not fit in 32 bits, so this needs a 64-bit path; all 13 digits must come out
    // exactly.
    EXPECT_EQ(str::toString(int64_t(1) << 40), "1099511627776");
}

TEST(StrParseInt, ReadsALeadingInteger) {
    struct Case {
        const char* text;
        std::optional<int32_t> expected;
    };
    // Leading whitespace and one sign are skipped, and reading stops at the first character that
    // is not a digit. Decimal overflow saturates, while hex keeps the 32-bit pattern, so
    // 0xFFFF0000 reads as -65536. A bare "0x" still yields 0 from its leading zero. With no digit
    // at the start the result is nullopt, which callers can tell apart from a parsed 0.
    const Case cases[] = {
        {"42", 42},
        {" 0x1F", 31},
        {"0X1f", 31},
        {"12abc", 12},
        {"12.5", 12},
        {"  -7", -7},
        {"+8", 8},
        {"\t\n 9", 9},
        {"-0x10", -16},
        {"0xFFFF0000", int32_t(0xFFFF0000u)},
        {"0x", 0},
        {"0xg", 0},
        {"99999999999", std::numeric_limits<int32_t>::max()},
        {"-99999999999", std::numeric_limits<int32_t>::min()},
        {"", std::nullopt},
        {"   ", std::nullopt},
        {"abc", std::nullopt},
        {"-", std::nullopt},
        {"x12", std::nullopt},
        {".5", std::nullopt},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(str::parseInt(c.text), c.expected) << '"' << c.text << '"';
    }
}

TEST(StrParseFloat, ReadsTheLongestNumericPrefix) {
    struct Case {
        const char* text;
        double expected; // NaN means "expect NaN"
    };
    const double nan = std::numeric_limits<double>::quiet_NaN();
    // An exponent counts only when digits follow it, so "2e+" falls back to 2. Hex is not
    // recognised, unlike in parseInt: "0x1F" stops at the x and gives 0. A value too large becomes
    // infinity, one too small becomes 0, and text without a leading number gives NaN.
    const Case cases[] = {
        {"95.5", 95.5},
        {"  -12.25xyz", -12.25},
        {"+3", 3},
        {"1e3", 1000},
        {"1.5E-2px", 0.015},
        {"2e", 2},
        {"2e+", 2},
        {".5", 0.5},
        {"5.", 5},
        {"-.5", -0.5},
        {"0x1F", 0},
        {"12.offset", 12},
        {"-3.5.off", -3.5},
        {"1e999", std::numeric_limits<double>::infinity()},
        {"-1e999", -std::numeric_limits<double>::infinity()},
        {"1e-999", 0},
        {"", nan},
        {".", nan},
        {"-", nan},
        {"abc", nan},
        {"e5", nan},
    };
    for (const auto& c : cases) {
        double got = str::parseFloat(c.text);
        // NaN compares unequal to itself, so EXPECT_EQ could not check these rows.
        if (std::isnan(c.expected)) {
            EXPECT_TRUE(std::isnan(got)) << '"' << c.text << "\" gave " << got;
        } else {
            EXPECT_EQ(got, c.expected) << '"' << c.text << '"';
        }
    }
}

TEST(StrTrimSplitJoin, RuntimeSemantics) {
    EXPECT_EQ(str::trim("\t\r\n a b \x0b\x0c "), "a b");
    EXPECT_EQ(str::ltrim("  a "), "a ");
    EXPECT_EQ(str::rtrim("  a "), "  a");
    EXPECT_EQ(str::trim("   "), "");

    using List = std::vector<std::string>;
    EXPECT_EQ(str::split("a,b,,c", ","), (List{"a", "b", "", "c"}));
    EXPECT_EQ(str::split("", ","), (List{""}));
    EXPECT_EQ(str::split("a::b", "::"), (List{"a", "b"}));
    EXPECT_EQ(str::split(",", ","), (List{"", ""}));
    EXPECT_EQ(str::split("h\xC3\xA9!", ""), (List{"h", "\xC3\xA9", "!"}));
    // With a separator, empty text gives one empty piece; with an empty separator it gives no
    // pieces, since there are no code points to list.
    EXPECT_EQ(str::split("", ""), List{});
    EXPECT_EQ(str::join({"a", "b", "c"}, "-"), "a-b-c");
    EXPECT_EQ(str::join({}, "-"), "");

    EXPECT_EQ(str::replace("Duel Time Song", " ", "-"), "Duel-Time-Song");
    // Matches are taken from the left without overlap: the first two letters become b and the last
    // a stays.
    EXPECT_EQ(str::replace("aaa", "aa", "b"), "ba");
    // An empty search string inserts between characters but not at the ends, unlike an empty
    // pattern in Regex::replace.
    EXPECT_EQ(str::replace("abc", "", "."), "a.b.c");
    EXPECT_EQ(str::replace("abc", "x", "y"), "abc");
}

TEST(StrCaseAndSearch, AsciiCaseAndCodePointPositions) {
    // Case mapping touches ASCII letters and leaves the bytes of É as they are.
    EXPECT_EQ(str::toLowerCase("LEFT Arrow \xC3\x89"), "left arrow \xC3\x89");
    EXPECT_EQ(str::toUpperCase("dpad_up"), "DPAD_UP");
    EXPECT_TRUE(str::startsWith("assets/sm/", "assets"));
    EXPECT_TRUE(str::endsWith("song.json", ".json"));
    EXPECT_FALSE(str::endsWith("a", "abc"));
    EXPECT_TRUE(str::contains("abc", ""));

    const std::string s = "\xC3\xA9t\xC3\xA9-\xC3\xA9t\xC3\xA9"; // "été-été"
    // The string is 11 bytes long but 7 code points: é0 t1 é2 -3 é4 t5 é6. The indices below refer
    // to this numbering.
    EXPECT_EQ(str::length(s), 7);
    EXPECT_EQ(str::indexOf(s, "t"), 1);
    EXPECT_EQ(str::indexOf(s, "t", 2), 5);
    EXPECT_EQ(str::indexOf(s, "x"), -1);
    // The start is clamped to the length, where the empty string is found.
    EXPECT_EQ(str::indexOf(s, "", 99), 7);
    EXPECT_EQ(str::lastIndexOf(s, "t"), 5);
    // The backward search starts at index 4, which rules out the t at 5 and finds the one at 1.
    EXPECT_EQ(str::lastIndexOf(s, "t", 4), 1);
    EXPECT_EQ(str::lastIndexOf(s, "-", -5), -1);
    EXPECT_EQ(str::charAt(s, 0), "\xC3\xA9");
    EXPECT_EQ(str::charAt(s, 7), "");
    EXPECT_EQ(str::charAt(s, -1), "");
    EXPECT_EQ(str::charCodeAt(s, 0), 0xE9);
    // A four-byte sequence comes back as one full code point, not as half of a surrogate pair.
    EXPECT_EQ(str::charCodeAt("\xF0\x9F\x8E\xB5", 0), 0x1F3B5);
    EXPECT_EQ(str::charCodeAt(s, 7), std::nullopt);
    // A stray byte counts as one code point.
    EXPECT_EQ(str::length("a\xFF"
                          "b"),
              3);
    EXPECT_EQ(str::length("\xC3"), 1);
}

TEST(StrSubstr, NegativeAndOutOfRangeArguments) {
    struct Case {
        int32_t pos;
        std::optional<int32_t> len;
        const char* expected;
    };
    // A negative position counts from the end, so -2 in "abcdef" means 4 and gives "ef"; -99 is
    // clamped to 0. A missing length runs to the end, and a zero or negative length gives an empty
    // string.
    const Case cases[] = {
        {0, 3, "abc"}, {2, std::nullopt, "cdef"}, {-2, std::nullopt, "ef"}, {-99, 2, "ab"},
        {6, 1, ""},    {99, std::nullopt, ""},    {1, 99, "bcdef"},         {1, 0, ""},
        {1, -1, ""},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(str::substr("abcdef", c.pos, c.len), c.expected) << c.pos;
    }
    EXPECT_EQ(str::substr("\xC3\xA9t\xC3\xA9", -1, std::nullopt), "\xC3\xA9");

    struct Range {
        int32_t start;
        std::optional<int32_t> end;
        const char* expected;
    };
    // Negative bounds become 0 instead of counting from the end, and reversed bounds are swapped:
    // 2 and -1 turn into 0 and 2, which gives "ab".
    const Range ranges[] = {
        {1, 3, "bc"},  {3, 1, "bc"}, {-5, 2, "ab"}, {2, -1, "ab"}, {4, std::nullopt, "ef"},
        {4, 99, "ef"}, {9, 9, ""},
    };
    for (const auto& r : ranges) {
        EXPECT_EQ(str::substring("abcdef", r.start, r.end), r.expected) << r.start;
    }
}

} // namespace
