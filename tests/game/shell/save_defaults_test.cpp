/*
 * Checks that applySaveDefaults() fills a save record with the values of the saveDefaults() table
 * without touching what the player already has. A fresh record must end up with the full set of
 * keys in a fixed order and with the right types. A filled record keeps its values, apart from
 * nulls and an fpsCap outside its range.
 */
#include "game/shell/SaveDefaults.hpp"

#include "engine/util/json.hpp"
#include "engine/util/value.hpp"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>
#include <vector>

namespace {

using engine::Value;

TEST(SaveDefaultsTest, FreshRecordGetsEveryKeyWithItsType) {
    Value data = Value::map();
    applySaveDefaults(data);

    // changedHit's two coordinates are written right before it.
    std::vector<std::string> expectedOrder;
    // Builds the expected key order from the table: the coordinate rows are skipped where they
    // stand and put in just before changedHit instead.
    for (const SaveDefault& row : saveDefaults()) {
        if (row.key == "changedHit") {
            expectedOrder.insert(expectedOrder.end(), {"changedHitX", "changedHitY"});
        } else if (row.key == "changedHitX" || row.key == "changedHitY") {
            continue;
        }
        expectedOrder.emplace_back(row.key);
    }
    ASSERT_EQ(saveDefaults().size(), 55u);
    EXPECT_EQ(data.keys(), expectedOrder);

    struct Spot {
        const char* key;
        Value value;
    };
    const Spot spots[] = {
        {"weekUnlocked", 7},       {"newInput", true},    {"offset", 0},       {"fps", false},
        {"changedHit", false},     {"changedHitX", -1},   {"changedHitY", -1}, {"fpsCap", 120},
        {"scrollSpeed", 1},        {"frames", 10},        {"accuracyMod", 1},  {"watermark", true},
        {"InstantRespawn", false}, {"cacheImages", true}, {"editorBG", false}, {"zoom", 1},
        {"totalmiss", 0},          {"death", 0},          {"ironfc", false},
    };
    for (const Spot& s : spots) {
        EXPECT_EQ(data.get(s.key), s.value) << s.key;
    }
    for (const SaveDefault& row : saveDefaults()) {
        const Value& v = data.get(row.key);
        // Each check works in both directions, so a value that is neither Bool nor Int fails
        // whatever its row says.
        EXPECT_EQ(v.isBool(), row.kind == SaveDefault::Kind::Bool) << row.key;
        EXPECT_EQ(v.isInt(), row.kind == SaveDefault::Kind::Int) << row.key;
    }
    // Int stays Int in the file, never 120.0.
    EXPECT_NE(engine::json::stringify(data).find("\"fpsCap\":120,"), std::string::npos);
}

TEST(SaveDefaultsTest, PresentValuesAreKeptWhateverTheirType) {
    // "fps" holds a string although its default is a Bool, and "frames" holds 0 although its
    // default is 10. Neither a wrong type nor a zero counts as absent.
    Value data = Value::map({
        {"downscroll", false},
        {"offset", 0.5},
        {"scrollSpeed", 2.5},
        {"zoom", 1.0},
        {"editorBG", true},
        {"fps", "yes"},
        {"weekUnlocked", Value()},
        {"frames", 0},
        {"changedHit", true},
    });
    applySaveDefaults(data);
    EXPECT_EQ(data.get("downscroll"), Value(false));
    EXPECT_EQ(data.get("offset"), Value(0.5));
    EXPECT_EQ(data.get("scrollSpeed"), Value(2.5));
    // Keeping 1.0 as a float proves that the value was left alone, since the default is the Int 1.
    EXPECT_TRUE(data.get("zoom").isFloat());
    EXPECT_EQ(data.get("editorBG"), Value(true));
    EXPECT_EQ(data.get("fps"), Value("yes"));
    EXPECT_EQ(data.get("frames"), Value(0));
    // A key stored as null counts as absent.
    EXPECT_EQ(data.get("weekUnlocked"), Value(7));
    // With changedHit present, its coordinates are not looked at.
    EXPECT_FALSE(data.has("changedHitX"));
    EXPECT_FALSE(data.has("changedHitY"));

    // A second run must change nothing, so defaults can be applied to a record that already went
    // through them.
    Value again = data;
    applySaveDefaults(again);
    EXPECT_EQ(again, data);
}

TEST(SaveDefaultsTest, FrameRateCapIsKeptBetween60And500) {
    const double nan = std::numeric_limits<double>::quiet_NaN();
    struct Case {
        Value stored;
        Value expected;
    };
    // Both limits are included: 60 and 500 stay, while 59.9 and 500.5 go back to 120 and are not
    // clamped to the nearer limit. A Bool is no number, so true is replaced too.
    const Case cases[] = {
        {600, 120},   {59, 120},   {60, 60},       {500, 500},  {0, 120},       {-5, 120},
        {500.5, 120}, {59.9, 120}, {144.0, 144.0}, {true, 120}, {Value(), 120},
    };
    for (const Case& c : cases) {
        Value data = Value::map({{"fpsCap", c.stored}});
        applySaveDefaults(data);
        EXPECT_EQ(data.get("fpsCap"), c.expected) << engine::json::stringify(c.stored);
        // Types are compared as well, so a stored 144.0 has to stay a float and not turn into the
        // Int 144.
        EXPECT_EQ(data.get("fpsCap").type(), c.expected.type());
    }
    // Neither test matches NaN.
    Value data = Value::map({{"fpsCap", nan}});
    applySaveDefaults(data);
    // NaN is not equal to itself, so EXPECT_EQ could not show that it was kept.
    EXPECT_TRUE(std::isnan(data.get("fpsCap").toFloat()));
}

} // namespace
