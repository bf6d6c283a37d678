// The key binding menu opened from the options menu, on a headless game with scripted keys
// and a scripted gamepad.
#include "options_fixture.hpp"

#include "engine/input/gamepad_button.hpp"
#include "engine/input/keys.hpp"
#include "engine/text/text.hpp"
#include "game/options/KeyBindMenu.hpp"
#include "game/shell/Controls.hpp"

#include <array>
#include <string>

namespace {

using engine::GamepadButton;
using engine::Key;
using engine::Value;
namespace scripted = engine::scripted;

constexpr const char* keyboardHelp =
    "Current Mode: KEYBOARD. Press TAB to switch\n(Escape to save, Backspace to leave without "
    "saving. )\n";
constexpr const char* gamepadHelp =
    "Current Mode: GAMEPAD. Press TAB to switch\n(RIGHT Trigger to save, LEFT Trigger to leave "
    "without saving. START To change a keybind)\n";
constexpr std::array<const char*, 8> bindKeys{"leftBind",  "downBind",   "upBind",
                                              "rightBind", "gpleftBind", "gpdownBind",
                                              "gpupBind",  "gprightBind"};

class KeyBindMenuTest : public options_test::ScreenTest {
protected:
    void SetUp() override {
        ScreenTest::SetUp();
        save().set("killBind", "K");
    }

    // The options menu, its first category, then the key binding entry.
    void open() {
        menu = start<OptionsMenu>();
        tap(Key::ENTER);
        tap(Key::ENTER);
        keyBinds = std::dynamic_pointer_cast<KeyBindMenu>(menu->subState());
        ASSERT_TRUE(keyBinds);
    }

    std::array<std::string, 8> saved(const Value& from) const {
        std::array<std::string, 8> out;
        for (size_t i = 0; i < bindKeys.size(); ++i) {
            out[i] = from[bindKeys[i]].toString();
        }
        return out;
    }
    std::array<std::string, 8> savedNow() { return saved(save()); }
    std::array<std::string, 8> savedOnDisk() { return saved(savedFile()); }
    std::string lines() const { return keyBinds->keyTextDisplay->text(); }
    std::string help() const { return keyBinds->infoText->text(); }

    // Rebinds the selected slot with one tap of `key`.
    void rebindTo(int key) {
        tap(Key::ENTER);
        ASSERT_EQ(keyBinds->state, "waiting");
        tap(key);
        ASSERT_EQ(keyBinds->state, "select");
    }

    // Whether player one's LEFT lane action answers while `key` is held.
    bool leftLaneFollows(int key) {
        frame({scripted::keyDown(key)});
        const bool answers = PlayerSettings::player1->controls->_left->check();
        frame({scripted::keyUp(key)});
        return answers;
    }

    std::shared_ptr<OptionsMenu> menu;
    std::shared_ptr<KeyBindMenu> keyBinds;
};

const std::array<std::string, 8> defaults{"A",         "S",         "W",       "D",
                                          "DPAD_LEFT", "DPAD_DOWN", "DPAD_UP", "DPAD_RIGHT"};

TEST_F(KeyBindMenuTest, ShowsTheBindingsOfTheCurrentModeWithItsHelpLine) {
    save().set("upBind", "UP");
    open();
    EXPECT_FALSE(menu->acceptInput);
    frame();
    EXPECT_EQ(help(), keyboardHelp);
    EXPECT_EQ(lines(),
              "\n\n> LEFT: A / LEFT ARROW\n  DOWN: S / DOWN ARROW\n  UP: UP ARROW\n  RIGHT: D "
              "/ RIGHT ARROW\n");

    const auto before = savedOnDisk();
    tap(Key::TAB);
    EXPECT_TRUE(KeyBinds::gamepad);
    EXPECT_EQ(help(), gamepadHelp);
    EXPECT_EQ(lines(), "\n\n> LEFT: DPAD_LEFT\n  DOWN: DPAD_DOWN\n  UP: DPAD_UP\n  RIGHT: "
                       "DPAD_RIGHT\n");
    // Switching saves nothing.
    EXPECT_EQ(savedOnDisk(), before);

    tap(Key::UP);
    EXPECT_EQ(keyBinds->curSelected, 3);
    tap(Key::DOWN);
    EXPECT_EQ(keyBinds->curSelected, 0);

    // The mode stays switched after the menu closes.
    tap(Key::ESCAPE);
    frames(70);
    EXPECT_FALSE(menu->subState());
    EXPECT_TRUE(KeyBinds::gamepad);
}

TEST_F(KeyBindMenuTest, ADirectionsKeyTakenByAnotherSwapsTheTwo) {
    open();
    tap(Key::ENTER);
    EXPECT_EQ(keyBinds->state, "waiting");
    EXPECT_EQ(keyBinds->keys[0], "?");
    EXPECT_NE(lines().find("> LEFT: ? / LEFT ARROW"), std::string::npos);
    tap(Key::S);
    EXPECT_EQ(keyBinds->state, "select");

    auto expected = defaults;
    expected[0] = "S";
    expected[1] = "A";
    EXPECT_EQ(savedOnDisk(), expected);
    EXPECT_EQ(savedFile()["killBind"], Value("K"));
    // The new bindings act at once.
    EXPECT_TRUE(leftLaneFollows(Key::S));
    EXPECT_FALSE(leftLaneFollows(Key::A));

    // Re-assigning a direction's own key changes nothing.
    rebindTo(Key::S);
    EXPECT_EQ(savedNow(), expected);
}

TEST_F(KeyBindMenuTest, ReservedKeysAreRefusedAndNamedUntilTheNextSuccess) {
    open();
    rebindTo(Key::SPACE);
    EXPECT_EQ(savedOnDisk(), defaults);
    EXPECT_EQ(keyBinds->keys[0], "A");
    EXPECT_EQ(help(), std::string(keyboardHelp) + "SPACE is blacklisted!");
    tap(Key::DOWN);
    EXPECT_EQ(help(), std::string(keyboardHelp) + "SPACE is blacklisted!");

    rebindTo(Key::TAB);
    EXPECT_EQ(help(), std::string(keyboardHelp) + "TAB is blacklisted!");
    rebindTo(Key::J);
    EXPECT_EQ(help(), keyboardHelp);
    EXPECT_EQ(savedNow()[1], "J");

    // ENTER while waiting puts the direction's default back.
    rebindTo(Key::ENTER);
    EXPECT_EQ(savedNow()[1], "S");
    // ESCAPE while waiting cancels without saving.
    tap(Key::ENTER);
    save().set("downBind", "unsaved marker");
    tap(Key::ESCAPE);
    EXPECT_EQ(keyBinds->state, "select");
    EXPECT_EQ(keyBinds->keys[1], "S");
    EXPECT_EQ(save()["downBind"], Value("unsaved marker"));
}

TEST_F(KeyBindMenuTest, GamepadBindingsWithStartHeldBackRightAfterOpening) {
    connectGamepad();
    open();
    tap(Key::TAB);
    ASSERT_TRUE(KeyBinds::gamepad);
    // The START that might have opened the menu is ignored for ten frames.
    ASSERT_LE(keyBinds->frames, 10);
    tapButton(0, GamepadButton::START);
    EXPECT_EQ(keyBinds->state, "select");
    while (keyBinds->frames <= 10) {
        frame();
    }
    tapButton(0, GamepadButton::START);
    EXPECT_EQ(keyBinds->state, "waiting");
    EXPECT_EQ(keyBinds->gpKeys[0], "?");
    tapButton(0, GamepadButton::X);
    EXPECT_EQ(keyBinds->state, "select");
    EXPECT_EQ(savedOnDisk()[4], "X");
    EXPECT_EQ(lines(), "\n\n> LEFT: X\n  DOWN: DPAD_DOWN\n  UP: DPAD_UP\n  RIGHT: DPAD_RIGHT\n");

    // D-pad moves the selection; a button another direction uses is swapped.
    tapButton(0, GamepadButton::DPAD_DOWN);
    EXPECT_EQ(keyBinds->curSelected, 1);
    tapButton(0, GamepadButton::START);
    tapButton(0, GamepadButton::X);
    EXPECT_EQ(savedNow()[4], "DPAD_DOWN");
    EXPECT_EQ(savedNow()[5], "X");
    // START while waiting restores the default.
    tapButton(0, GamepadButton::START);
    tapButton(0, GamepadButton::START);
    EXPECT_EQ(savedNow()[5], "DPAD_DOWN");
    // Keyboard bindings untouched throughout.
    EXPECT_EQ(savedNow()[0], "A");
}

TEST_F(KeyBindMenuTest, TheLeaveControlsLeaveWithTheBindingsTheMenuOpenedWith) {
    save().set("leftBind", "J");
    open();
    tap(Key::DOWN);
    rebindTo(Key::K);
    ASSERT_EQ(savedOnDisk()[1], "K");
    ASSERT_TRUE(leftLaneFollows(Key::J));

    tap(Key::BACKSPACE);
    EXPECT_EQ(keyBinds->state, "exiting");
    EXPECT_TRUE(menu->acceptInput);
    auto opened = defaults;
    opened[0] = "J";
    EXPECT_EQ(savedOnDisk(), opened);
    EXPECT_TRUE(leftLaneFollows(Key::J));
    // Nothing was reset to A, S, W, D.
    EXPECT_FALSE(leftLaneFollows(Key::A));
    frames(70);
    EXPECT_FALSE(menu->subState());
}

TEST_F(KeyBindMenuTest, TriggersLeaveOrSaveAsTheHelpLineSays) {
    connectGamepad();
    open();
    rebindTo(Key::J);
    // LEFT Trigger: leave without saving.
    tapButton(0, GamepadButton::LEFT_TRIGGER);
    EXPECT_EQ(keyBinds->state, "exiting");
    EXPECT_EQ(savedOnDisk(), defaults);
    frames(70);

    // RIGHT Trigger: save.
    tap(Key::ENTER);
    keyBinds = std::dynamic_pointer_cast<KeyBindMenu>(menu->subState());
    ASSERT_TRUE(keyBinds);
    tap(Key::DOWN);
    rebindTo(Key::Q);
    save().set("downBind", "changed behind the menu");
    tapButton(0, GamepadButton::RIGHT_TRIGGER);
    EXPECT_EQ(keyBinds->state, "exiting");
    EXPECT_EQ(savedOnDisk()[1], "Q");
}

TEST_F(KeyBindMenuTest, EditedSavesNeverLeaveAPlaceholderOrAReservedKey) {
    save().set("upBind", nullptr);
    save().set("downBind", "ESCAPE");
    save().set("gpupBind", "START");
    open();
    EXPECT_EQ(keyBinds->keys[2], "W");
    // The reserved binding found while assigning is named and replaced by its default.
    rebindTo(Key::J);
    EXPECT_EQ(help(), std::string(keyboardHelp) + "ESCAPE is blacklisted!");
    auto expected = defaults;
    EXPECT_EQ(savedOnDisk(), expected);

    // Gamepad mode with no gamepad: keys cannot become gamepad bindings.
    tap(Key::TAB);
    tap(Key::ENTER);
    ASSERT_EQ(keyBinds->gpKeys[0], "?");
    tap(Key::J);
    EXPECT_EQ(keyBinds->state, "waiting");
    tap(Key::ESCAPE);
    EXPECT_EQ(keyBinds->state, "select");
    EXPECT_EQ(keyBinds->gpKeys[0], "DPAD_LEFT");
    tap(Key::ENTER);
    tap(Key::ENTER);
    EXPECT_EQ(keyBinds->state, "select");
    EXPECT_EQ(savedOnDisk(), expected);
}

} // namespace
