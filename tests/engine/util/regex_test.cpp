/*
 * Pins down the regular expression wrapper through its three uses: matching with group access,
 * replacing and splitting. A Regex object remembers its latest match, so the group and side
 * getters depend on the match call before them. Replace and split act on the first match unless
 * the "g" flag is given, and text positions advance by UTF-8 code points rather than bytes.
 */
#include "engine/util/regex.hpp"

#include <gtest/gtest.h>

namespace {

using engine::Regex;

TEST(RegexMatch, GroupsPositionsAndSides) {
    Regex re("([^ -]+)-(\\d+)?x");
    ASSERT_TRUE(re.match("say h\xC3\xA9llo-x now"));
    EXPECT_EQ(re.matched(0), "h\xC3\xA9llo-x");
    EXPECT_EQ(re.matched(1), "h\xC3\xA9llo");
    EXPECT_EQ(re.matched(2), "") << "an unmatched group reads empty";
    // The pattern has two groups, so index 3 does not exist and throws, whereas group 2 exists but
    // took no part in the match.
    EXPECT_THROW(re.matched(3), engine::Error);
    EXPECT_EQ(re.matchedLeft(), "say ");
    EXPECT_EQ(re.matchedRight(), " now");
    auto pos = re.matchedPos();
    EXPECT_EQ(pos.pos, 4);
    // The match h, é, l, l, o, -, x is 7 code points but 8 bytes, because é takes two.
    EXPECT_EQ(pos.len, 7) << "positions count code points";

    EXPECT_FALSE(re.match("nothing"));
    // A failed match discards the earlier result, so even group 0 can no longer be read.
    EXPECT_THROW(re.matched(0), engine::Error);
}

TEST(RegexFlags, CaseLinesAndDot) {
    EXPECT_FALSE(Regex("abc").match("ABC"));
    EXPECT_TRUE(Regex("abc", "i").match("ABC"));
    EXPECT_FALSE(Regex("^b", "").match("a\nb"));
    EXPECT_TRUE(Regex("^b", "m").match("a\nb"));
    EXPECT_FALSE(Regex("a.b").match("a\nb"));
    EXPECT_TRUE(Regex("a.b", "s").match("a\nb"));
    EXPECT_THROW(Regex("a", "q"), engine::Error);
    EXPECT_THROW(Regex("(unclosed"), engine::Error);
    // Invalid UTF-8 in the subject is searched, not rejected.
    EXPECT_TRUE(Regex("b").match("a\xFF"
                                 "b"));
}

TEST(RegexReplace, FirstOrAllWithGroupReferences) {
    EXPECT_EQ(Regex("o").replace("foo boo", "0"), "f0o boo");
    EXPECT_EQ(Regex("o", "g").replace("foo boo", "0"), "f00 b00");
    EXPECT_EQ(Regex("(\\w+)@(\\w+)", "g").replace("a@b c@d", "$2@$1 $$ $x"), "b@a $ $x d@c $ $x");
    // x* matches the empty string before a, b and c and at the end, which gives four dashes.
    EXPECT_EQ(Regex("x*", "g").replace("abc", "-"), "-a-b-c-");
    // After an empty match the search must step over a whole code point; stepping one byte would
    // put a dot inside é.
    EXPECT_EQ(Regex("", "g").replace("\xC3\xA9\xC3\xA9", "."), ".\xC3\xA9.\xC3\xA9.");
    EXPECT_EQ(Regex("z").replace("abc", "-"), "abc");
}

TEST(RegexSplit, FirstOrEveryMatch) {
    using List = std::vector<std::string>;
    EXPECT_EQ(Regex(",").split("a,b,c"), (List{"a", "b,c"}));
    EXPECT_EQ(Regex(",", "g").split("a,b,,c"), (List{"a", "b", "", "c"}));
    EXPECT_EQ(Regex("\\s+", "g").split("one  two\tthree"), (List{"one", "two", "three"}));
    EXPECT_EQ(Regex(",", "g").split("abc"), (List{"abc"}));
    // Empty matches at the two ends produce no empty pieces here, although replace does insert
    // text there.
    EXPECT_EQ(Regex("", "g").split("abc"), (List{"a", "b", "c"}));
}

} // namespace
