/*
 * Drives the main menu in a headless game with injected key and gamepad events and reads the
 * result from the menu's own fields. Each tap feeds its events, steps one frame, then does the
 * same for the release, so frame counts in the checks include the frames the taps use. Tests that
 * need another setting, transition or track put it in place before opening the menu. Those that
 * leave the menu step on until the expected screen is the current state.
 */
#include "engine/fx/backdrop.hpp"
#include "engine/fx/flicker.hpp"
#include "engine/input/gamepad_button.hpp"
#include "engine/scene/camera.hpp"
#include "engine/scene/sprite.hpp"
#include "game/extras/Credits.hpp"
#include "game/extras/Extra.hpp"
#include "game/extras/Trophy.hpp"
#include "game/menus/StoryMenuState.hpp"
#include "game/options/OptionsMenu.hpp"
#include "game/services/DiscordClient.hpp"
#include "menu_fixture.hpp"

namespace {

using menus_test::MenuTest;
using menus_test::RecordingPresence;

class MainMenuTest : public MenuTest {
protected:
    void SetUp() override {
        MenuTest::SetUp();
        useGeneratedPack();
        startPlayers();
        // The recording backend is installed before initialize, so presence updates from then on
        // land in its details list and can be compared.
        presence = std::make_shared<RecordingPresence>();
        DiscordClient::setBackend(presence);
        DiscordClient::initialize();
    }
    void TearDown() override {
        DiscordClient::setBackend(nullptr);
        MenuTest::TearDown();
    }
    // Settings and music must be prepared before this call, since it builds a new game with the
    // menu as its first state.
    void openMenu() {
        menu = start<MainMenuState>();
        ASSERT_TRUE(menu);
    }
    // The index is not checked, so it must lie between 0 and the number of entries minus one.
    std::string selectedAnimation(int index) {
        return menu->menuItems->members()[size_t(index)]->animation().name();
    }

    std::shared_ptr<RecordingPresence> presence;
    // Keeps the menu alive after the game has moved to another screen, until the fixture itself is
    // destroyed.
    std::shared_ptr<MainMenuState> menu;
};

TEST_F(MainMenuTest, EntriesStandWhereTheyBelongAndTheFirstIsSelected) {
    openMenu();
    // Comparing the whole list also proves that opening the menu sends exactly one update.
    EXPECT_EQ(presence->details, (std::vector<std::string>{"In the Menus"}));
    EXPECT_TRUE(MainMenuState::finishedFunnyMove);
    EXPECT_FALSE(MainMenuState::firstStart);
    ASSERT_EQ(menu->menuItems->length(), 6);
    struct Place {
        double x, y, scale;
    };
    // The first four entries form a left column 160 apart, from 60 to 540; the last two stand at x
    // 1200, 330 apart and slightly smaller.
    const Place places[] = {{50, 60, 0.3},  {50, 220, 0.3},   {50, 380, 0.3},
                            {50, 540, 0.3}, {1200, 40, 0.28}, {1200, 370, 0.28}};
    for (int i = 0; i < 6; ++i) {
        const auto& item = menu->menuItems->members()[size_t(i)];
        EXPECT_EQ(item->ID, i);
        EXPECT_DOUBLE_EQ(item->x, places[i].x) << i;
        EXPECT_DOUBLE_EQ(item->y, places[i].y) << i;
        EXPECT_DOUBLE_EQ(item->scale.x, places[i].scale) << i;
        EXPECT_EQ(item->scrollFactor, (engine::Point{0, 0}));
        EXPECT_EQ(selectedAnimation(i), i == 0 ? "selected" : "idle") << i;
    }
    // The menu music starts when none plays; the view never scrolls.
    ASSERT_TRUE(engine::G::sound().music());
    EXPECT_NE(engine::G::sound().music()->data()->name().find("menuTheme"), std::string::npos);
    const engine::Point scroll = engine::G::camera()->scroll;
    tap({engine::Key::DOWN});
    tap({engine::Key::DOWN});
    game->steps(30);
    EXPECT_EQ(engine::G::camera()->scroll, scroll);
}

TEST_F(MainMenuTest, ArrowKeysAndTheDpadMoveTheSelectionAroundTheList) {
    openMenu();
    // Going up from entry 0 wraps to 5, the last of six, and the next move down wraps back to 0.
    tap({engine::Key::UP});
    EXPECT_EQ(menu->curSelected, 5);
    EXPECT_EQ(selectedAnimation(5), "selected");
    EXPECT_EQ(selectedAnimation(0), "idle");
    EXPECT_EQ(soundsPlaying("scrollMenu"), 1);
    tap({engine::Key::DOWN});
    EXPECT_EQ(menu->curSelected, 0);
    // The keys bound to up and down do not move it.
    tap({engine::Key::W, engine::Key::S});
    EXPECT_EQ(menu->curSelected, 0);

    connectPad(0);
    // The key event is only queued here. tapButton feeds it together with the button press, so a
    // single step sees both and the selection goes from 0 to 2.
    engine::Input::inject(engine::scripted::keyDown(engine::Key::DOWN));
    tapButton(0, engine::GamepadButton::DPAD_DOWN);
    // Without this release the down key would still count as held during the next button tap.
    engine::Input::inject(engine::scripted::keyUp(engine::Key::DOWN));
    engine::Input::feedInjected();
    // Both in one frame: two moves, two sounds.
    EXPECT_EQ(menu->curSelected, 2);
    // A lower bound, because one-shots from earlier moves may still be listed.
    EXPECT_GE(soundsPlaying("scrollMenu"), 2);
    tapButton(0, engine::GamepadButton::DPAD_UP);
    EXPECT_EQ(menu->curSelected, 1);
}

TEST_F(MainMenuTest, TheBackdropDriftsWithTheSelection) {
    openMenu();
    game->step();
    const double x0 = menu->backdrops->x;
    game->steps(10); // "story" (even): right and down
    // Ten frames add 7.5, which is 0.75 a frame.
    EXPECT_DOUBLE_EQ(menu->backdrops->x, x0 + 7.5);
    tap({engine::Key::DOWN});
    // Taken after both frames of the tap, so the turn is already over and all ten frames that
    // follow drift left.
    const double x1 = menu->backdrops->x;
    // "free" (odd): left and up from the frame after the one that moved the selection.
    game->steps(10);
    EXPECT_DOUBLE_EQ(menu->backdrops->x, x1 - 7.5);
}

TEST_F(MainMenuTest, BackReturnsToTheTitle) {
    openMenu();
    tap({engine::Key::ESCAPE});
    ASSERT_TRUE(stepUntil([&] { return current<TitleState>() != nullptr; }, 2));
}

TEST_F(MainMenuTest, ConfirmingFreeplayPlaysTheExitAndOpensTheList) {
    // As after the title: leaving plays the one-second tiles.
    engine::State::defaultTransOut = std::make_shared<engine::TransitionData>();
    engine::State::defaultTransOut->type = engine::TransitionType::TILES;
    openMenu();
    // Pins the ordinary variant, whose hold is 0.5 seconds; with true it would be 1.7.
    menu->lol = false;
    tap({engine::Key::DOWN});
    tap({engine::Key::ENTER});
    EXPECT_TRUE(menu->selectedSomethin);
    EXPECT_EQ(soundsPlaying("confirmMenu"), 1);
    EXPECT_DOUBLE_EQ(menu->holdDelay, 0.5);
    EXPECT_TRUE(engine::Flicker::isFlickering(menu->magenta.get()));
    // No further input is read while leaving.
    tap({engine::Key::UP});
    tap({engine::Key::ESCAPE});
    EXPECT_EQ(menu->curSelected, 1);
    game->steps(25);
    EXPECT_TRUE(current<MainMenuState>());
    // The entries slid off the bottom; the flicker ended hidden before the tiles covered all.
    game->steps(60);
    EXPECT_FALSE(engine::Flicker::isFlickering(menu->magenta.get()));
    EXPECT_FALSE(menu->magenta->visible);
    // The first entry started at y 60 and has moved the full 1100 down.
    EXPECT_DOUBLE_EQ(menu->menuItems->members()[0]->y, 60 + 1100);
    ASSERT_TRUE(stepUntil([&] { return current<FreeplayState>() != nullptr; }, 2));
}

TEST_F(MainMenuTest, WithoutFlashingMagentaStaysHidden) {
    // The fixture has already applied the defaults, so the change has to come after its set-up and
    // before the menu opens.
    save().set("flashing", false);
    openMenu();
    tap({engine::Key::ENTER});
    bool seen = false;
    for (int i = 0; i < 40; ++i) {
        game->step();
        // Remembers any visible frame, since a flicker could happen to be hidden in the last one
        // looked at.
        seen = seen || menu->magenta->visible;
    }
    EXPECT_FALSE(seen);
}

TEST_F(MainMenuTest, TheRareVariantShowsItsSpritesAndWaitsLonger) {
    openMenu();
    menu->lol = false;
    game->step();
    EXPECT_EQ(menu->prank->alpha(), 0);
    // The sprites follow the flag on every frame, so changing it on an open menu shows after one
    // step.
    menu->lol = true;
    game->step();
    EXPECT_EQ(menu->prank->alpha(), 1);
    EXPECT_EQ(menu->prank2->alpha(), 1);
    tap({engine::Key::ENTER}); // "story"
    EXPECT_DOUBLE_EQ(menu->holdDelay, 1.7);
    // 90 frames are 1.5 seconds, past the ordinary 0.5 second hold but short of 1.7, so the menu
    // must still be there.
    game->steps(90);
    EXPECT_TRUE(current<MainMenuState>());
    EXPECT_TRUE(stepUntil([&] { return current<StoryMenuState>() != nullptr; }, 3));
}

// Asks for the screens by entry name without running a game. The casts give null for a wrong type,
// and a name that is no entry must yield no screen.
TEST_F(MainMenuTest, EveryEntryOpensItsScreen) {
    EXPECT_TRUE(std::dynamic_pointer_cast<Credits>(MainMenuState::screenFor("credit")));
    EXPECT_TRUE(std::dynamic_pointer_cast<Trophy>(MainMenuState::screenFor("trophy")));
    EXPECT_TRUE(std::dynamic_pointer_cast<Extra>(MainMenuState::screenFor("extra")));
    EXPECT_TRUE(std::dynamic_pointer_cast<StoryMenuState>(MainMenuState::screenFor("story")));
    EXPECT_TRUE(std::dynamic_pointer_cast<FreeplayState>(MainMenuState::screenFor("free")));
    EXPECT_TRUE(std::dynamic_pointer_cast<OptionsMenu>(MainMenuState::screenFor("options")));
    EXPECT_FALSE(MainMenuState::screenFor("jukebox"));
}

TEST_F(MainMenuTest, KeepsPlayingMusicThatIsAudible) {
    engine::G::sound().playMusic(Paths::musicPath("gameOver"), 0.5);
    auto before = engine::G::sound().music()->data();
    openMenu();
    // Comparing the sound data shows that the same track goes on, not merely that something is
    // playing.
    EXPECT_EQ(engine::G::sound().music()->data(), before);
    // It rises by half the elapsed time while below 0.8, so it ends within a frame's step.
    game->steps(60);
    EXPECT_GE(engine::G::sound().music()->volume(), 0.8);
    EXPECT_LT(engine::G::sound().music()->volume(), 0.8 + 0.5 / 60 + 1e-9);
}

} // namespace
