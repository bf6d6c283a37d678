/*
 * Checks how KeyBinds fills in missing saved binds and how PlayerSettings::init() shares gamepads
 * between one or two players. Gamepads arrive as scripted input events that a frame() takes in
 * before init() counts them; one test passes its own ConnectedGamepads instead. The results are
 * read from the inputs attached to each player's Controls, where a default bind to gamepad 0 has
 * to be told apart from the saved buttons bound per connected pad.
 */
#include "shell_fixture.hpp"

#include "engine/input/gamepad_button.hpp"
#include "engine/save/save.hpp"
#include "engine/util/json.hpp"
#include "game/shell/KeyBinds.hpp"
#include "game/shell/PlayerSettings.hpp"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

namespace {

using engine::GamepadButton;
namespace scripted = engine::scripted;

class PlayerSettingsTest : public ShellTest {
protected:
    // Gamepad ids the set's inputs listen to, once each, in first-seen order.
    static std::vector<int> padsBound(const Controls& c) {
        std::vector<int> pads;
        for (const auto& action : c.digitalActions()) {
            for (const auto& input : action->inputs()) {
                if (input->device() == engine::InputDevice::GAMEPAD &&
                    std::find(pads.begin(), pads.end(), input->deviceID()) == pads.end()) {
                    pads.push_back(input->deviceID());
                }
            }
        }
        return pads;
    }
    // Y on the reset action marks the saved buttons of a pad. The default bind does not bring it:
    // with no pad connected, player one still listens to pad 0, yet this returns false.
    static bool resetHasButtonOf(const Controls& c, int pad) {
        for (const auto& input : c._reset->inputs()) {
            if (input->device() == engine::InputDevice::GAMEPAD && input->deviceID() == pad &&
                input->inputID() == GamepadButton::Y) {
                return true;
            }
        }
        return false;
    }
    static void connect(int count) {
        for (int pad = 0; pad < count; ++pad) {
            engine::Input::inject(scripted::gamepadAdded(pad));
        }
        // Runs one frame so that the injected pads are connected by the time the caller runs
        // init().
        frame();
    }
};

TEST_F(PlayerSettingsTest, KeyCheckFillsOnlyAbsentKeys) {
    KeyBinds::keyCheck();
    std::vector<std::string> keys = save().keys();
    ASSERT_EQ(keys.size(), 9u);
    // The record lists its keys in the order of the defaults table, so index i refers to the same
    // bind on both sides.
    for (size_t i = 0; i < 9; ++i) {
        EXPECT_EQ(keys[i], KeyBinds::defaults[i].saveKey);
        EXPECT_EQ(save().get(keys[i]), engine::Value(std::string(KeyBinds::defaults[i].name)));
    }
    const std::string once = engine::json::stringify(save());
    KeyBinds::keyCheck();
    EXPECT_EQ(engine::json::stringify(save()), once);

    // An empty string, a number, an unknown key name and an empty list all count as present.
    // keyCheck() tests only whether a key is there, not whether its value is usable.
    save() = engine::Value::map();
    save().set("upBind", "");
    save().set("downBind", 12);
    save().set("leftBind", "bogus");
    save().set("gpupBind", engine::Value::list({}));
    KeyBinds::keyCheck();
    EXPECT_EQ(save().get("upBind"), engine::Value(""));
    EXPECT_EQ(save().get("downBind"), engine::Value(12));
    EXPECT_EQ(save().get("leftBind"), engine::Value("bogus"));
    EXPECT_TRUE(save().get("gpupBind").isList());
    EXPECT_EQ(save().get("rightBind"), engine::Value("D"));
    EXPECT_EQ(save().get("killBind"), engine::Value("R"));
}

TEST_F(PlayerSettingsTest, PlayersPerConnectedGamepad) {
    struct Case {
        int pads;
        int players;
        std::vector<int> player1Pads;
        std::vector<int> player2Pads;
    };
    // With two pads, player two listens to both: pad 0 through the default bind and pad 1 through
    // its saved buttons. Player one keeps pad 0 alone.
    const Case cases[] = {
        {0, 1, {0}, {}},
        {1, 1, {0}, {}},
        {2, 2, {0}, {0, 1}},
        {3, 2, {0}, {0, 1}}, // the third is not looked at
    };
    for (const Case& c : cases) {
        // Called by hand so that each row starts without players or pads from the row before.
        // Google Test also runs SetUp() before the first row and TearDown() after the last, so
        // both have to stand being repeated.
        SetUp();
        connect(c.pads);
        PlayerSettings::init();
        EXPECT_EQ(PlayerSettings::numPlayers, c.players) << c.pads << " pads";
        ASSERT_TRUE(PlayerSettings::player1);
        EXPECT_EQ(PlayerSettings::player1->id, 0);
        EXPECT_EQ(PlayerSettings::player1->controls->name(), "player0");
        EXPECT_EQ(padsBound(*PlayerSettings::player1->controls), c.player1Pads);
        EXPECT_EQ(resetHasButtonOf(*PlayerSettings::player1->controls, 0), c.pads >= 1);
        if (c.players == 2) {
            ASSERT_TRUE(PlayerSettings::player2);
            EXPECT_EQ(PlayerSettings::player2->id, 1);
            EXPECT_EQ(PlayerSettings::player2->controls->name(), "player1");
            EXPECT_EQ(padsBound(*PlayerSettings::player2->controls), c.player2Pads);
            EXPECT_TRUE(resetHasButtonOf(*PlayerSettings::player2->controls, 1));
            EXPECT_FALSE(resetHasButtonOf(*PlayerSettings::player2->controls, 0));
        } else {
            EXPECT_FALSE(PlayerSettings::player2);
        }
        TearDown();
    }
}

TEST_F(PlayerSettingsTest, SecondInitCreatesNothingAndBindsTheDefaultAgain) {
    connect(1);
    PlayerSettings::init();
    auto first = PlayerSettings::player1;
    PlayerSettings::init();
    EXPECT_EQ(PlayerSettings::player1, first);
    EXPECT_EQ(PlayerSettings::numPlayers, 1);
    // Three entries after two calls: the default bind of each call, plus the connected pad, which
    // is added once when the player is created.
    EXPECT_EQ(first->controls->gamepadsAdded, (std::vector<int>{0, 0, 0}));

    // Player two answers to the saved keys and gamepad 0's saved buttons too.
    frame({scripted::gamepadAdded(1)});
    PlayerSettings::init();
    frame({scripted::buttonDown(0, GamepadButton::DPAD_UP),
           scripted::buttonDown(1, GamepadButton::Y)});
    EXPECT_TRUE(PlayerSettings::player2->controls->_upP->check());
    EXPECT_TRUE(PlayerSettings::player2->controls->_reset->check());
    // The init() that created player two must not hand the new pad to player one as well.
    EXPECT_FALSE(resetHasButtonOf(*PlayerSettings::player1->controls, 1));
}

TEST_F(PlayerSettingsTest, CountedGamepadThatCannotBeHadIsSkipped) {
    testing_assets::LogCapture logs;
    // Reports two pads but has none at position 0, and the one at position 1 has id 4. Position
    // and id differ on purpose, so code that mixes them up would bind pad 1.
    PlayerSettings::ConnectedGamepads vanishing{
        [] { return 2; },
        [](int position) -> std::optional<int> {
            return position == 1 ? std::optional<int>(4) : std::nullopt;
        },
    };
    ASSERT_NO_THROW(PlayerSettings::init(vanishing));
    EXPECT_EQ(PlayerSettings::numPlayers, 2);
    // Only the default bind is left, since the lookup for player one's own pad gave nothing.
    EXPECT_EQ(PlayerSettings::player1->controls->gamepadsAdded, (std::vector<int>{0}));
    EXPECT_FALSE(resetHasButtonOf(*PlayerSettings::player1->controls, 0));
    // The pad that is there is bound by its own id.
    EXPECT_TRUE(resetHasButtonOf(*PlayerSettings::player2->controls, 4));
    EXPECT_EQ(logs.count("Unexpected null gamepad. id:0"), 1u);
    EXPECT_EQ(logs.count("id:1"), 0u);
}

} // namespace
