/*
 * Holds the expected key and button tables as name and code pairs and compares the engine's
 * lookups with them in both directions. Two lambdas build the tables during static initialisation,
 * and expectRoundTrip checks one engine table against one of them. The order of the pairs counts
 * as much as their content, because the engine's maps are walked side by side with the list. The
 * codes are spelled out here and not read from the engine, so a changed code makes a test fail.
 */
#include "engine/input/gamepad_button.hpp"
#include "engine/input/keys.hpp"

#include <gtest/gtest.h>

#include <cctype>
#include <string>
#include <utility>
#include <vector>

namespace {

using engine::GamepadButton;
using engine::Key;

// The tables as save files name them, in table order.
const std::vector<std::pair<std::string, int>> kKeyTable = [] {
    std::vector<std::pair<std::string, int>> t{{"ANY", -2}};
    // Letters use their ASCII codes, from A at 65 to Z at 90.
    for (int i = 0; i < 26; ++i) {
        t.emplace_back(std::string(1, char('A' + i)), 65 + i);
    }
    const char* digits[] = {"ZERO", "ONE", "TWO",   "THREE", "FOUR",
                            "FIVE", "SIX", "SEVEN", "EIGHT", "NINE"};
    // Digits use the codes of the characters themselves, ZERO at 48 to NINE at 57.
    for (int i = 0; i < 10; ++i) {
        t.emplace_back(digits[i], 48 + i);
    }
    // This run is sorted neither by name nor by code: HOME (36) comes before END (35). Tidying it
    // up would break the comparison with the order of the engine's maps.
    std::vector<std::pair<std::string, int>> rest{
        {"PAGEUP", 33},     {"PAGEDOWN", 34},     {"HOME", 36},         {"END", 35},
        {"INSERT", 45},     {"ESCAPE", 27},       {"MINUS", 189},       {"PLUS", 187},
        {"DELETE", 46},     {"BACKSPACE", 8},     {"LBRACKET", 219},    {"RBRACKET", 221},
        {"BACKSLASH", 220}, {"CAPSLOCK", 20},     {"SEMICOLON", 186},   {"QUOTE", 222},
        {"ENTER", 13},      {"SHIFT", 16},        {"COMMA", 188},       {"PERIOD", 190},
        {"SLASH", 191},     {"GRAVEACCENT", 192}, {"CONTROL", 17},      {"ALT", 18},
        {"SPACE", 32},      {"UP", 38},           {"DOWN", 40},         {"LEFT", 37},
        {"RIGHT", 39},      {"TAB", 9},           {"PRINTSCREEN", 301},
    };
    t.insert(t.end(), rest.begin(), rest.end());
    // The loop starts at 1, so F1 is 112 and F12 is 123.
    for (int i = 1; i <= 12; ++i) {
        t.emplace_back("F" + std::to_string(i), 111 + i);
    }
    const char* pad[] = {"NUMPADZERO", "NUMPADONE", "NUMPADTWO",   "NUMPADTHREE", "NUMPADFOUR",
                         "NUMPADFIVE", "NUMPADSIX", "NUMPADSEVEN", "NUMPADEIGHT", "NUMPADNINE"};
    for (int i = 0; i < 10; ++i) {
        t.emplace_back(pad[i], 96 + i);
    }
    t.insert(t.end(), {{"NUMPADMINUS", 109},
                       {"NUMPADPLUS", 107},
                       {"NUMPADPERIOD", 110},
                       {"NUMPADMULTIPLY", 106}});
    return t;
}();

const std::vector<std::pair<std::string, int>> kButtonTable = [] {
    // The codes have a gap: DPAD is 21 and the next entry is 26. The last test relies on 22 having
    // no name.
    std::vector<std::pair<std::string, int>> t{
        {"ANY", -2},
        {"A", 0},
        {"B", 1},
        {"X", 2},
        {"Y", 3},
        {"LEFT_SHOULDER", 4},
        {"RIGHT_SHOULDER", 5},
        {"BACK", 6},
        {"START", 7},
        {"LEFT_STICK_CLICK", 8},
        {"RIGHT_STICK_CLICK", 9},
        {"GUIDE", 10},
        {"DPAD_UP", 11},
        {"DPAD_DOWN", 12},
        {"DPAD_LEFT", 13},
        {"DPAD_RIGHT", 14},
        {"LEFT_TRIGGER_BUTTON", 15},
        {"RIGHT_TRIGGER_BUTTON", 16},
        {"LEFT_TRIGGER", 17},
        {"RIGHT_TRIGGER", 18},
        {"LEFT_ANALOG_STICK", 19},
        {"RIGHT_ANALOG_STICK", 20},
        {"DPAD", 21},
        {"TILT_PITCH", 26},
        {"TILT_ROLL", 27},
        {"POINTER_X", 28},
        {"POINTER_Y", 29},
    };
    for (int i = 0; i < 4; ++i) {
        t.emplace_back("EXTRA_" + std::to_string(i), 30 + i);
    }
    // Eight ids run from 34 to 41, one stick after the other and clockwise from up:
    // LEFT_STICK_DIGITAL_UP is 34, LEFT_STICK_DIGITAL_RIGHT 35 and RIGHT_STICK_DIGITAL_UP 38.
    // Swapping the loops or the directions would shift the codes.
    int id = 34;
    for (const char* stick : {"LEFT", "RIGHT"}) {
        for (const char* dir : {"UP", "RIGHT", "DOWN", "LEFT"}) {
            t.emplace_back(std::string(stick) + "_STICK_DIGITAL_" + dir, id++);
        }
    }
    return t;
}();

std::string lower(std::string s) {
    for (char& c : s) {
        // The cast is needed because tolower is undefined for negative values other than EOF, and
        // a plain char may be negative for bytes above 127.
        c = char(std::tolower(static_cast<unsigned char>(c)));
    }
    return s;
}

// Every name maps to its code and back, in any case, and both maps walk the table in order.
template <typename Table>
void expectRoundTrip(const std::vector<std::pair<std::string, int>>& expected) {
    // Sizes are asserted before the walk, since both iterators advance once per expected pair and
    // would run past the end of a shorter map.
    ASSERT_EQ(Table::toStringMap().size(), expected.size());
    ASSERT_EQ(Table::fromStringMap().size(), expected.size());
    auto toName = Table::toStringMap().begin();
    auto toCode = Table::fromStringMap().begin();
    for (const auto& [name, code] : expected) {
        EXPECT_EQ(Table::fromString(name), code) << name;
        EXPECT_EQ(Table::fromString(lower(name)), code) << name;
        EXPECT_EQ(Table::toString(code), name) << code;
        EXPECT_EQ(toName->first, code);
        EXPECT_EQ(toName->second, name);
        EXPECT_EQ(toCode->first, name);
        EXPECT_EQ(toCode->second, code);
        ++toName;
        ++toCode;
    }
}

TEST(KeyTable, HasTheNinetyFourNamesAndRoundTripsEach) {
    // Guards the expected list itself: 1 for ANY, 26 letters, 10 digits, 31 listed keys, 12
    // function keys, 10 keypad digits and 4 keypad signs make 94.
    ASSERT_EQ(kKeyTable.size(), 94u);
    expectRoundTrip<Key>(kKeyTable);
}

TEST(ButtonTable, HasTheThirtyNineNamesAndRoundTripsEach) {
    // 27 listed names, 4 extras and 8 stick directions make 39.
    ASSERT_EQ(kButtonTable.size(), 39u);
    expectRoundTrip<GamepadButton>(kButtonTable);
}

TEST(NameTables, NamesOutsideTheTableMeanNoKey) {
    // Mostly near misses: the space in "w " is not trimmed away, and F13 continues a series that
    // stops at F12.
    for (const char* name : {"", "NONE", "w ", "KEY_A", "F13", "NUMPADSLASH", "äÄ"}) {
        EXPECT_EQ(Key::fromString(name), Key::NONE) << name;
    }
    EXPECT_EQ(Key::fromString("MiNuS"), Key::MINUS);
    for (const char* name : {"", "NONE", "LEFT_STICK", "dpad up", "EXTRA_4"}) {
        EXPECT_EQ(GamepadButton::fromString(name), GamepadButton::NONE) << name;
    }
    // Several of these sit right beside named codes: 64 before A, 91 after Z, and 300 and 302 on
    // either side of PRINTSCREEN (301).
    for (int code : {Key::NONE, 0, 1, 64, 91, 300, 302, 1000}) {
        EXPECT_EQ(Key::toString(code), "") << code;
        // Asked after toString, so a lookup that inserted the missing code into the map would be
        // noticed.
        EXPECT_FALSE(Key::toStringMap().exists(code)) << code;
    }
    EXPECT_EQ(GamepadButton::toString(22), "");
    EXPECT_EQ(Key::fromStringMap().get("a"), nullptr) << "the map itself matches exactly";
}

} // namespace
