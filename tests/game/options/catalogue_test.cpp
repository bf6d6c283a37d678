// The option tree entry by entry: labels, descriptions, what press/left/right write into the
// save data and what they change in the running program.
#include "options_fixture.hpp"

#include "game/options/OptionCatalogue.hpp"
#include "game/options/ToggleOption.hpp"
#include "game/options/TwoPressOption.hpp"
#include "game/shell/Conductor.hpp"
#include "game/shell/Highscore.hpp"

#include <string>
#include <vector>

namespace {

using engine::Value;
using engine::ValueType;

// Drives the options through press, left and right, and checks the label or value line, the save
// entry and the effect on the frame counter, hit windows, scores and week locks. Tests reach an
// option through entry, which builds a new tree, or build one themselves. Labels are cached in the
// option, so a test that edits the save directly builds again before it reads a label, while value
// lines follow the current state. Conductor and Highscore are static, so tests load them with
// known values before relying on them.
class CatalogueTest : public options_test::OptionsTest {
protected:
    // Dereferences player1, so the fixture must have set up the player before the first build.
    OptionCategories build() { return buildOptionCatalogue(PlayerSettings::player1->controls); }
    std::shared_ptr<Option> entry(size_t category, size_t row) {
        // Each call replaces the stored tree. An option handed out earlier stays alive through its
        // own shared pointer, but it no longer belongs to the current tree.
        tree = build();
        return tree.at(category)->getOptions().at(row);
    }
    OptionCategories tree;
};

TEST_F(CatalogueTest, TreeInMenuOrderWithLabelsAndDescriptions) {
    struct Row {
        size_t category, row;
        const char* label;
        bool values;
        const char* description;
    };
    // Toggle labels show the current state, so this table holds for the fixture's starting save; a
    // changed default appears here as a changed label.
    const std::vector<Row> rows = {
        {0, 0, "Key Bindings", false, ""},
        {0, 1, "Upscroll", false, "Toggle making the notes scroll down rather than up."},
        {0, 2, "Ghost Tapping", false,
         "Toggle counting pressing a directional input when no arrow is there as a miss."},
        {0, 3, "Safe Frames", true, "Customize your Hit Timings. (LEFT or RIGHT)"},
        {0, 4, "FPS Cap", true, "Change your FPS Cap."},
        {0, 5, "Scroll Speed", true, "Change your scroll speed. (1 = Chart dependent)"},
        {0, 6, "Accuracy Mode: Complex", false,
         "Change how accuracy is calculated. (Accurate = Simple, Complex = Milisecond Based)"},
        {0, 7, "Reset Button on", false, "Toggle pressing R to gameover."},
        {0, 8, "Instant Respawn off", false, "Toggle if you instantly respawn after dying."},
        {0, 9, "Customize Gameplay", false,
         "Drag and drop gameplay modules to your prefered positions!"},
        {1, 0, "Do not Show Editor Grid", false,
         "Not showing the editor grid will greatly increase editor performance"},
        {1, 1, "Camera Zoom on", false, "Toggle the camera zoom in-game."},
        {1, 2, "Accuracy on", false, "Display accuracy information on the info bar."},
        {1, 3, "NPS Display off", false, "Shows your current Notes Per Second on the info bar."},
        {1, 4, "FPS Rainbow off", false, "Make the FPS Counter flicker through rainbow colors."},
        {2, 0, "FPS Counter off", false, "Toggle the FPS Counter"},
        {2, 1, "Flashing Lights on", false,
         "Toggle flashing lights that can cause epileptic seizures and strain."},
        {2, 2, "Antialiasing on", false,
         "Toggle antialiasing, improving graphics quality at a slight performance penalty."},
        {2, 3, "Miss Sounds on", false, "Toggle miss sounds playing when you don't hit a note."},
        {2, 4, "Show Score Screen", false, "Show the score screen after the end of a song"},
        {2, 5, "Minimalized Info", false, "Display every single input on the score screen."},
        {2, 6, "Optimization OFF", false,
         "No characters or backgrounds. Just a usual rhythm game layout."},
        {2, 7, "Preload Characters", false,
         "On startup, cache every character. Significantly decrease load times. (HIGH MEMORY)"},
        {3, 0, "Reset Score", false,
         "Reset your score on all songs and weeks. This is irreversible!"},
        {3, 1, "Reset Story Progress", false,
         "Reset your story mode progress. This is irreversible!"},
        {3, 2, "Reset Settings", false, "Reset ALL your settings. This is irreversible!"},
    };
    tree = build();
    // Fatal on a mismatch, because the unchecked indexing below would otherwise run past the end.
    ASSERT_EQ(tree.size(), 4u);
    EXPECT_EQ(tree[0]->getName(), "Gameplay");
    EXPECT_EQ(tree[1]->getName(), "Appearance");
    EXPECT_EQ(tree[2]->getName(), "Misc");
    EXPECT_EQ(tree[3]->getName(), "Saves and Data");
    size_t total = 0;
    for (const auto& category : tree) {
        total += category->getOptions().size();
    }
    // Catches an option that was added without a row: 10 + 5 + 8 + 3 makes 26, the length of the
    // table.
    EXPECT_EQ(total, rows.size());
    for (const Row& row : rows) {
        SCOPED_TRACE(row.label);
        const auto& option = tree.at(row.category)->getOptions().at(row.row);
        EXPECT_EQ(option->getDisplay(), row.label);
        // True for the three rows that have a value line changed with left and right: Safe Frames,
        // FPS Cap and Scroll Speed.
        EXPECT_EQ(option->getAccept(), row.values);
        EXPECT_EQ(option->getDescription(), row.description);
    }
}

TEST_F(CatalogueTest, TogglesFlipTheirKeyAsBoolAndShowBothLabels) {
    struct Row {
        size_t category, row;
        const char* key;
        const char* whenTrue;
        const char* whenFalse;
    };
    const std::vector<Row> rows = {
        {0, 1, "downscroll", "Downscroll", "Upscroll"},
        {0, 2, "ghost", "Ghost Tapping", "No Ghost Tapping"},
        {0, 7, "resetButton", "Reset Button on", "Reset Button off"},
        {0, 8, "InstantRespawn", "Instant Respawn on", "Instant Respawn off"},
        {1, 0, "editorBG", "Show Editor Grid", "Do not Show Editor Grid"},
        {1, 1, "camzoom", "Camera Zoom on", "Camera Zoom off"},
        {1, 2, "accuracyDisplay", "Accuracy on", "Accuracy off"},
        {1, 3, "npsDisplay", "NPS Display on", "NPS Display off"},
        {1, 4, "fpsRain", "FPS Rainbow on", "FPS Rainbow off"},
        {2, 0, "fps", "FPS Counter on", "FPS Counter off"},
        {2, 1, "flashing", "Flashing Lights on", "Flashing Lights off"},
        {2, 2, "antialiasing", "Antialiasing on", "Antialiasing off"},
        {2, 3, "missSounds", "Miss Sounds on", "Miss Sounds off"},
        {2, 4, "scoreScreen", "Show Score Screen", "No Score Screen"},
        {2, 5, "inputShow", "Extended Score Info", "Minimalized Info"},
        {2, 6, "optimize", "Optimization ON", "Optimization OFF"},
        {2, 7, "cacheImages", "Preload Characters", "Do not Preload Characters"},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.key);
        // Never set: reads as false, and the first press writes true.
        save().remove(row.key);
        // Fetched after the key is removed, since the option takes its label from the save when it
        // is built.
        auto option = entry(row.category, row.row);
        ASSERT_TRUE(std::dynamic_pointer_cast<ToggleOption>(option));
        EXPECT_EQ(option->getDisplay(), row.whenFalse);
        EXPECT_TRUE(option->press());
        // Compared with a Bool value, so the type written is checked along with its truth.
        EXPECT_EQ(save()[row.key], Value(true));
        EXPECT_EQ(option->getDisplay(), row.whenTrue);
        EXPECT_TRUE(option->press());
        EXPECT_EQ(save()[row.key], Value(false));
        EXPECT_EQ(option->getDisplay(), row.whenFalse);
        // A non-Bool truthy value counts as true.
        save().set(row.key, int32_t(1));
        // Needs a fresh entry: the option above would go on showing the label from its last press.
        EXPECT_EQ(entry(row.category, row.row)->getDisplay(), row.whenTrue);
    }
}

TEST_F(CatalogueTest, CounterTogglesReachTheFrameCounterAtOnce) {
    auto fps = entry(2, 0);
    fps->press();
    fps->press();
    // The counter records each call. Starting from off, two presses must give exactly one show
    // followed by one hide.
    EXPECT_EQ(counter->visible, (std::vector<bool>{true, false}));

    auto rainbow = entry(1, 4);
    rainbow->press();
    rainbow->press();
    // White both ways; while the cycle is on the screens recolour it later.
    EXPECT_EQ(counter->colours, (std::vector<engine::Color>{0xFFFFFFFF, 0xFFFFFFFF}));
    // The recorded colours are the same for on and off, so the saved flag is what proves that the
    // second press switched the cycle off again.
    EXPECT_EQ(save()["fpsRain"], Value(false));
}

TEST_F(CatalogueTest, ScrollSpeedStepsByATenthBetweenOneAndFour) {
    auto speed = entry(0, 5);
    struct Case {
        Value start;
        bool up;
        Value stored;
        const char* line;
    };
    // A result at a limit is stored as a whole number: 3.95 + 0.1 would be 4.05, so it is cut to
    // int32 4, while 1 + 0.1 is stored as the float 1.1.
    const std::vector<Case> cases = {
        {int32_t(1), false, int32_t(1), "Current Scroll Speed: 1"},
        {int32_t(4), true, int32_t(4), "Current Scroll Speed: 4"},
        {int32_t(1), true, 1.1, "Current Scroll Speed: 1.1"},
        {1.7, false, 1.6, "Current Scroll Speed: 1.6"},
        {3.95, true, int32_t(4), "Current Scroll Speed: 4"},
    };
    for (const Case& c : cases) {
        // The option reads the save at each step, so one object serves all the cases without a
        // rebuild.
        save().set("scrollSpeed", c.start);
        EXPECT_TRUE(c.up ? speed->right() : speed->left());
        const Value& stored = save()["scrollSpeed"];
        // Checked apart from the number, because toFloat below would hide the difference between a
        // whole 4 and 4.0.
        EXPECT_EQ(stored.type(), c.stored.type()) << c.line;
        EXPECT_NEAR(stored.toFloat(), c.stored.toFloat(), 1e-9) << c.line;
        EXPECT_EQ(speed->getValue(), c.line);
    }
    // Ten steps from 1 show 2 without a decimal point; every line has at most one decimal.
    save().set("scrollSpeed", int32_t(1));
    // Adding 0.1 repeatedly leaves binary tails, such as 1.1 + 0.1 = 1.2000000000000002. The point
    // must be absent or the second-to-last character, so no such tail may reach the text.
    for (int i = 0; i < 10; ++i) {
        speed->right();
        const std::string line = speed->getValue();
        const auto point = line.find('.');
        EXPECT_TRUE(point == std::string::npos || point == line.size() - 2) << line;
    }
    EXPECT_EQ(speed->getValue(), "Current Scroll Speed: 2");
    // Accept changes nothing and asks for no re-type.
    EXPECT_FALSE(speed->press());
    EXPECT_EQ(speed->getDisplay(), "Scroll Speed");
}

TEST_F(CatalogueTest, FrameRateCapStepsAndIsAppliedAtOnce) {
    refreshRate = 144;
    auto cap = entry(0, 4);
    struct Case {
        double start;
        bool up;
        double stored;
    };
    // Stepping down is not a plain minus 10 everywhere. From 50 it goes to the refresh rate, 144
    // here, and from 500 it drops straight to 290, the same place a step from 300 reaches.
    const std::vector<Case> cases = {
        {120, false, 110},
        {60, false, 50},
        {50, false, 144},
        {300, false, 290},
        {500, false, 290},
        {490, true, 500},
        {500, true, 500},
        {120, true, 130},
        // Never past the limit start-up keeps: 494 stops at 500.
        {494, true, 500},
        {499.5, true, 500},
    };
    for (const Case& c : cases) {
        save().set("fpsCap", c.start);
        // Emptied before each step, so the comparison below proves one call to the counter per
        // step, even at 500 up, where the number stays the same.
        counter->caps.clear();
        EXPECT_TRUE(c.up ? cap->right() : cap->left());
        EXPECT_EQ(save()["fpsCap"].toFloat(), c.stored) << c.start << (c.up ? " up" : " down");
        EXPECT_EQ(counter->caps, std::vector<double>{c.stored}) << c.start;
    }
    // The limits and the refresh rate are stored as whole numbers.
    save().set("fpsCap", 510.0);
    // 510 lies above the limit, so a step up brings it down to 500. The double that was stored
    // also becomes an int32.
    cap->right();
    EXPECT_EQ(save()["fpsCap"], Value(int32_t(500)));
    save().set("fpsCap", 40.0);
    cap->left();
    EXPECT_EQ(save()["fpsCap"], Value(int32_t(144)));
    // The suffix appears when the cap equals the refresh rate; one step on, 144 - 10 = 134 is
    // shown without it.
    EXPECT_EQ(cap->getValue(), "Current FPS Cap: 144Hz (Refresh Rate)");
    cap->left();
    EXPECT_EQ(cap->getValue(), "Current FPS Cap: 134");
    // A display that does not tell its rate counts as 60 Hz.
    refreshRate = 0;
    save().set("fpsCap", int32_t(55));
    // Ten below 55 would be 45, under the lowest cap of 50, so the refresh rate is used instead
    // and left raises the number here.
    cap->left();
    EXPECT_EQ(cap->getValue(), "Current FPS Cap: 60Hz (Refresh Rate)");
    EXPECT_FALSE(cap->press());
}

TEST_F(CatalogueTest, SafeFramesStepTheTimingWindows) {
    auto judgement = entry(0, 3);
    struct Case {
        int frames;
        const char* line;
    };
    // Frames last 1/60 second and the total is cut to whole milliseconds: 20 frames are 333.33, so
    // 333. The inner windows are 45, 90 and 135 scaled by total / 166 and rounded: 90 * 333 / 166
    // = 180.54, shown as 181.
    const std::vector<Case> cases = {
        {10, "Safe Frames: 10 - SIK: 45ms GD: 90ms BD: 135ms SHT: 166ms TOTAL: 166ms"},
        {1, "Safe Frames: 1 - SIK: 4ms GD: 9ms BD: 13ms SHT: 16ms TOTAL: 16ms"},
        {20, "Safe Frames: 20 - SIK: 90ms GD: 181ms BD: 271ms SHT: 333ms TOTAL: 333ms"},
    };
    for (const Case& c : cases) {
        save().set("frames", int32_t(c.frames));
        // A direct write to the save does not reach the hit windows; this call carries the frame
        // count over before the line is read.
        Conductor::recalculateTimings();
        EXPECT_EQ(judgement->getValue(), c.line);
    }
    // At the limits nothing changes; a value outside the range (an edited save) steps back
    // towards it, never further out.
    struct Step {
        int from;
        bool up;
        int to;
    };
    // The limits block a direction and do not clamp: 25 stays 25 on right and loses one on left,
    // and 0 stays 0 on left instead of being lifted to 1.
    const std::vector<Step> steps = {
        {20, true, 20}, {1, false, 1}, {25, true, 25}, {25, false, 24}, {0, false, 0}, {0, true, 1},
    };
    for (const Step& s : steps) {
        save().set("frames", int32_t(s.from));
        Conductor::recalculateTimings();
        s.up ? judgement->right() : judgement->left();
        // The count lives in both Conductor and the save, so a step has to move the two together.
        EXPECT_EQ(Conductor::safeFrames, s.to) << s.from << (s.up ? " up" : " down");
        EXPECT_EQ(save()["frames"], Value(int32_t(s.to))) << s.from << (s.up ? " up" : " down");
    }

    save().set("frames", int32_t(1));
    Conductor::recalculateTimings();
    // No recalculation follows in the test, so the step itself must refresh the windows: 2 frames
    // are 33.33 ms, cut to 33.
    judgement->right();
    EXPECT_EQ(save()["frames"], Value(int32_t(2)));
    EXPECT_EQ(Conductor::safeFrames, 2);
    EXPECT_EQ(Conductor::safeZoneOffset, 33);
    EXPECT_DOUBLE_EQ(Conductor::timeScale, 33.0 / 166);
    // Accept asks for a re-type of the unchanged label.
    EXPECT_TRUE(judgement->press());
    EXPECT_EQ(judgement->getDisplay(), "Safe Frames");
}

TEST_F(CatalogueTest, AccuracyModeSwitchesBetweenOneAndZero) {
    auto mode = entry(0, 6);
    EXPECT_EQ(mode->getDisplay(), "Accuracy Mode: Complex");
    mode->press();
    // The mode is stored as int32 1 or 0, not as a Bool like the toggles.
    EXPECT_EQ(save()["accuracyMod"], Value(int32_t(0)));
    EXPECT_EQ(mode->getDisplay(), "Accuracy Mode: Accurate");
    mode->press();
    EXPECT_EQ(save()["accuracyMod"], Value(int32_t(1)));
    EXPECT_EQ(mode->getDisplay(), "Accuracy Mode: Complex");
    // Missing shows Complex and becomes 1.
    save().remove("accuracyMod");
    mode = entry(0, 6);
    EXPECT_EQ(mode->getDisplay(), "Accuracy Mode: Complex");
    // The first press on a missing key writes the mode already on display instead of switching to
    // 0.
    EXPECT_TRUE(mode->press());
    EXPECT_EQ(save()["accuracyMod"], Value(int32_t(1)));
}

TEST_F(CatalogueTest, ScoreResetZeroesEverySongOnTheSecondPress) {
    // The in-memory maps and the save are filled separately. The second song exists just in
    // memory, which shows that the reset walks the loaded scores and not the saved map.
    Highscore::songScores = {{"warmup", 1200}, {"xbeat-hard", 99}};
    Highscore::songCombos = {{"warmup", "FC"}};
    save().set("songScores", Value::map({{"warmup", 1200}}));
    save().set("songCombos", Value::map({{"warmup", "FC"}}));
    auto reset = entry(3, 0);
    EXPECT_TRUE(reset->press());
    EXPECT_EQ(reset->getDisplay(), "Confirm Score Reset");
    // The first press only arms the option: the label asks for confirmation, and both memory and
    // save still hold the score.
    EXPECT_EQ(Highscore::songScores["warmup"], 1200);
    EXPECT_TRUE(save()["songScores"].isMap());

    EXPECT_TRUE(reset->press());
    EXPECT_EQ(reset->getDisplay(), "Reset Score");
    // The keys stay in the save with a null value; they are not removed.
    EXPECT_TRUE(save().has("songScores"));
    EXPECT_TRUE(save()["songScores"].isNull());
    EXPECT_TRUE(save()["songCombos"].isNull());
    // In memory the song names survive with 0 and an empty combo, so later lookups still find
    // their entries.
    EXPECT_EQ(Highscore::songScores,
              (std::map<std::string, int32_t>{{"warmup", 0}, {"xbeat-hard", 0}}));
    EXPECT_EQ(Highscore::songCombos, (std::map<std::string, std::string>{{"warmup", ""}}));
}

TEST_F(CatalogueTest, StoryResetLeavesTheFirstWeeksOpen) {
    auto lock = entry(3, 1);
    lock->press();
    EXPECT_EQ(lock->getDisplay(), "Confirm Story Reset");
    // Still 7 after the first press, since nothing is locked until the second.
    EXPECT_EQ(save()["weekUnlocked"], Value(int32_t(7)));
    lock->press();
    EXPECT_EQ(save()["weekUnlocked"], Value(int32_t(1)));
    // A saved 1 goes with two open weeks, and the running program's list is updated by the same
    // press.
    EXPECT_EQ(options_links::storyWeeksUnlocked(), (std::vector<bool>{true, true}));
    EXPECT_EQ(lock->getDisplay(), "Reset Story Progress");
}

TEST_F(CatalogueTest, SettingsResetRestoresDefaultsAndKeepsBindingsAndTrophies) {
    // Taken before any key is touched, to serve as the expected defaults after the reset.
    const Value fresh = save();
    // Every settings key away from its default, plus keys the reset must keep.
    for (std::string_view key : ResetSettings::clearedKeys) {
        save().set(key, "changed");
    }
    // Written after the loop, so these values stand whether or not the list holds the same keys.
    save().set("fpsCap", int32_t(250));
    save().set("frames", int32_t(3));
    save().set("changedHitX", 400.5);
    save().set("leftBind", "J");
    save().set("InstantRespawn", true);
    save().set("zoom", 1.1);
    save().set("iron", true);
    save().set("death", int32_t(4));
    save().set("songScores", Value::map({{"warmup", 10}}));
    Conductor::recalculateTimings();
    // Proves the windows have left their default; otherwise the 10 expected after the reset would
    // prove nothing.
    ASSERT_EQ(Conductor::safeFrames, 3);

    tree = build();
    auto reset = tree[3]->getOptions()[2];
    auto downscroll = tree[0]->getOptions()[1];
    // The text written by the loop counts as true, so the option built from it starts as
    // Downscroll.
    EXPECT_EQ(downscroll->getDisplay(), "Downscroll");
    reset->press();
    EXPECT_EQ(reset->getDisplay(), "Confirm Settings Reset");
    // Cleared between the two presses, so the caps checked later come from the confirming press
    // alone.
    counter->caps.clear();
    reset->press();
    EXPECT_EQ(reset->getDisplay(), "Reset Settings");

    for (std::string_view key : ResetSettings::clearedKeys) {
        EXPECT_EQ(save()[key], fresh[key]) << key;
    }
    // The cleared placement flag brings the default position back.
    EXPECT_EQ(save()["changedHitX"], Value(int32_t(-1)));
    // Story progress is the start-up default, not the locked state.
    EXPECT_EQ(save()["weekUnlocked"], Value(int32_t(7)));
    // Applied at once: the cap and the hit windows.
    EXPECT_EQ(counter->caps, std::vector<double>{120});
    // Goes from 3 back to 10 with no recalculation in the test, so the reset has to refresh the
    // hit windows itself.
    EXPECT_EQ(Conductor::safeFrames, 10);
    EXPECT_EQ(save()["leftBind"], Value("J"));
    EXPECT_EQ(save()["InstantRespawn"], Value(true));
    EXPECT_EQ(save()["zoom"], Value(1.1));
    EXPECT_EQ(save()["iron"], Value(true));
    EXPECT_EQ(save()["death"], Value(int32_t(4)));
    EXPECT_EQ(save()["songScores"], Value::map({{"warmup", 10}}));
    // Labels are cached: the open menu's other rows keep what they showed.
    EXPECT_EQ(downscroll->getDisplay(), "Downscroll");
    // A newly built tree reads the restored save, which shows that the old label was just a cached
    // one.
    EXPECT_EQ(build()[0]->getOptions()[1]->getDisplay(), "Upscroll");
}

} // namespace
