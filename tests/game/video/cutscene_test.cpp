// Cutscenes through libVLC on a staged game: the demo clip plays into the bitmap and hands over
// at its end, a skip blackens the screen and hands over 0.3 s later, and a missing or damaged
// file hands over at once so the song carries on. libVLC runs with its dummy sound output when
// the game has no sound device (as here); video goes only into the bitmap's memory.
#include "engine/audio/sound_front_end.hpp"
#include "engine/gfx/bitmap_data.hpp"
#include "engine/input/input.hpp"
#include "engine/input/keys.hpp"
#include "engine/input/scripted.hpp"
#include "engine/scene/camera.hpp"
#include "engine/scene/g.hpp"
#include "engine/scene/game.hpp"
#include "engine/scene/sprite.hpp"
#include "engine/util/fs.hpp"
#include "engine/util/log.hpp"
#include "game/video/VideoHandlerMP4.hpp"
#include "game/video/vlc/VlcBitmap.hpp"
#include "tests/support/staged_game.hpp"
#include "video_fixture.hpp"

#include <gtest/gtest.h>

#include <chrono>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

using namespace video_test;
using zestrel::test::StagedGame;

namespace {

// Plays clips through the handler on a staged game and checks when, and how often, control is
// handed back. A test sets a callback, starts the clip, keeps the bitmap the handler made, and
// runs frames until a condition holds or a time limit passes. Most tests then run on a little
// after the hand-over, since a second callback would only show up later. The stage and the log
// capture live in the fixture, so they outlast the handler a test declares locally.
class CutsceneTest : public ::testing::Test {
protected:
    void SetUp() override {
        engine::Input::install();
        stage(1280, 720);
    }
    // The sink writes into a member of this fixture, so it is removed first. The game goes before
    // the input it reads is shut down.
    void TearDown() override {
        engine::setLogSink(nullptr);
        staged.reset();
        engine::Input::shutdown();
        engine::Input::uninstall();
    }
    void stage(int w, int h) {
        // Without this reset the new game would be built while the old one still exists, because
        // the right side of the assignment runs before the old pointer is released.
        staged.reset();
        staged =
            std::make_unique<StagedGame>([] { return std::make_shared<engine::State>(); }, w, h);
    }
    void captureLog() {
        // The text is copied into a string because the view is not sure to outlive the call.
        engine::setLogSink(
            [this](engine::LogLevel, std::string_view text) { logged.emplace_back(text); });
    }
    bool loggedWith(const std::string& part) const {
        return std::any_of(logged.begin(), logged.end(),
                           [&](const std::string& l) { return l.find(part) != std::string::npos; });
    }

    std::unique_ptr<StagedGame> staged;
    std::vector<std::string> logged;
};

// Looks at every fourth pixel in both directions and ignores the alpha byte, so opaque black,
// 0xFF000000, counts as unlit. One lit sample is enough. An empty bitmap gives false.
bool anyPixelLit(const engine::BitmapData& data) {
    for (int y = 0; y < data.height(); y += 4) {
        for (int x = 0; x < data.width(); x += 4) {
            if ((data.getPixel32(x, y) & 0xFFFFFF) != 0) {
                return true;
            }
        }
    }
    return false;
}

} // namespace

TEST_F(CutsceneTest, DemoClipPlaysIntoTheBitmapAndHandsOverOnceAtItsEnd) {
    int finished = 0;
    auto handler = std::make_unique<VideoHandlerMP4>();
    handler->finishCallback = [&] { ++finished; };
    handler->playMP4(kDemoMp4);
    const auto bitmap = handler->bitmap;
    ASSERT_TRUE(bitmap);
    EXPECT_TRUE(staged->game().contains(bitmap.get()));
    // The handler may go at once: the playback keeps itself and the callback.
    handler.reset();

    // The picture's size and length are known only once the first playing event has been handled,
    // so the checks below wait for it.
    ASSERT_TRUE(staged->runUntil([&] { return bitmap->initComplete; }, 10));
    EXPECT_EQ(bitmap->videoWidth, 320);
    EXPECT_EQ(bitmap->videoHeight, 180);
    // The bitmap is shown at the stage's size while its pixel data keeps the clip's own 320 by
    // 180.
    EXPECT_EQ(bitmap->width(), 1280);
    EXPECT_EQ(bitmap->height(), 720);
    EXPECT_NEAR(bitmap->length, 3000, 100);
    ASSERT_TRUE(bitmap->bitmapData());
    EXPECT_EQ(bitmap->bitmapData()->width(), 320);

    // Three copied frames show that playback moves on, where a single one could be a lone first
    // picture.
    ASSERT_TRUE(staged->runUntil([&] { return bitmap->framesCopied() >= 3; }, 5));
    EXPECT_TRUE(anyPixelLit(*bitmap->bitmapData()));
    EXPECT_EQ(finished, 0);

    const auto start = std::chrono::steady_clock::now();
    ASSERT_TRUE(staged->runUntil([&] { return finished > 0; }, 10));
    const double waited =
        std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    // About 3 seconds of clip are left at most, so this bound leaves some 1.5 seconds of slack for
    // the end to be noticed and handed over.
    EXPECT_LT(waited, 4.5);
    EXPECT_TRUE(bitmap->isDisposed);
    EXPECT_FALSE(bitmap->isPlaying);
    EXPECT_FALSE(staged->game().contains(bitmap.get()));
    EXPECT_EQ(engine::G::camera()->fadeAlpha(), 1);
    // Half a second more gives a repeated end event time to raise the count to 2.
    staged->runFor(0.5);
    EXPECT_EQ(finished, 1);
}

TEST_F(CutsceneTest, EnterOrSpaceSkipsOnceAndHandsOverAfterTheBlackScreen) {
    int finished = 0;
    VideoHandlerMP4 handler;
    handler.finishCallback = [&] { ++finished; };
    handler.playMP4(kDemoMp4);
    const auto bitmap = handler.bitmap;
    ASSERT_TRUE(staged->runUntil([&] { return bitmap->isPlaying; }, 10));

    // The video's volume follows the game's, lifted, and silent at a tenth or less.
    const std::pair<double, double> volumes[] = {{0.05, 0}, {0.1, 0}, {0.5, 0.8}, {0.8, 1.1}};
    // Above a tenth the expected value is the game's volume plus 0.3, so 0.5 gives 0.8 and 0.8
    // gives 1.1. It may pass 1 here. At 0.1 the result is 0, not 0.4.
    for (const auto& [game, video] : volumes) {
        engine::G::sound().setVolume(game);
        // A frame of no length still runs the update that passes the volume on.
        staged->frame(0);
        EXPECT_NEAR(bitmap->volume(), video, 1e-9) << game;
    }
    engine::G::sound().setVolume(1);

    // Both keys go down before the same frame, so one update sees two reasons to skip and must
    // still hand over only once.
    engine::Input::inject(engine::scripted::keyDown(engine::Key::ENTER));
    engine::Input::inject(engine::scripted::keyDown(engine::Key::SPACE));
    const auto pressed = std::chrono::steady_clock::now();
    staged->frame();
    EXPECT_FALSE(bitmap->isPlaying);
    // The skip stops the picture at once, but the hand-over is still waiting behind the black
    // screen.
    EXPECT_FALSE(handler.handedOver());
    EXPECT_EQ(finished, 0);
    engine::Input::inject(engine::scripted::keyUp(engine::Key::ENTER));
    engine::Input::inject(engine::scripted::keyUp(engine::Key::SPACE));
    staged->frame(0);
    staged->frame(0);
    EXPECT_EQ(engine::G::camera()->fadeAlpha(), 1);

    ASSERT_TRUE(staged->runUntil([&] { return finished > 0; }, 2));
    const double waited =
        std::chrono::duration<double>(std::chrono::steady_clock::now() - pressed).count();
    // The delay is 0.3 seconds. The bound sits slightly lower to allow for timer rounding.
    EXPECT_GE(waited, 0.28);
    EXPECT_TRUE(handler.handedOver());
    EXPECT_TRUE(bitmap->isDisposed);
    staged->runFor(0.3);
    EXPECT_EQ(finished, 1);
}

TEST_F(CutsceneTest, MissingOrDamagedFileHandsOverAtOnce) {
    const std::string damaged = ZESTREL_TEST_OUTPUT_DIR "/damaged_cutscene.mp4";
    {
        std::vector<uint8_t> bytes = readBytes(kDemoMp4);
        ASSERT_GT(bytes.size(), 2000u);
        // Keeps 1200 bytes, and those from offset 64 on are overwritten with a pattern: byte 64
        // becomes 64 * 31 = 1984, which is 192 after the cut to eight bits. The start of the file
        // stays as it was, so the file exists and opens but holds no playable clip.
        bytes.resize(1200);
        for (size_t i = 64; i < bytes.size(); ++i) {
            bytes[i] = uint8_t(i * 31);
        }
        // The stream is a temporary, so it is flushed and closed at the end of this statement,
        // before the player opens the file.
        std::ofstream(damaged, std::ios::binary)
            .write(reinterpret_cast<const char*>(bytes.data()), std::streamsize(bytes.size()));
    }
    for (const std::string& path : {std::string("/nonexistent/videos/cutscene.mp4"), damaged}) {
        SCOPED_TRACE(path);
        captureLog();
        // The second path must log its own message. A line left over from the first would satisfy
        // the check below.
        logged.clear();
        int finished = 0;
        VideoHandlerMP4 handler;
        handler.finishCallback = [&] { ++finished; };
        handler.playMP4(path);
        const auto bitmap = handler.bitmap;
        ASSERT_TRUE(staged->runUntil([&] { return finished > 0; }, 12));
        EXPECT_TRUE(loggedWith("video"));
        EXPECT_TRUE(bitmap->isDisposed);
        EXPECT_FALSE(staged->game().contains(bitmap.get()));
        staged->runFor(0.4);
        EXPECT_EQ(finished, 1);
    }
}

TEST_F(CutsceneTest, OutputSpriteShowsTheFramesInstead) {
    auto sprite = std::make_shared<engine::Sprite>();
    VideoHandlerMP4 handler;
    handler.finishCallback = [] {};
    handler.playMP4(kDemoMp4, false, sprite);
    EXPECT_EQ(handler.sprite, sprite);
    // The bitmap still does the decoding but is made transparent, as the sprite shows the frames
    // in its place.
    EXPECT_EQ(handler.bitmap->alpha, 0);
    ASSERT_TRUE(staged->runUntil([&] { return handler.bitmap->framesCopied() > 0; }, 10));
    EXPECT_EQ(sprite->frameWidth, 320);
    EXPECT_EQ(sprite->frameHeight, 180);
    // Ends the playback by hand instead of waiting out the clip.
    handler.onVLCComplete();
    EXPECT_TRUE(staged->runUntil([&] { return handler.handedOver(); }, 2));
}

TEST_F(CutsceneTest, ErrorThenEndHandsOverOnce) {
    int finished = 0;
    VideoHandlerMP4 handler;
    handler.finishCallback = [&] { ++finished; };
    handler.playMP4(kDemoMp4);
    // Both events arrive before a frame has run, so the second finds a hand-over already under way
    // and must not start another.
    handler.onVLCError();
    handler.onVLCComplete();
    staged->runFor(0.5);
    EXPECT_EQ(finished, 1);
}

TEST_F(CutsceneTest, StateCallbackSwitchesWhenNoFinishCallbackIsSet) {
    auto next = std::make_shared<engine::State>();
    VideoHandlerMP4 handler;
    // With no finish callback set, the end of the playback switches the game to this state
    // instead.
    handler.stateCallback = next;
    handler.playMP4("/nonexistent/videos/cutscene.mp4");
    ASSERT_TRUE(staged->runUntil([&] { return staged->game().state() == next; }, 12));
}

// The largest 16:9 box that fits is expected. On 1280x1024 the width limits it: 1280 * 9 / 16 =
// 720. On 2560x1080 the height does: 1080 * 16 / 9 = 1920.
TEST_F(CutsceneTest, BitmapFitsTheStageAtSixteenByNine) {
    struct Case {
        int w, h;
        double bw, bh;
    } cases[] = {{1920, 1080, 1920, 1080}, {1280, 1024, 1280, 720}, {2560, 1080, 1920, 1080}};
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.w) + "x" + std::to_string(c.h));
        stage(c.w, c.h);
        VideoHandlerMP4 handler;
        handler.finishCallback = [] {};
        handler.playMP4("/nonexistent/videos/cutscene.mp4");
        // The size is read before a frame has run, so it comes from the stage alone and the
        // missing clip does not matter.
        EXPECT_DOUBLE_EQ(handler.bitmap->width(), c.bw);
        EXPECT_DOUBLE_EQ(handler.bitmap->height(), c.bh);
    }
}

// A relative name gets the working directory in front, which must already end in a separator
// because the two are simply joined. An absolute path has its space and # escaped, since # would
// otherwise begin a URL fragment. A drive letter needs one more slash, and names that already
// carry a scheme pass through unchanged.
TEST(CutsceneLocationTest, FileNamesBecomeLibVlcLocations) {
    const std::string cwd = engine::fs::cwd();
    ASSERT_FALSE(cwd.empty());
    struct Case {
        std::string name, location;
    } cases[] = {
        {"assets/videos/x.mp4", "file://" + cwd + "assets/videos/x.mp4"},
        {"/clips/x.mp4", "file:///clips/x.mp4"},
        {"/clips/my clip#1.mp4", "file:///clips/my%20clip%231.mp4"},
        {"D:/clips/x.mp4", "file:///D:/clips/x.mp4"},
        {"file:///D:/clips/x.mp4", "file:///D:/clips/x.mp4"},
        {"http://example.invalid/x.mp4", "http://example.invalid/x.mp4"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(VideoHandlerMP4::checkFile(c.name), c.location) << c.name;
    }
}
