// The real program on SDL's offscreen driver over the generated pack, walked by scripted keys
// from start-up to a chosen song, with a picture of every stop in the test output.
#include "engine/gfx/image.hpp"
#include "engine/gfx/renderer.hpp"
#include "engine/text/text.hpp"
#include "game/menus/StoryMenuState.hpp"
#include "game/shell/SongData.hpp"
#include "menu_fixture.hpp"
#include "tests/support/image_compare.hpp"

#include <functional>
#include <optional>

namespace {

using menus_test::MenuTest;

class MenuWalkTest : public MenuTest {
protected:
    void SetUp() override {
        MenuTest::SetUp();
        engine::G::save().setBaseFolder(saves.root());
    }
    void TearDown() override {
        MenuTest::TearDown();
        engine::G::save().setBaseFolder("");
    }

    struct Stop {
        std::string name;
        // True once the program has reached this stop.
        std::function<bool()> reached;
        // Seconds to wait after reaching it before the picture and the keys.
        double settle;
        std::vector<int> keys;
    };

    static void press(const std::vector<int>& keys, bool down) {
        for (int key : keys) {
            engine::Input::inject(down ? engine::scripted::keyDown(key)
                                       : engine::scripted::keyUp(key));
        }
    }

    // Walks the stops in order; a picture per stop goes to the test output.
    void walk(const std::vector<Stop>& stops) {
        size_t next = 0;
        // Settling is counted in game time: on a busy machine frames come late and each is
        // capped, so the game falls behind the wall clock and a key sent by the clock would
        // arrive before the screen takes it.
        double gameTime = 0;
        std::optional<double> reachedAt;
        std::vector<int> release;
        const int code = runProgram(ZESTREL_ROOT_DIR, [&](int) {
            gameTime += engine::G::elapsed();
            press(release, false);
            release.clear();
            if (next == stops.size()) {
                return false;
            }
            const Stop& stop = stops[next];
            if (!reachedAt) {
                if (!stop.reached()) {
                    return true;
                }
                reachedAt = gameTime;
            }
            if (gameTime - *reachedAt < stop.settle) {
                return true;
            }
            auto shot = engine::App::current()->renderer().readPixels(nullptr);
            ZESTREL_SAVE_OUTPUT(*shot, "menus_walk_" + stop.name + ".png");
            pictures.push_back({stop.name, shot});
            press(stop.keys, true);
            release = stop.keys;
            reachedAt.reset();
            ++next;
            return true;
        });
        EXPECT_EQ(code, 0) << "stopped at " << (next < stops.size() ? stops[next].name : "end");
        EXPECT_EQ(next, stops.size());
    }

    template <typename S> static std::shared_ptr<S> now() {
        return std::dynamic_pointer_cast<S>(programState());
    }
    // How much of the picture is not the colour of its top-left corner.
    static double coverage(const engine::Image& image) {
        const uint32_t background = image.getPixel32(0, 0);
        int other = 0;
        for (int y = 0; y < image.height(); y += 4) {
            for (int x = 0; x < image.width(); x += 4) {
                other += image.getPixel32(x, y) != background;
            }
        }
        return double(other) / ((image.width() / 4) * (image.height() / 4));
    }

    testing_assets::TempTree saves;
    std::vector<std::pair<std::string, std::shared_ptr<engine::Image>>> pictures;
};

TEST_F(MenuWalkTest, FromStartUpThroughTheTitleAndTheMenuToAFreeplaySong) {
    using engine::Key;
    const std::vector<Stop> stops{
        {"1_caching",
         [] {
             auto caching = now<Caching>();
             return caching && caching->done.load() * 2 >= caching->toBeDone;
         },
         0.05,
         {}},
        {"2_intro_credits",
         [] {
             auto t = now<TitleState>();
             return t && t->curStep >= 12;
         },
         0,
         {}},
        {"3_intro_pair",
         [] {
             auto t = now<TitleState>();
             return t && t->curStep >= 40;
         },
         0,
         {}},
        {"4_intro_title",
         [] {
             auto t = now<TitleState>();
             return t && t->curStep >= 55;
         },
         0,
         {Key::ENTER}},
        {"5_title",
         [] {
             auto t = now<TitleState>();
             return t && t->skippedIntro;
         },
         4.2,
         {Key::ENTER}},
        {"6_main_menu", [] { return now<MainMenuState>() != nullptr; }, 1.6, {Key::DOWN}},
        {"7_main_menu_freeplay",
         [] { return now<MainMenuState>()->curSelected == 1; },
         0.4,
         {Key::ENTER}},
        {"8_freeplay", [] { return now<FreeplayState>() != nullptr; }, 1.8, {Key::DOWN}},
        {"9_freeplay_second", [] { return FreeplayState::curSelected == 1; }, 1.0, {Key::ENTER}},
        {"10_song_started", [] { return now<PlayState>() != nullptr; }, 2.5, {}},
    };
    walk(stops);
    ASSERT_EQ(pictures.size(), stops.size());
    for (const auto& [name, picture] : pictures) {
        EXPECT_EQ(picture->width(), 1280) << name;
        EXPECT_GT(coverage(*picture), 0.005) << name << " is blank";
    }
    // The chosen song reached the gameplay statics.
    ASSERT_TRUE(PlayState::SONG);
    EXPECT_EQ(PlayState::SONG->song, FreeplayState::songs[1]->songName);
    EXPECT_FALSE(PlayState::isStoryMode);
    EXPECT_EQ(Paths::currentLevel, "week" + std::to_string(FreeplayState::songs[1]->week));
}

TEST_F(MenuWalkTest, FromTheMainMenuThroughStoryModeIntoAWeek) {
    using engine::Key;
    const std::vector<Stop> stops{
        {"story_1_title",
         [] {
             auto t = now<TitleState>();
             return t && t->curStep >= 4;
         },
         0,
         {Key::ENTER}},
        {"story_2_title_skipped",
         [] {
             auto t = now<TitleState>();
             return t && t->skippedIntro;
         },
         0.2,
         {Key::ENTER}},
        {"story_3_main_menu", [] { return now<MainMenuState>() != nullptr; }, 1.6, {Key::ENTER}},
        {"story_4_story_menu", [] { return now<StoryMenuState>() != nullptr; }, 1.2, {Key::UP}},
        {"story_5_second_week",
         [] { return now<StoryMenuState>()->curWeek == 1; },
         0.6,
         {Key::ENTER}},
        {"story_6_week_started", [] { return now<PlayState>() != nullptr; }, 1.0, {}},
    };
    walk(stops);
    ASSERT_EQ(pictures.size(), stops.size());
    for (const auto& [name, picture] : pictures) {
        EXPECT_GT(coverage(*picture), 0.005) << name << " is blank";
    }
    EXPECT_TRUE(PlayState::isStoryMode);
    EXPECT_EQ(PlayState::storyPlaylist.size(), 4u);
    ASSERT_TRUE(PlayState::SONG);
    EXPECT_EQ(PlayState::SONG->song, "relinked");
    EXPECT_EQ(Paths::currentLevel, "week1");
}

} // namespace
