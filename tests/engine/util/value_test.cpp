/*
 * Specifies the dynamic Value type: its conversions, the type each constructor picks, map and list
 * editing, copying and equality. Reading is forgiving, with absent keys, bad indices and
 * non-containers giving null, while writing turns null into a container and throws on other types.
 * Copies behave as independent snapshots even when references into the original are still held,
 * which is the rule most easily broken by a change to how storage is shared.
 */
#include "engine/util/error.hpp"
#include "engine/util/value.hpp"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

namespace {

using engine::Value;
using engine::ValueType;

const double nan = std::numeric_limits<double>::quiet_NaN();
const double inf = std::numeric_limits<double>::infinity();

TEST(ValueConversions, FollowTheReadersRules) {
    struct Case {
        Value value;
        bool asBool;
        int32_t asInt;
        double asFloat; // NaN means "expect NaN"
        std::string asText;
    };
    // Integer conversion cuts toward zero (-2.9 gives -2), saturates for infinity and 1e300, and
    // turns NaN into 0. As booleans, zero, NaN, null and empty text are false, while "abc" is
    // true. Text without a number gives 0 as an integer but NaN as a float, so the two conversions
    // are not interchangeable.
    const Case cases[] = {
        {Value(), false, 0, 0.0, "null"},
        {Value(true), true, 1, 1.0, "true"},
        {Value(false), false, 0, 0.0, "false"},
        {Value(120), true, 120, 120.0, "120"},
        {Value(0), false, 0, 0.0, "0"},
        {Value(-7), true, -7, -7.0, "-7"},
        {Value(2.9), true, 2, 2.9, "2.9"},
        {Value(-2.9), true, -2, -2.9, "-2.9"},
        {Value(1.0), true, 1, 1.0, "1"},
        {Value(0.5), true, 0, 0.5, "0.5"},
        {Value(-0.0), false, 0, -0.0, "-0"},
        {Value(1.0 / 3), true, 0, 1.0 / 3, "0.333333333333333"},
        {Value(nan), false, 0, nan, "NaN"},
        {Value(inf), true, std::numeric_limits<int32_t>::max(), inf, "Infinity"},
        {Value(1e300), true, std::numeric_limits<int32_t>::max(), 1e300, "1e+300"},
        {Value("12.5abc"), true, 12, 12.5, "12.5abc"},
        {Value(" -3"), true, -3, -3.0, " -3"},
        {Value("abc"), true, 0, nan, "abc"},
        {Value(""), false, 0, nan, ""},
        {Value::list({1, "a", 2.5}), true, 0, nan, "[1,a,2.5]"},
        {Value::map({{"a", 1}, {"b", Value()}}), true, 0, nan, "{a: 1, b: null}"},
    };
    for (const auto& c : cases) {
        // Names the current row in failure messages, since the checks below do not print it.
        SCOPED_TRACE(c.asText);
        EXPECT_EQ(c.value.toBool(), c.asBool);
        EXPECT_EQ(c.value.toInt(), c.asInt);
        if (std::isnan(c.asFloat)) {
            EXPECT_TRUE(std::isnan(c.value.toFloat()));
        } else {
            EXPECT_EQ(c.value.toFloat(), c.asFloat);
            // 0.0 == -0.0 is true, so the sign has to be compared separately to notice a lost
            // negative zero.
            EXPECT_EQ(std::signbit(c.value.toFloat()), std::signbit(c.asFloat));
        }
        EXPECT_EQ(c.value.toString(), c.asText);
    }
}

TEST(ValueTypes, ConstructorsPickTheRuntimeType) {
    EXPECT_EQ(Value().type(), ValueType::Null);
    EXPECT_EQ(Value(nullptr).type(), ValueType::Null);
    EXPECT_EQ(Value(true).type(), ValueType::Bool);
    EXPECT_EQ(Value(5).type(), ValueType::Int);
    EXPECT_EQ(Value(int64_t(5)).type(), ValueType::Int);
    EXPECT_EQ(Value(size_t(5)).type(), ValueType::Int);
    // Int holds 32 bits. A wider integer that does not fit becomes Float, which represents 2^40
    // exactly, while the 64-bit 5 above stays Int.
    EXPECT_EQ(Value(int64_t(1) << 40).type(), ValueType::Float);
    EXPECT_EQ(Value(5.0).type(), ValueType::Float);
    // In overload resolution a pointer converts to bool in preference to std::string, so a literal
    // could silently become Bool without a constructor of its own.
    EXPECT_EQ(Value("x").type(), ValueType::String);
    EXPECT_EQ(Value::list().type(), ValueType::List);
    EXPECT_EQ(Value::map().type(), ValueType::Map);
    EXPECT_EQ(Value(5.0).typeName(), "Float");
    EXPECT_TRUE(Value(5).isNumber());
    EXPECT_TRUE(Value(5.5).isNumber());
    EXPECT_FALSE(Value("5").isNumber());
}

TEST(ValueMap, ReadingNeverAddsAndOrderIsKept) {
    Value m = Value::map();
    m.set("zeta", 1);
    m.set("alpha", 2);
    m.set("mid", Value());
    // The lookup must not insert the key the way std::map's operator[] does; the size is still 3
    // afterwards.
    EXPECT_TRUE(m["missing"].isNull());
    EXPECT_FALSE(m.has("missing"));
    EXPECT_EQ(m.size(), 3u);
    EXPECT_TRUE(m.has("mid")) << "a null value keeps its key";
    EXPECT_TRUE(m["mid"].isNull());

    m.set("zeta", "changed");
    // Overwriting a value keeps the key's original place instead of moving it to the end.
    EXPECT_EQ(m.keys(), (std::vector<std::string>{"zeta", "alpha", "mid"}));
    EXPECT_EQ(m["zeta"].asString(), "changed");

    EXPECT_TRUE(m.remove("zeta"));
    EXPECT_FALSE(m.remove("zeta"));
    EXPECT_EQ(m.keys(), (std::vector<std::string>{"alpha", "mid"}));

    // Field access on things that are not maps reads null.
    EXPECT_TRUE(Value(3)["x"].isNull());
    EXPECT_TRUE(Value()["x"].isNull());
}

TEST(ValueMap, LargeMapsFindEveryKeyAfterRemovals) {
    Value m;
    for (int i = 0; i < 100; ++i) {
        m.set("k" + std::to_string(i), i);
    }
    // Removes the 34 keys whose number is divisible by 3. Entries behind a removed one may change
    // position, so each remaining key must still lead to its own value.
    for (int i = 0; i < 100; i += 3) {
        m.remove("k" + std::to_string(i));
    }
    for (int i = 0; i < 100; ++i) {
        const Value& v = m["k" + std::to_string(i)];
        if (i % 3 == 0) {
            EXPECT_TRUE(v.isNull()) << i;
        } else {
            EXPECT_EQ(v.toInt(), i);
        }
    }
    // k0 was removed, so the first key still in insertion order is k1.
    EXPECT_EQ(m.keys().front(), "k1");
}

TEST(ValueMutation, NullBecomesAContainerOtherTypesRefuse) {
    Value v;
    v.set("a", 1);
    EXPECT_TRUE(v.isMap());
    Value l;
    l.push(1);
    EXPECT_TRUE(l.isList());
    Value number(3);
    EXPECT_THROW(number.set("a", 1), engine::Error);
    EXPECT_THROW(number.push(1), engine::Error);
    Value text("s");
    // field gives write access and therefore refuses a string, whereas operator[] on a non-map
    // just reads null.
    EXPECT_THROW(text.field("a"), engine::Error);
}

TEST(ValueList, MutationAndOutOfRangeReads) {
    Value l = Value::list({1, 2, 3});
    l.push(4);
    l.insert(0, 0);
    // An index past the end appends, so the list becomes 0 to 5.
    l.insert(99, 5);
    EXPECT_EQ(l, Value::list({0, 1, 2, 3, 4, 5}));
    EXPECT_EQ(l.pop(), Value(5));
    EXPECT_EQ(l.removeAt(0), Value(0));
    EXPECT_TRUE(l.removeAt(42).isNull());
    EXPECT_TRUE(l[10].isNull());
    EXPECT_TRUE(l[-1].isNull());
    // Writing past the end grows the list. Four elements are left at this point, so indices 4 and
    // 5 are filled with null and the size becomes 7.
    l.at(6) = "end";
    EXPECT_EQ(l.size(), 7u);
    EXPECT_TRUE(l[4].isNull());
    EXPECT_EQ(l[6].asString(), "end");
    EXPECT_TRUE(Value::list().pop().isNull());
    l.clear();
    // Clearing removes the elements but keeps the type; the value does not fall back to null.
    EXPECT_TRUE(l.isList());
    EXPECT_TRUE(l.empty());
}

TEST(ValueCopies, AreSnapshotsThatShareUntilChanged) {
    Value original = Value::map({{"scores", Value::map({{"song", 100}})}, {"n", 1}});
    Value copy = original;
    // The nested map is shared at first, so changing it through the copy has to separate the inner
    // level as well as the outer one.
    copy.field("scores").set("song", 200);
    copy.set("n", 2);
    EXPECT_EQ(original["scores"]["song"].toInt(), 100);
    EXPECT_EQ(original["n"].toInt(), 1);
    EXPECT_EQ(copy["scores"]["song"].toInt(), 200);

    // A reference handed out before a copy must not write into the copy.
    Value& scores = original.field("scores");
    // The scores reference already points into the original's storage. If this copy merely shared
    // that storage, the write of 300 below would show up in the snapshot too.
    Value snapshot = original;
    scores.set("song", 300);
    EXPECT_EQ(original["scores"]["song"].toInt(), 300);
    EXPECT_EQ(snapshot["scores"]["song"].toInt(), 100);

    // The key does not exist yet: field adds it as null, and the push turns that null into a list.
    Value& item = copy.field("list");
    item.push(1);
    Value& first = item.at(0);
    Value listSnapshot = item;
    // The same rule one level down, for an element: the write reaches copy, which now holds 9,
    // while listSnapshot keeps 1.
    first = 9;
    EXPECT_EQ(listSnapshot, Value::list({1}));
    EXPECT_EQ(copy["list"], Value::list({9}));
}

TEST(ValueAssignment, FromOwnChildIsSafe) {
    Value v = Value::map({{"child", Value::map({{"x", 1}})}});
    // The source lives inside the target, so the assignment must take hold of the child before it
    // releases the old map; otherwise it would read destroyed data.
    v = v["child"];
    EXPECT_EQ(v, Value::map({{"x", 1}}));
    Value l = Value::list({Value::list({1, 2})});
    l = l[0];
    EXPECT_EQ(l, Value::list({1, 2}));
    Value moved = std::move(l);
    EXPECT_TRUE(l.isNull()); // NOLINT: moved-from values are null by design
    EXPECT_EQ(moved.size(), 2u);
}

TEST(ValueEquality, IsStrictAboutTypesButNotKeyOrder) {
    // Int and Float never compare equal, even for the same number, so code that mixes them has to
    // convert first.
    EXPECT_NE(Value(1), Value(1.0));
    EXPECT_NE(Value(true), Value(1));
    // NaN keeps its floating-point meaning here, so a value holding it is not equal to another
    // one.
    EXPECT_NE(Value(nan), Value(nan));
    EXPECT_EQ(Value::map({{"a", 1}, {"b", 2}}), Value::map({{"b", 2}, {"a", 1}}));
    EXPECT_NE(Value::list({1, 2}), Value::list({2, 1}));
    // The left map's only entry also occurs on the right, so a comparison that walked just the
    // left keys would miss the extra b.
    EXPECT_NE(Value::map({{"a", 1}}), Value::map({{"a", 1}, {"b", 1}}));
}

} // namespace
