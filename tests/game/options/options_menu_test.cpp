// The options menu on a headless game driven by scripted keys.
#include "options_fixture.hpp"

#include "engine/input/keys.hpp"
#include "engine/text/text.hpp"
#include "game/menus/MainMenuState.hpp"
#include "game/options/GameplayCustomizeState.hpp"
#include "game/options/KeyBindMenu.hpp"

#include <string>
#include <vector>

namespace {

using engine::Key;
using engine::Value;
namespace scripted = engine::scripted;

// Scripted keys drive a menu that SetUp has already started, and the tests then read its rows, its
// bottom line and the save record. A tap spans two frames, key down and then key up, so tests that
// care about how long a key is held step the frames themselves. Navigation is relative: the
// helpers count DOWN taps from the current row, and the tests rely on the selection being 0 when
// they call them.
constexpr const char* offsetPrefix = "Offset (Left, Right, Shift for slow): ";

class OptionsMenuTest : public options_test::ScreenTest {
protected:
    // The base set-up must come first, because the menu starts on the content pack, save slot and
    // player controls it prepares. If the assertion fails, the test body is not run.
    void SetUp() override {
        ScreenTest::SetUp();
        menu = start<OptionsMenu>();
        ASSERT_TRUE(menu);
    }

    // Copies the row texts, so a result stays as it was when the menu later retypes or rebuilds
    // its rows.
    std::vector<std::string> rowTexts() const {
        std::vector<std::string> out;
        for (const auto& row : menu->grpControls->members()) {
            out.push_back(row->text);
        }
        return out;
    }
    std::string bottom() const { return OptionsMenu::versionText->text(); }
    // Expected bottom line for rows without a value of their own: "1.2" and "x" give the prefix,
    // then "1.2 - Description - x". Value entries replace the part before " - Description - ".
    std::string offsetLine(const std::string& offset, const std::string& description) const {
        return offsetPrefix + offset + " - Description - " + description;
    }
    // Works only from the category list with row 0 selected: index 2 taps DOWN twice, then ENTER
    // opens "Misc". The opened category starts at its own row 0.
    void enterCategory(int index) {
        for (int i = 0; i < index; ++i) {
            tap(Key::DOWN);
        }
        tap(Key::ENTER);
    }
    void selectRow(int index) {
        for (int i = 0; i < index; ++i) {
            tap(Key::DOWN);
        }
    }

    // Shares ownership of the menu, so the object outlives a state switch until this pointer is
    // dropped.
    std::shared_ptr<OptionsMenu> menu;
};

TEST_F(OptionsMenuTest, OpensOnTheCategoryList) {
    EXPECT_EQ(OptionsMenu::instance, menu.get());
    EXPECT_EQ(rowTexts(),
              (std::vector<std::string>{"Gameplay", "Appearance", "Misc", "Saves and Data"}));
    EXPECT_FALSE(menu->isCat);
    EXPECT_EQ(menu->curSelected, 0);
    EXPECT_EQ(bottom(), offsetLine("0", "Please select a category"));
    const auto& rows = menu->grpControls->members();
    EXPECT_EQ(rows[0]->alpha(), 1);
    EXPECT_EQ(rows[1]->alpha(), 0.6);
    EXPECT_EQ(rows[3]->targetY, 3);
    // The bottom line slides up from below the screen.
    EXPECT_GT(OptionsMenu::versionText->y, 720);
    // Long enough for the slide to finish; line and border must both end at 702, 18 above the
    // bottom edge at 720.
    frames(121);
    EXPECT_DOUBLE_EQ(OptionsMenu::versionText->y, 702);
    EXPECT_DOUBLE_EQ(menu->blackBorder->y, 702);
}

TEST_F(OptionsMenuTest, SelectionWrapsInBothModes) {
    tap(Key::UP);
    EXPECT_EQ(menu->curSelected, 3);
    tap(Key::DOWN);
    EXPECT_EQ(menu->curSelected, 0);

    tap(Key::ENTER);
    ASSERT_TRUE(menu->isCat);
    EXPECT_EQ(menu->currentSelectedCat->getName(), "Gameplay");
    EXPECT_EQ(rowTexts().size(), 10u);
    EXPECT_EQ(rowTexts()[0], "Key Bindings");
    // The key binding entry has no description.
    EXPECT_EQ(bottom(), offsetLine("0", ""));
    // UP from row 0 of ten wraps to row 9, and the DOWN below wraps back to 0.
    tap(Key::UP);
    EXPECT_EQ(menu->curSelected, 9);
    EXPECT_EQ(bottom(),
              offsetLine("0", "Drag and drop gameplay modules to your prefered positions!"));
    tap(Key::DOWN);
    EXPECT_EQ(menu->curSelected, 0);
    EXPECT_EQ(menu->grpControls->members()[0]->alpha(), 1);
}

TEST_F(OptionsMenuTest, BackReturnsToTheFirstCategoryThenToTheMainMenu) {
    enterCategory(2);
    EXPECT_EQ(menu->currentSelectedCat->getName(), "Misc");
    EXPECT_EQ(rowTexts(),
              (std::vector<std::string>{"FPS Counter off", "Flashing Lights on", "Antialiasing on",
                                        "Miss Sounds on", "Show Score Screen", "Minimalized Info",
                                        "Optimization OFF", "Preload Characters"}));
    EXPECT_EQ(bottom(), offsetLine("0", "Toggle the FPS Counter"));
    tap(Key::ESCAPE);
    EXPECT_FALSE(menu->isCat);
    EXPECT_EQ(menu->curSelected, 0);
    EXPECT_EQ(rowTexts()[0], "Gameplay");
    EXPECT_EQ(bottom(), offsetLine("0", "Please select a category"));
    // The category is remembered after leaving it.
    EXPECT_EQ(menu->currentSelectedCat->getName(), "Misc");

    tap(Key::BACKSPACE);
    EXPECT_FALSE(game->state<OptionsMenu>());
    EXPECT_TRUE(game->state<MainMenuState>());
    // The test's own reference has to go first, since it would keep the old menu alive after the
    // switch.
    menu.reset();
    EXPECT_EQ(OptionsMenu::instance, nullptr);
}

TEST_F(OptionsMenuTest, OffsetStepsPerFrameOrPerPressWithShift) {
    // Held without SHIFT: one step every frame.
    frame({scripted::keyDown(Key::RIGHT)});
    // With the key-down frame this makes 12 held frames, so 12 steps of 0.1 give 1.2. The release
    // frame adds nothing.
    frames(11);
    frame({scripted::keyUp(Key::RIGHT)});
    EXPECT_NEAR(save()["offset"].toFloat(), 1.2, 1e-9);
    EXPECT_TRUE(save()["offset"].isFloat());
    EXPECT_EQ(bottom(), offsetLine("1.2", "Please select a category"));

    // RESET puts it back to the Int 0.
    tap(Key::R);
    EXPECT_EQ(save()["offset"], Value(int32_t(0)));

    // With SHIFT: one step per press, however long it is held.
    frame({scripted::keyDown(Key::SHIFT)});
    // Three presses of six held frames each give three steps, 0.3, where stepping every frame
    // would give 1.8.
    for (int i = 0; i < 3; ++i) {
        frame({scripted::keyDown(Key::RIGHT)});
        frames(5);
        frame({scripted::keyUp(Key::RIGHT)});
    }
    frame({scripted::keyUp(Key::SHIFT)});
    // Adding 0.1 three times in doubles lands just above 0.3. The stored offset keeps that excess,
    // while the bottom line shows a rounded "0.3".
    EXPECT_GT(save()["offset"].toFloat(), 0.3);
    EXPECT_EQ(bottom(), offsetLine("0.3", "Please select a category"));

    // Both held: RIGHT wins every frame.
    tap(Key::R);
    frame({scripted::keyDown(Key::LEFT), scripted::keyDown(Key::RIGHT)});
    // Four held frames in all, so 0.4; if the two keys cancelled out, the offset would stay at 0.
    frames(3);
    frame({scripted::keyUp(Key::LEFT), scripted::keyUp(Key::RIGHT)});
    EXPECT_NEAR(save()["offset"].toFloat(), 0.4, 1e-9);

    tap(Key::R);
    frame({scripted::keyDown(Key::LEFT)});
    frame({scripted::keyUp(Key::LEFT)});
    EXPECT_EQ(bottom(), offsetLine("-0.1", "Please select a category"));
    // No limit either way.
    save().set("offset", -500.0);
    tap(Key::LEFT);
    EXPECT_NEAR(save()["offset"].toFloat(), -500.1, 1e-9);
}

// SHIFT works the other way round here than for the offset: with it a held key steps every frame,
// without it once per press. From 1, three SHIFT frames reach 1.3, and a plain five-frame hold
// adds just one step, to 1.4.
TEST_F(OptionsMenuTest, ValueEntriesStepWithLeftAndRightAndShowTheirValue) {
    enterCategory(0);
    selectRow(5);
    ASSERT_EQ(rowTexts()[5], "Scroll Speed");
    const std::string description = " - Description - Change your scroll speed. (1 = Chart "
                                    "dependent)";
    EXPECT_EQ(bottom(), "Current Scroll Speed: 1" + description);

    // SHIFT + RIGHT held steps every frame, shown in the same frame.
    frame({scripted::keyDown(Key::SHIFT), scripted::keyDown(Key::RIGHT)});
    EXPECT_EQ(bottom(), "Current Scroll Speed: 1.1" + description);
    frames(2);
    frame({scripted::keyUp(Key::SHIFT), scripted::keyUp(Key::RIGHT)});
    EXPECT_EQ(bottom(), "Current Scroll Speed: 1.3" + description);
    // Plain RIGHT held: once per press.
    frame({scripted::keyDown(Key::RIGHT)});
    frames(4);
    frame({scripted::keyUp(Key::RIGHT)});
    EXPECT_EQ(bottom(), "Current Scroll Speed: 1.4" + description);
    tap(Key::LEFT);
    EXPECT_EQ(bottom(), "Current Scroll Speed: 1.3" + description);
    EXPECT_EQ(rowTexts()[5], "Scroll Speed");
    // LEFT/RIGHT went to the entry, not the offset.
    EXPECT_EQ(save()["offset"], Value(int32_t(0)));

    // RESET still resets the offset here.
    save().set("offset", 12.5);
    tap(Key::R);
    EXPECT_EQ(save()["offset"], Value(int32_t(0)));

    // Accept changes nothing and leaves the label alone.
    tap(Key::ENTER);
    EXPECT_EQ(bottom(), "Current Scroll Speed: 1.3" + description);
    EXPECT_EQ(rowTexts()[5], "Scroll Speed");
}

TEST_F(OptionsMenuTest, PressRetypesTheRowAndTheChangeIsFlushedThatFrame) {
    enterCategory(0);
    selectRow(1);
    ASSERT_EQ(rowTexts()[1], "Upscroll");
    // Key down and key up are split so that the row and the file are checked after a single frame.
    // savedFile() reads through a separate reader, so it sees what was flushed and not the live
    // record.
    frame({scripted::keyDown(Key::ENTER)});
    EXPECT_EQ(rowTexts()[1], "Downscroll");
    EXPECT_EQ(savedFile()["downscroll"], Value(true));
    frame({scripted::keyUp(Key::ENTER)});

    // An armed reset survives leaving the category and shows its confirm label again.
    tap(Key::ESCAPE);
    // Leaving a category puts the selection back on row 0, which is what lets the index count from
    // the top again.
    enterCategory(3);
    tap(Key::ENTER);
    EXPECT_EQ(rowTexts()[0], "Confirm Score Reset");
    tap(Key::ESCAPE);
    enterCategory(3);
    EXPECT_EQ(rowTexts()[0], "Confirm Score Reset");
    // The score is set after the first press, so the zero below can come only from the confirming
    // one.
    Highscore::songScores = {{"warmup", 50}};
    tap(Key::ENTER);
    EXPECT_EQ(rowTexts()[0], "Reset Score");
    EXPECT_EQ(Highscore::songScores["warmup"], 0);
}

TEST_F(OptionsMenuTest, EverySettingChangeReachesTheFileWithinAFrame) {
    save().set("somethingElse", int32_t(5));
    frame();
    EXPECT_EQ(savedFile()["somethingElse"], Value(int32_t(5)));

    // Without input the menu still flushes.
    menu->acceptInput = false;
    save().set("somethingElse", int32_t(6));
    tap(Key::DOWN);
    tap(Key::RIGHT);
    tap(Key::ENTER);
    tap(Key::ESCAPE);
    EXPECT_EQ(menu->curSelected, 0);
    EXPECT_FALSE(menu->isCat);
    EXPECT_EQ(save()["offset"], Value(int32_t(0)));
    EXPECT_EQ(game->state<OptionsMenu>(), menu);
    EXPECT_EQ(savedFile()["somethingElse"], Value(int32_t(6)));
}

TEST_F(OptionsMenuTest, EntriesOpenTheKeyBindingMenuAndTheCustomizer) {
    enterCategory(0);
    tap(Key::ENTER);
    // The cast gives null for any other kind of sub-state, so the assertion checks which screen
    // opened as well as that one did.
    auto keyBinds = std::dynamic_pointer_cast<KeyBindMenu>(menu->subState());
    ASSERT_TRUE(keyBinds);
    EXPECT_FALSE(menu->acceptInput);
    // The menu underneath does not update: no offset steps while RIGHT is held.
    frame({scripted::keyDown(Key::RIGHT)});
    frames(3);
    frame({scripted::keyUp(Key::RIGHT)});
    EXPECT_EQ(save()["offset"], Value(int32_t(0)));
    EXPECT_EQ(keyBinds->state, "select");

    tap(Key::ESCAPE);
    EXPECT_TRUE(menu->acceptInput);
    // Input is accepted again as soon as ESCAPE is handled, but the sub-state needs more frames to
    // close. The menu must be updating again before the next taps can reach it.
    frames(70);
    EXPECT_FALSE(menu->subState());

    // Wraps from row 0 to row 9, the last Gameplay entry, which opens the customizer.
    tap(Key::UP);
    ASSERT_EQ(menu->curSelected, 9);
    tap(Key::ENTER);
    EXPECT_TRUE(game->state<GameplayCustomizeState>());
}

} // namespace
