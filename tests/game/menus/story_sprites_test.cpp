// The story menu's week titles (glide, flashing) and its characters (animations and placement
// from the generated pack's atlas).
#include "engine/anim/animation.hpp"
#include "engine/scene/frame.hpp"
#include "game/menus/MenuCharacter.hpp"
#include "game/menus/MenuItem.hpp"
#include "menu_fixture.hpp"

namespace {

using menus_test::MenuTest;

// Taken from MenuItem, so the expected lists below follow when the flash colour is changed.
constexpr engine::Color cyan = MenuItem::flashColor;
constexpr engine::Color white = engine::Color::WHITE;

// Builds the sprites by themselves, without a running game, so the fixture has to supply the frame
// time that they read.
class StorySpritesTest : public MenuTest {
protected:
    void SetUp() override {
        MenuTest::SetUp();
        useGeneratedPack();
        startPlayers();
        // A title works out its flash period from this value when it is built, so it must be set
        // before any MenuItem exists. A test that needs another rate changes it first.
        engine::G::setElapsed(1.0 / 60);
    }
    void TearDown() override {
        engine::G::setElapsed(0);
        MenuTest::TearDown();
    }
    // Names of the atlas frames an animation shows, in order.
    static std::vector<std::string> frameNames(const MenuCharacter& character,
                                               const std::string& animation) {
        std::vector<std::string> names;
        const engine::Animation* anim = character.animation().getByName(animation);
        if (!anim) {
            // An unknown animation gives an empty list, which the caller has to tell from a real
            // one.
            return names;
        }
        // An animation stores indices into the atlas, so the names have to be looked up through
        // the character's frames.
        for (int index : anim->frames) {
            const engine::Frame* frame = character.frames()->at(index);
            // A missing frame keeps its place as "?", so the comparison fails at the right
            // position.
            names.push_back(frame ? frame->name : "?");
        }
        return names;
    }
};

TEST_F(StorySpritesTest, TitlesSettleOnTheRowOfTheirDistanceAtAnyCap) {
    struct Case {
        double targetY, row;
        int cap;
    };
    // The row is 480 plus 120 for each step of distance: -1 gives 360 and 2 gives 720. A cap of 0
    // is treated like 60.
    for (const Case& c : {Case{0, 480, 60}, Case{1, 600, 60}, Case{-1, 360, 60}, Case{1, 600, 120},
                          Case{2, 720, 0}}) {
        save().set("fpsCap", c.cap);
        MenuItem title(0, 100, 1);
        title.targetY = c.targetY;
        title.update(1.0 / 60);
        // Each update covers this share of the remaining way, halved when the cap doubles so that
        // the glide takes the same time. At 120 it is 0.085, so the first update towards 600 goes
        // from 100 to 142.5.
        const double share = c.cap > 0 ? 60.0 / c.cap * 0.17 : 0.17;
        EXPECT_NEAR(title.y, 100 + (c.row - 100) * share, 1e-9) << c.targetY << " " << c.cap;
        // The way left shrinks by a constant factor and never becomes exactly zero, hence the
        // tolerance after 600 updates.
        for (int frame = 0; frame < 600; ++frame) {
            title.update(1.0 / 60);
        }
        EXPECT_NEAR(title.y, c.row, 0.01) << c.targetY << " " << c.cap;
        // The picture moves with its group.
        EXPECT_NEAR(title.week->y, c.row, 0.01);
    }
}

TEST_F(StorySpritesTest, TitlePictureAndFlashPeriodComeFromTheWeekAndTheFrameRate) {
    MenuItem week1(0, 0, 1);
    ASSERT_TRUE(week1.week->graphic());
    EXPECT_NE(week1.week->graphic()->key().find("storymenu/week1"), std::string::npos);
    EXPECT_EQ(week1.members().size(), 1u);
    // The period is a tenth of the frame rate: 60 frames per second give 6, and 120 give 12.
    EXPECT_EQ(week1.fakeFramerate, 6);
    engine::G::setElapsed(1.0 / 120);
    EXPECT_EQ(MenuItem(0, 0).fakeFramerate, 12);
    // No frame has run yet: taken as 60 frames per second, never a period of 0.
    engine::G::setElapsed(0);
    EXPECT_EQ(MenuItem(0, 0).fakeFramerate, 6);
}

TEST_F(StorySpritesTest, AChosenTitleFlashesWhiteThenCyanOrTurnsCyanWithFlashingLightsOff) {
    // With a period of 6 the title is white for the first half of each period and cyan for the
    // second. Counters 1 and 2 are white, 3 to 5 cyan, 6 to 8 white, 9 to 11 cyan, and 12 is white
    // again.
    const std::vector<engine::Color> flashingOn{white, white, cyan, cyan, cyan, white,
                                                white, white, cyan, cyan, cyan, white};
    // The same first change at counter 3, after which the colour stays, so nothing flickers.
    const std::vector<engine::Color> flashingOff{white, white, cyan, cyan, cyan, cyan,
                                                 cyan,  cyan,  cyan, cyan, cyan, cyan};
    for (bool lights : {true, false}) {
        save().set("flashing", lights);
        MenuItem title(0, 0);
        // An update before startFlashing must not move the counter, or the lists above would be
        // off by one.
        title.update(1.0 / 60);
        EXPECT_EQ(title.week->color(), white) << "idle, lights " << lights;
        title.startFlashing();
        std::vector<engine::Color> seen;
        for (int frame = 0; frame < 12; ++frame) {
            title.update(1.0 / 60); // counter 1, 2, ... 12
            seen.push_back(title.week->color());
        }
        EXPECT_EQ(seen, lights ? flashingOn : flashingOff) << "lights " << lights;
    }
}

TEST_F(StorySpritesTest, APeriodOfOneFrameIsCyanEveryFrameFlashingOrNot) {
    // Ten frames per second give a period of 1. Each counter then has remainder 0, and half the
    // period, cut to a whole number, is 0 as well, so even a title at rest falls into the cyan
    // half.
    engine::G::setElapsed(1.0 / 10);
    MenuItem title(0, 0);
    EXPECT_EQ(title.fakeFramerate, 1);
    for (int frame = 0; frame < 3; ++frame) {
        title.update(1.0 / 60);
        EXPECT_EQ(title.week->color(), cyan);
    }
    // Built at under five frames per second: the period would be 0; it flashes every frame.
    engine::G::setElapsed(0.5);
    MenuItem slow(0, 0);
    slow.startFlashing();
    slow.update(1.0 / 60);
    EXPECT_EQ(slow.week->color(), cyan);
}

TEST_F(StorySpritesTest, CharactersHaveEveryAnimationOfTheSharedAtlas) {
    MenuCharacter character(0, 100, 0.5, false);
    ASSERT_TRUE(character.frames());
    struct Case {
        const char* animation;
        const char* prefix;
        std::vector<int> frames; // empty: every frame of the prefix
        double fps;
    };
    // The two halves of "pal" share one run of 31 frames. The left step takes 30 and then 0 to 14,
    // the right one 15 to 29, so played in turn they join up. The order of the numbers matters, as
    // frame 14 has to be the last of the left step.
    const std::vector<Case> cases{
        {"hero", "HERO idle dance white", {}, 24},
        {"heroConfirm", "HERO HEY!!", {}, 24},
        {"pal-left",
         "PAL Dancing Beat WHITE",
         {30, 0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14},
         24},
        {"pal-right",
         "PAL Dancing Beat WHITE",
         {15, 16, 17, 18, 19, 20, 21, 22, 23, 24, 25, 26, 27, 28, 29},
         24},
        {"rival", "Rival idle dance BLACK LINE", {}, 24},
        {"imps-left", "imps dance idle BLACK LINES", {0, 2, 6}, 12},
        {"imps-right", "imps dance idle BLACK LINES", {8, 10, 12, 14}, 12},
        {"ziggy", "Ziggy Idle Dance", {}, 24},
        {"diva", "Diva Idle BLACK LINES", {}, 24},
        {"duo-winter", "Duo Winter Idle", {}, 24},
        {"idol", "IDOL idle Black Lines", {}, 24},
    };
    // Together with the lookups below this shows that there is no animation beyond the ones
    // listed.
    EXPECT_EQ(character.animation().getNameList().size(), cases.size());
    for (const Case& c : cases) {
        const engine::Animation* anim = character.animation().getByName(c.animation);
        ASSERT_TRUE(anim) << c.animation;
        // A looping pose would go on between the beats; here each beat starts it again.
        EXPECT_FALSE(anim->looped) << c.animation;
        EXPECT_DOUBLE_EQ(anim->frameRate(), c.fps) << c.animation;
        const std::vector<std::string> names = frameNames(character, c.animation);
        ASSERT_FALSE(names.empty()) << c.animation;
        if (c.frames.empty()) {
            for (const std::string& name : names) {
                // Position 0 is demanded, so the prefix must open the name and not just occur in
                // it.
                EXPECT_EQ(name.rfind(c.prefix, 0), 0u) << c.animation << " shows " << name;
            }
        } else {
            std::vector<std::string> expected;
            for (int frame : c.frames) {
                char digits[8];
                // Atlas names end in a number padded to four digits, so frame 8 of the imps is
                // "imps dance idle BLACK LINES0008".
                std::snprintf(digits, sizeof digits, "%04d", frame);
                expected.push_back(c.prefix + std::string(digits));
            }
            EXPECT_EQ(names, expected) << c.animation;
        }
    }
}

TEST_F(StorySpritesTest, ACharacterIsPlacedSizedAndMirroredByItsSetting) {
    // Both slot settings are run, because the mirroring depends on the slot and the character
    // together.
    for (bool slotMirrored : {false, true}) {
        MenuCharacter character(450, 25, 0.9, slotMirrored);
        // Read before setCharacter, which changes the size. The factor 1.5 below applies to this
        // first width.
        const double builtWidth = character.width;
        EXPECT_DOUBLE_EQ(character.scale.x, character.scale.y);
        character.setCharacter("pal");
        EXPECT_TRUE(character.visible);
        EXPECT_EQ(character.animation().name(), "pal-left");
        // A newly set character stands on the last frame of its pose, here frame 14, and waits for
        // the beat to move it.
        EXPECT_TRUE(character.animation().finished());
        ASSERT_TRUE(character.frame());
        EXPECT_EQ(character.frame()->name, "PAL Dancing Beat WHITE0014");
        EXPECT_EQ(character.offset, (engine::Point{50, 80}));
        EXPECT_NEAR(character.frameWidth * character.scale.x, std::floor(builtWidth * 1.5), 1);
        // The setting faces the other way: mirrored only in a slot that is not.
        EXPECT_EQ(character.flipX, !slotMirrored);

        // The second character replaces offset, pose and mirroring completely; nothing of the
        // first may add up or remain. This one faces as its slot does.
        character.setCharacter("rival");
        EXPECT_EQ(character.animation().name(), "rival");
        EXPECT_EQ(character.offset, (engine::Point{-15, 130}));
        EXPECT_EQ(character.flipX, slotMirrored);
    }
}

TEST_F(StorySpritesTest, AnEmptyKeyHidesAndTheSameKeyKeepsThePose) {
    MenuCharacter character(0, 100, 0.5, false);
    character.setCharacter("hero");
    character.animation().play("hero", true);
    // Two and a half frames at 24 per second, well inside a frame so that rounding cannot decide
    // which one is shown.
    character.animation().update(1.0 / 24 * 2.5);
    const int frameBefore = character.animation().curAnim()->curFrame();
    // On frame 0 a restart could not be told from a pose that was kept.
    ASSERT_GT(frameBefore, 0);
    character.setCharacter("hero");
    EXPECT_EQ(character.animation().curAnim()->curFrame(), frameBefore);

    // Copies, since the originals could be changed by the next call. An empty key may only hide
    // the character.
    const engine::Point offset = character.offset;
    const engine::Point scale = character.scale;
    character.setCharacter("");
    EXPECT_FALSE(character.visible);
    EXPECT_EQ(character.offset, offset);
    EXPECT_EQ(character.scale, scale);
    EXPECT_EQ(character.animation().name(), "hero");
}

TEST_F(StorySpritesTest, TwoStepDancersAlternateAndTheConfirmationPlaysOn) {
    for (const std::string key : {"pal", "imps"}) {
        MenuCharacter character(0, 0, 1, false);
        character.setCharacter(key);
        std::vector<std::string> steps;
        // A new character stands on its left step, so the first beat goes to the right, the second
        // back to the left and the third to the right again.
        for (int beat = 0; beat < 3; ++beat) {
            character.bopHead();
            steps.push_back(character.animation().name());
            EXPECT_EQ(character.animation().curAnim()->curFrame(), 0) << "restarted";
        }
        EXPECT_EQ(steps, (std::vector<std::string>{key + "-right", key + "-left", key + "-right"}));
    }
    MenuCharacter hero(0, 0, 1, false);
    hero.setCharacter("hero");
    hero.animation().play("heroConfirm");
    // The beat must leave this pose alone, or it would cut the confirmation short while the chosen
    // week is about to start.
    hero.bopHead();
    EXPECT_EQ(hero.animation().name(), "heroConfirm");
}

TEST_F(StorySpritesTest, AnUnknownCharacterIsShownUnplacedWithAWarning) {
    keepLog();
    MenuCharacter character(0, 0, 1, true);
    // Not zero, so the reset of the offset by the unknown key can be seen.
    character.offset = {5, 5};
    character.setCharacter("nobody");
    EXPECT_TRUE(character.visible);
    EXPECT_EQ(character.offset, (engine::Point{0, 0}));
    EXPECT_TRUE(logged("nobody"));
}

} // namespace
