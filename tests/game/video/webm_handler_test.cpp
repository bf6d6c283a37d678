// The background video's handler over the demo pack's WebM clip, and the holder of the current
// video.
#include "engine/util/log.hpp"
#include "game/video/GlobalVideo.hpp"
#include "game/video/WebmHandler.hpp"
#include "video_fixture.hpp"

#include <gtest/gtest.h>

using namespace video_test;

namespace {

// Drives the handler from source to makePlayer to resume, then calls updatePlayer until the ended
// flag is set. A file that cannot be opened or breaks off must reach that same flag, so a caller
// waiting for the end is not left hanging. The holder of the current video is static and shared by
// the tests, so it is emptied after each one.
class WebmHandlerTest : public ::testing::Test {
protected:
    void TearDown() override {
        GlobalVideo::webm.reset();
        GlobalVideo::video.reset();
        GlobalVideo::isWebm = false;
        engine::setLogSink(nullptr);
    }
};

} // namespace

TEST_F(WebmHandlerTest, SourceKeepsTheOldPathForAnEmptyOne) {
    WebmHandler handler;
    handler.source("a.webm");
    // An empty path is ignored and does not clear the one already set.
    handler.source("");
    EXPECT_EQ(handler.vidPath, "a.webm");
}

TEST_F(WebmHandlerTest, PlayerEventsSetTheFlags) {
    PlayerClock clock;
    WebmHandler handler;
    handler.source(kDemoWebm);
    handler.makePlayer();
    ASSERT_TRUE(handler.initialized);
    ASSERT_TRUE(handler.webm);
    EXPECT_FALSE(handler.webm->visible);
    EXPECT_FALSE(handler.webm->soundEnabled);

    handler.resume();
    EXPECT_TRUE(handler.played);
    EXPECT_TRUE(handler.restarted);
    EXPECT_FALSE(handler.paused);
    EXPECT_FALSE(handler.ended);
    EXPECT_FALSE(handler.stopped);

    handler.pause();
    EXPECT_TRUE(handler.paused);
    handler.resume();
    // The clip runs to its end on the clock; its end is the handler's too.
    for (int i = 0; i < 400 && !handler.ended; ++i) {
        // At most 400 turns of 16 ms, or 6.4 seconds on the clock. The limit stops the loop if the
        // end never comes.
        clock.advance(16);
        handler.updatePlayer();
    }
    EXPECT_TRUE(handler.ended);
    EXPECT_FALSE(handler.playing);
    // The count covers the whole clip, so the pause and resume above must neither drop a frame nor
    // draw one twice.
    EXPECT_EQ(handler.webm->renderedCount, 72);
}

TEST_F(WebmHandlerTest, MissingFileIsReportedAndCountsAsEnded) {
    std::vector<std::string> logged;
    engine::setLogSink([&](engine::LogLevel, std::string_view text) { logged.emplace_back(text); });
    WebmHandler handler;
    handler.source("/nonexistent/videos/clip.webm");
    handler.makePlayer();
    EXPECT_FALSE(handler.initialized);
    EXPECT_FALSE(handler.webm);
    // No player was made, yet the clip counts as over.
    EXPECT_TRUE(handler.ended);
    ASSERT_FALSE(logged.empty());
    EXPECT_NE(logged.front().find("/nonexistent/videos/clip.webm"), std::string::npos);
    // Every call stays harmless without a player.
    handler.pause();
    handler.resume();
    handler.show();
    handler.restart();
    EXPECT_FALSE(handler.bitmapData());
}

TEST_F(WebmHandlerTest, DamagedFileCountsAsEnded) {
    WebmHandler handler;
    handler.source(ZESTREL_TEST_DATA_DIR "/webms/truncated.webm");
    handler.makePlayer();
    handler.resume();
    PlayerClock clock;
    // 100 turns of 50 ms give the clip 5 seconds to reach its end.
    for (int i = 0; i < 100 && !handler.ended; ++i) {
        clock.advance(50);
        handler.updatePlayer();
    }
    EXPECT_TRUE(handler.ended);
}

TEST_F(WebmHandlerTest, HolderGivesTheWebmSlotOnceSet) {
    EXPECT_EQ(GlobalVideo::get(), nullptr);
    auto handler = std::make_shared<WebmHandler>();
    GlobalVideo::setWebm(handler);
    // Setting the WebM slot also sets isWebm, and get() then returns that slot. The other one
    // stays empty.
    EXPECT_EQ(GlobalVideo::get(), handler);
    EXPECT_EQ(GlobalVideo::getWebm(), handler);
    EXPECT_EQ(GlobalVideo::getVid(), nullptr);
    EXPECT_TRUE(GlobalVideo::isWebm);
}
