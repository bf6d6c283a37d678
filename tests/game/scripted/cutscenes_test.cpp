// Dialogue scenes over their backdrop before and after a song, and the background video, which
// cannot play yet and so leaves at once.
#include "engine/app/app.hpp"
#include "engine/scene/camera.hpp"
#include "engine/scene/sprite.hpp"
#include "game/overlays/DialogueBox.hpp"
#include "game/video/GlobalVideo.hpp"
#include "game/video/WebmHandler.hpp"
#include "scripted_fixture.hpp"

#include <algorithm>
#include <filesystem>

using namespace scripted_test;

namespace {

class CutscenesTest : public ScriptedTest {
protected:
    // The handler is held in statics, which outlive the session. Both are cleared before the base
    // class tears down, so the next test does not begin with this test's video.
    void TearDown() override {
        GlobalVideo::setWebm(nullptr);
        PlayState::webmHandler.reset();
        ScriptedTest::TearDown();
    }
};

} // namespace

TEST_F(CutscenesTest, IntroPutsTheDialogueOverAnInvisibleBackdrop) {
    auto state = setUpOnly("relinked");
    auto box = std::make_shared<DialogueBox>(false, std::vector<std::string>{":hero:beep"});
    state->academyIntro(box);
    ASSERT_TRUE(state->cutsceneBackdrop);
    EXPECT_EQ(state->cutsceneBackdrop->alpha(), 0);
    EXPECT_EQ(state->cutsceneBackdrop->cameras->front(), state->aaasss);
    EXPECT_EQ(state->cutsceneBackdrop->scale.x, 3);
    EXPECT_FALSE(state->cutsceneBackdrop->antialiasing);
    // Members draw in index order, so the box lies directly over the backdrop with nothing between
    // them.
    EXPECT_EQ(indexIn(*state, box), indexIn(*state, state->cutsceneBackdrop) + 1);
    EXPECT_EQ(engine::G::sound().music()->volume(), 0);
    // The countdown has to wait for the dialogue; without a box it starts at once, as a later test
    // shows.
    EXPECT_FALSE(state->startedCountdown);
}

TEST_F(CutscenesTest, StoryDialogueBoxesDrawOnTheirOverlayCameras) {
    // Must be set before the session is set up, because the dialogue boxes are expected to exist
    // once setup is done.
    PlayState::isStoryMode = true;
    auto state = setUpOnly("relinked");
    ASSERT_TRUE(state->doof);
    ASSERT_TRUE(state->doof2);
    // Neither zooms nor shakes with the stage.
    ASSERT_TRUE(state->doof->cameras);
    // Comparing the whole list also proves that the box is on no second camera, where it would be
    // drawn twice.
    EXPECT_EQ(*state->doof->cameras, engine::CameraVector{state->camHUD});
    ASSERT_TRUE(state->doof2->cameras);
    EXPECT_EQ(*state->doof2->cameras, engine::CameraVector{state->aaasss});

    // The closing box draws over the outro's opaque backdrop, which is on the HUD camera.
    state->academyOutro(state->doof2);
    hold(1);
    const auto& draws = game->draws();
    // The backdrop is recognised by its texture key, since the draw list holds draws and not the
    // sprites behind them.
    const auto backdrop = std::find_if(draws.begin(), draws.end(), [](const auto& d) {
        return d.textureKey.find("bbb") != std::string::npos;
    });
    ASSERT_NE(backdrop, draws.end());
    EXPECT_EQ(backdrop->camera, state->camHUD.get());
    const auto boxDraws = game->renderer().drawsOn(state->aaasss.get());
    // Without this check the next search could return end(), which compares greater than any draw,
    // and the order test below would pass with no box drawn at all.
    ASSERT_FALSE(boxDraws.empty());
    const auto firstBoxDraw = std::find_if(
        draws.begin(), draws.end(), [&](const auto& d) { return d.camera == state->aaasss.get(); });
    // Both iterators point into the same list, which is in drawing order, so the greater one is
    // drawn later and ends up on top.
    EXPECT_GT(firstBoxDraw, backdrop);
}

TEST_F(CutscenesTest, IntroWithoutADialogueBoxStartsTheCountdown) {
    auto state = setUpOnly("relinked");
    // There is no box whose end could start the countdown, so academyIntro has to start it itself.
    state->academyIntro(nullptr);
    EXPECT_TRUE(state->startedCountdown);
}

TEST_F(CutscenesTest, BackgroundVideoGoesBehindTheSingersAndLeavesWhenItCannotPlay) {
    auto state = playSong("relinked");
    state->backgroundVideo("assets/videos/daWeirdVid/other.webm");
    EXPECT_TRUE(state->useVideo);
    ASSERT_TRUE(PlayState::webmHandler);
    // The handler is reachable through two statics, and both must name the same object.
    EXPECT_EQ(GlobalVideo::get(), PlayState::webmHandler);
    EXPECT_EQ(PlayState::webmHandler->vidPath, "assets/videos/daWeirdVid/other.webm");
    EXPECT_EQ(PlayState::webmHandler->name, "WEBM SHIT");
    // The song is playing, so the video is resumed.
    EXPECT_FALSE(PlayState::webmHandler->paused);
    EXPECT_TRUE(PlayState::webmHandler->played);
    ASSERT_TRUE(state->videoSprite);
    EXPECT_EQ(state->videoSprite->x, -470);
    EXPECT_EQ(state->videoSprite->y, -30);
    const int video = indexIn(*state, state->videoSprite);
    EXPECT_GE(video, 0);
    // A smaller index is drawn earlier, so the video lies behind each of the three characters.
    EXPECT_LT(video, indexIn(*state, PlayState::pal));
    EXPECT_LT(video, indexIn(*state, PlayState::hero));
    EXPECT_LT(video, indexIn(*state, PlayState::rival));

    // It has ended before it began; the frame update takes it away.
    game->step(1.0 / 60);
    EXPECT_TRUE(state->removedVideo);
    // indexIn gives -1 for an object that is not among the members.
    EXPECT_EQ(indexIn(*state, state->videoSprite), -1);
    EXPECT_TRUE(state->songStarted);
    // Ending the song would drop the focus handlers, but this test never ends it and so drops them
    // by hand.
    state->removeFocusHandlers();
}

TEST_F(CutscenesTest, BackgroundVideoBeforeTheSongWaitsPaused) {
    // Setup alone does not start the song, which is why the handler is expected to be paused here
    // and running in the test above.
    auto state = setUpOnly("relinked");
    state->backgroundVideo("");
    ASSERT_TRUE(PlayState::webmHandler);
    // An empty source keeps the path the handler opened first.
    EXPECT_EQ(PlayState::webmHandler->vidPath, "assets/videos/daWeirdVid/dontDelete.webm");
    EXPECT_TRUE(PlayState::webmHandler->paused);
}

TEST_F(CutscenesTest, SongEndStopsTheBackgroundVideoAndDropsItsFocusHandlers) {
    // The window's focus events exist only in a running application.
    engine::AppConfig config;
    config.window.width = 320;
    config.window.height = 180;
    config.window.hidden = true;
    config.window.title = "test";
    config.baseDirectory = std::filesystem::current_path().string();
    // These live outside onStart because the checks run after the application has ended. Capturing
    // them by reference is sound, as run() returns before they go out of scope.
    size_t outsBefore = 0, insBefore = 0, outsWithVideo = 0, insWithVideo = 0;
    size_t outsAfter = 0, insAfter = 0;
    std::shared_ptr<WebmHandler> video;
    config.onStart = [&](engine::Stage&) {
        auto& app = *engine::App::current();
        outsBefore = app.onFocusOut().size();
        insBefore = app.onFocusIn().size();
        auto state = setUpOnly("relinked");
        state->backgroundVideo("");
        // A shared pointer of its own keeps the handler readable after endSong and after the
        // session is gone, whatever becomes of the static.
        video = PlayState::webmHandler;
        // Sizes are compared with those taken before the video, so handlers that the application
        // or the session setup adds do not matter.
        outsWithVideo = app.onFocusOut().size();
        insWithVideo = app.onFocusIn().size();
        state->endSong();
        outsAfter = app.onFocusOut().size();
        insAfter = app.onFocusIn().size();
        // Ends the main loop; the 0 is what run() returns below.
        app.exit(0);
    };
    engine::App app(config);
    EXPECT_EQ(app.run(), 0);
    // One handler for losing focus and one for gaining it; both must be gone again after endSong.
    EXPECT_EQ(outsWithVideo, outsBefore + 1);
    EXPECT_EQ(insWithVideo, insBefore + 1);
    ASSERT_TRUE(video);
    EXPECT_TRUE(video->stopped);
    EXPECT_EQ(outsAfter, outsBefore);
    EXPECT_EQ(insAfter, insBefore);
}
