/*
 * Pins the JSON reader and writer: how numbers get their type, where errors are reported, how deep
 * nesting may go, and the exact text written. In the plain mode a number's value decides between
 * Int and Float, so a whole Float comes back as Int. The Typed mode keeps the two apart by
 * spelling, at the price of a special form for values that JSON cannot express. Maps keep their
 * keys in insertion order in both directions.
 */
#include "engine/util/json.hpp"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

namespace {

using engine::Value;
using engine::ValueType;
namespace json = engine::json;

TEST(JsonParse, NumbersBecomeIntWhenIntegralAndInRange) {
    struct Case {
        const char* text;
        ValueType type;
        double value;
    };
    // The value decides, not the spelling: "2.0" and "1e2" are Int, while 2147483648, one past the
    // 32-bit maximum, is Float. A number too large for a double becomes infinity and is not an
    // error.
    const Case cases[] = {
        {"0", ValueType::Int, 0},
        {"-0", ValueType::Int, 0},
        {"42", ValueType::Int, 42},
        {"2.0", ValueType::Int, 2},
        {"1e2", ValueType::Int, 100},
        {"-2147483648", ValueType::Int, -2147483648.0},
        {"2147483647", ValueType::Int, 2147483647.0},
        {"2147483648", ValueType::Float, 2147483648.0},
        {"-2147483649", ValueType::Float, -2147483649.0},
        {"12345678901234567890", ValueType::Float, 12345678901234567890.0},
        {"2.5", ValueType::Float, 2.5},
        {"-0.125e1", ValueType::Float, -1.25},
        {"1E-2", ValueType::Float, 0.01},
        {"1e400", ValueType::Float, std::numeric_limits<double>::infinity()},
    };
    for (const auto& c : cases) {
        Value v = json::parse(c.text);
        EXPECT_EQ(v.type(), c.type) << c.text;
        // toFloat() reads both types, so one column of doubles serves all rows.
        EXPECT_EQ(v.toFloat(), c.value) << c.text;
    }
}

TEST(JsonParse, StructureEscapesAndKeyOrder) {
    // The raw string passes the backslashes on untouched, so the parser decodes the escapes and
    // not the compiler.
    Value v = json::parse(R"( { "z": [1, "two", true, false, null, {}], "a": {"inner": []},
        "s": "q\"b\\s\/n\n\t\r\b\f\u00e9\ud83c\udfb5\ud800x" } )");
    // Keys come back in document order, not sorted.
    EXPECT_EQ(v.keys(), (std::vector<std::string>{"z", "a", "s"}));
    EXPECT_EQ(v["z"], Value::list({1, "two", true, false, Value(), Value::map()}));
    EXPECT_TRUE(v["a"]["inner"].isList());
    EXPECT_EQ(v["s"].asString(), "q\"b\\s/n\n\t\r\b\f\xC3\xA9\xF0\x9F\x8E\xB5\xEF\xBF\xBDx");
    // Later duplicates replace the value in the first key's place.
    EXPECT_EQ(json::parse(R"({"a":1,"b":2,"a":3})"), Value::map({{"a", 3}, {"b", 2}}));
}

TEST(JsonParse, ErrorsCarryAPosition) {
    struct Case {
        const char* text;
        size_t position;
    };
    const Case cases[] = {
        {"", 0},          {"   ", 3},         {"{", 1},     {"[1,]", 3}, {"{\"a\":1,}", 7},
        {"{\"a\" 1}", 5}, {"{a:1}", 1},       {"[1] x", 4}, {"tru", 0},  {"nul", 0},
        {"01", 1},        {"1.", 2},          {"-", 1},     {"1e", 2},   {"\"abc", 4},
        {"\"\\x\"", 2},   {"\"\\u12G4\"", 5}, {"{} {}", 3},
    };
    for (const auto& c : cases) {
        // Caught by hand because EXPECT_THROW would not give access to the position.
        try {
            json::parse(c.text);
            ADD_FAILURE() << "no error for: " << c.text;
        } catch (const json::ParseError& e) {
            EXPECT_EQ(e.position(), c.position) << c.text << ": " << e.what();
            EXPECT_NE(std::string(e.what()).find("at position"), std::string::npos);
        }
    }
}

TEST(JsonParse, ALeadingByteOrderMarkIsSkipped) {
    const std::string bom = "\xEF\xBB\xBF";
    EXPECT_EQ(json::parse(bom + R"({"a": 1})"), Value::map({{"a", 1}}));
    EXPECT_EQ(json::parse(bom + " [2] "), Value::list({2}));
    EXPECT_EQ(json::parse(bom + "1.5", json::Numbers::Typed).type(), ValueType::Float);
    // Only one mark, only at the start; a position still counts the mark's bytes.
    for (const std::string& text : {bom + bom + "1", "1" + bom, " " + bom + "1", bom}) {
        // In turn: a second mark, a mark after the value, a mark after a space, and a mark with no
        // document behind it.
        EXPECT_THROW(json::parse(text), json::ParseError) << text;
    }
    try {
        json::parse(bom + "{");
        ADD_FAILURE();
    } catch (const json::ParseError& e) {
        // Three bytes of mark plus the brace; the same text without the mark fails at 1.
        EXPECT_EQ(e.position(), 4u);
    }
}

TEST(JsonParse, NestingIsLimited) {
    // 512 levels is the deepest nesting accepted, and one more is refused.
    std::string ok = std::string(512, '[') + std::string(512, ']');
    EXPECT_NO_THROW(json::parse(ok));
    std::string deep = std::string(513, '[') + std::string(513, ']');
    EXPECT_THROW(json::parse(deep), json::ParseError);
    // The missing closing brackets would be an error too; the point is that the parser gives up
    // with an exception before the depth can exhaust the stack.
    std::string hostile(100000, '[');
    EXPECT_THROW(json::parse(hostile), json::ParseError);
}

TEST(JsonStringify, CompactAndIndentedLayouts) {
    Value doc = Value::map({
        {"name", "Song"},
        {"list", Value::list({1, 2.5})},
        {"empty", Value::map()},
        {"none", Value::list()},
        {"nested", Value::map({{"n", Value()}})},
    });
    // Without an indent argument everything goes on one line with no spaces.
    EXPECT_EQ(json::stringify(doc),
              R"({"name":"Song","list":[1,2.5],"empty":{},"none":[],"nested":{"n":null}})");
    // Passing an indent string switches on the line breaks and the space after each colon; the
    // string is repeated once per nesting level. Empty maps and lists stay on one line in either
    // layout.
    EXPECT_EQ(json::stringify(doc, " "), "{\n"
                                         " \"name\": \"Song\",\n"
                                         " \"list\": [\n"
                                         "  1,\n"
                                         "  2.5\n"
                                         " ],\n"
                                         " \"empty\": {},\n"
                                         " \"none\": [],\n"
                                         " \"nested\": {\n"
                                         "  \"n\": null\n"
                                         " }\n"
                                         "}");
    EXPECT_EQ(json::stringify(doc, ""), "{\n"
                                        "\"name\": \"Song\",\n"
                                        "\"list\": [\n"
                                        "1,\n"
                                        "2.5\n"
                                        "],\n"
                                        "\"empty\": {},\n"
                                        "\"none\": [],\n"
                                        "\"nested\": {\n"
                                        "\"n\": null\n"
                                        "}\n"
                                        "}");
    // The map sits two lists deep and so gets two tabs.
    EXPECT_EQ(json::stringify(Value::list({Value::list({Value::map()})}), "\t"),
              "[\n\t[\n\t\t{}\n\t]\n]");
    // A scalar has no entries to break up, so the indent changes nothing.
    EXPECT_EQ(json::stringify(Value(3), "  "), "3");
}

TEST(JsonStringify, ScalarsAndEscapes) {
    struct Case {
        Value value;
        const char* text;
    };
    const Case cases[] = {
        {Value(), "null"},
        {Value(true), "true"},
        {Value(-12), "-12"},
        {Value(2.0), "2"},
        {Value(1234.5), "1234.5"},
        {Value(1.0 / 3), "0.333333333333333"},
        {Value(1e21), "1e+21"},
        {Value(std::nan("")), "null"},
        {Value(-std::numeric_limits<double>::infinity()), "null"},
        {Value("a\"b\\c\n\r\t\b\f\x01\x1f\x7f/\xC3\xA9"),
         "\"a\\\"b\\\\c\\n\\r\\t\\b\\f\\u0001\\u001f\x7f/\xC3\xA9\""},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(json::stringify(c.value), c.text);
    }
}

TEST(JsonTyped, KeepsIntAndFloatApartAcrossARoundTrip) {
    const double inf = std::numeric_limits<double>::infinity();
    Value doc = Value::map({
        {"int", 120},
        {"one", 1.0},
        {"half", 0.5},
        {"big", 3e9},
        {"wide", 123456789.0},
        {"tiny", 1e-300},
        {"third", 1.0 / 3},
        {"nan", std::nan("")},
        {"inf", inf},
        {"ninf", -inf},
        {"flag", false},
    });
    std::string text = json::stringify(doc, std::nullopt, json::Numbers::Typed);
    // A whole Float gets ".0" so that the reader can tell it from an Int.
    EXPECT_NE(text.find(R"("one":1.0)"), std::string::npos) << text;
    EXPECT_NE(text.find(R"("wide":123456789.0)"), std::string::npos) << text;
    // JSON has no spelling for NaN or infinity, so they travel as a map with the single key
    // "$float".
    EXPECT_NE(text.find(R"("nan":{"$float":"nan"})"), std::string::npos) << text;
    EXPECT_NE(text.find(R"("ninf":{"$float":"-inf"})"), std::string::npos) << text;

    Value back = json::parse(text, json::Numbers::Typed);
    EXPECT_EQ(back["int"].type(), ValueType::Int);
    // "one" and "wide" would return as Int in the plain mode, because their values are whole and
    // fit in 32 bits.
    for (const char* key : {"one", "half", "big", "wide", "tiny", "third", "nan", "inf", "ninf"}) {
        EXPECT_EQ(back[key].type(), ValueType::Float) << key;
    }
    // Exact equality needs more digits than the 15 that the plain mode writes.
    EXPECT_EQ(back["third"].toFloat(), 1.0 / 3) << "full precision";
    EXPECT_EQ(back["tiny"].toFloat(), 1e-300);
    // NaN is unequal even to itself, so it needs its own test.
    EXPECT_TRUE(std::isnan(back["nan"].toFloat()));
    EXPECT_EQ(back["ninf"].toFloat(), -inf);
    EXPECT_EQ(back["flag"], Value(false));

    // A map that only looks like the tag stays a map.
    Value other = json::parse(R"({"$float":"pi"})", json::Numbers::Typed);
    EXPECT_TRUE(other.isMap());
    // The plain reader keeps its runtime rule.
    EXPECT_EQ(json::parse("1.0").type(), ValueType::Int);
}

} // namespace
