// The WebM player over real VP8 clips: stream information, frames decoded on the player's clock,
// the end of the stream, damaged input, and the pause/resume counters.
#include "engine/gfx/bitmap_data.hpp"
#include "engine/util/log.hpp"
#include "game/video/webm/WebmEvent.hpp"
#include "video_fixture.hpp"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

using namespace video_test;

namespace {

// Five frames, due at 0, 100, 200, 300 and 400 ms, so few that the tests below can count them by
// hand.
const std::string kTinyWebm = ZESTREL_TEST_DATA_DIR "/webms/tiny_32x24_10fps.webm";
// Odd both ways: a 17x9 picture has chroma planes of 9x5, rounded up.
const std::string kOddWebm = ZESTREL_TEST_DATA_DIR "/webms/odd_17x9_30fps.webm";

// Records event types in the order they arrive. The listeners hold a pointer to this object, so it
// has to stay at one address for as long as the player may dispatch.
struct EventLog {
    std::vector<std::string> types;
    void listen(webm::WebmPlayer& player) {
        for (const char* type :
             {webm::WebmEvent::PLAY, webm::WebmEvent::RESTART, webm::WebmEvent::COMPLETE,
              webm::WebmEvent::STOP, webm::WebmEvent::ERROR}) {
            player.addEventListener(type, [this](engine::Event& e) { types.push_back(e.type()); });
        }
    }
    // Sees just the five types passed to addEventListener; for any other type the answer is 0
    // whether or not it was dispatched.
    int count(const std::string& type) const {
        return int(std::count(types.begin(), types.end(), type));
    }
};

// A failed open is reported with EXPECT, since ASSERT cannot be used in a function that returns a
// value. The caller gets the player either way.
std::shared_ptr<webm::WebmPlayer> openFile(const std::string& path, bool sound = false) {
    auto player = std::make_shared<webm::WebmPlayer>();
    EXPECT_TRUE(player->openStream(std::make_shared<webm::WebmIoFile>(path), sound));
    return player;
}

} // namespace

// The frame rate needs its wide margin because of the whole milliseconds: 30 fps becomes 1000/33 =
// 30.3, and 24 fps becomes 1000/41 = 24.39 or 1000/42 = 23.81, all within 0.4.
TEST(WebmPlayerTest, StreamInformationSizesTheBitmap) {
    struct Case {
        std::string path;
        int width, height;
        double fps, duration;
    } cases[] = {
        {kDemoWebm, 320, 180, 24, 3.0},
        {kTinyWebm, 32, 24, 10, 0.5},
        {kOddWebm, 17, 9, 30, 0.1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.path);
        auto player = openFile(c.path);
        // ASSERT, because the next lines dereference the bitmap.
        ASSERT_TRUE(player->bitmapData());
        EXPECT_EQ(player->bitmapData()->width(), c.width);
        EXPECT_EQ(player->bitmapData()->height(), c.height);
        // Frame times in whole milliseconds: 30 fps reads as one frame every 33 ms.
        EXPECT_NEAR(player->frameRate, c.fps, 0.4);
        EXPECT_NEAR(player->duration, c.duration, 0.002);
        EXPECT_FALSE(player->playing);
        EXPECT_FALSE(player->outputSound.has_value());
        EXPECT_TRUE(player->smoothing);
    }
}

TEST(WebmPlayerTest, FramesFollowTheClockAndTheEndCompletes) {
    PlayerClock clock;
    auto player = openFile(kTinyWebm);
    EventLog log;
    log.listen(*player);

    // Paused, nothing is decoded however long it waits.
    clock.advance(1000);
    player->update();
    EXPECT_EQ(player->renderedCount, 0);

    // Playback time counts from here, not from the opening: the 1000 ms spent paused make no
    // further frame due, and the update below decodes just the frame at 0.
    player->changePlaying(true);
    player->update();
    EXPECT_EQ(player->renderedCount, 1);
    EXPECT_DOUBLE_EQ(player->lastDecodedVideoFrame, 0);
    // The first frame has the yellow band at the left edge over blue.
    const uint32_t left = player->bitmapData()->getPixel32(2, 12);
    const uint32_t right = player->bitmapData()->getPixel32(28, 12);
    // Pixels are ARGB, so the shift by 16 picks red and the low byte is blue. Yellow is high in
    // red and blue is low in it; the limits are loose because VP8 is lossy.
    EXPECT_GT((left >> 16) & 0xFF, 180u);
    EXPECT_GT((right & 0xFF), 150u);
    EXPECT_LT((right >> 16) & 0xFF, 80u);

    // 10 fps: a frame every 100 ms, none in between.
    clock.advance(50);
    player->update();
    EXPECT_EQ(player->renderedCount, 1);
    clock.advance(60);
    player->update();
    // The clock stands at 50 + 60 = 110 ms, past the frame due at 100. The position checked next
    // is that frame's own time, 0.1 s, not the clock's 0.11.
    EXPECT_EQ(player->renderedCount, 2);
    EXPECT_NEAR(player->lastDecodedVideoFrame, 0.1, 1e-6);
    // The band has moved right.
    EXPECT_LT((player->bitmapData()->getPixel32(2, 12) >> 16) & 0xFF, 80u);

    // A long stall catches up on every frame that was due.
    clock.advance(300);
    player->update();
    // At 410 ms the frames of 200, 300 and 400 ms are all due, so a single update takes the count
    // from 2 to 5.
    EXPECT_EQ(player->renderedCount, 5);
    EXPECT_EQ(log.count("complete"), 0);

    // 510 ms is beyond the 0.5 s clip and no frame is left to decode.
    clock.advance(100);
    player->update();
    EXPECT_TRUE(player->finished());
    EXPECT_FALSE(player->playing);
    EXPECT_EQ(log.count("complete"), 1);
    // Updating a finished player must not announce the end a second time.
    player->update();
    EXPECT_EQ(log.count("complete"), 1);
    EXPECT_EQ(log.count("error"), 0);
}

TEST(WebmPlayerTest, DemoClipPlaysEveryFrameInThreeSeconds) {
    PlayerClock clock;
    auto player = openFile(kDemoWebm);
    EventLog log;
    log.listen(*player);
    player->changePlaying(true);
    // Steps of 16 ms are shorter than a frame at 24 fps, so no update has to catch up. The limit
    // gives the clip about 100 ms of grace and keeps the loop finite if the end never comes.
    for (int ms = 0; ms <= 3100 && !player->finished(); ms += 16) {
        player->update();
        clock.advance(16);
    }
    // 24 frames a second for 3 seconds.
    EXPECT_EQ(player->renderedCount, 72);
    EXPECT_EQ(log.count("complete"), 1);
    // The clock takes one more step after the update that finishes, so the earliest finish this
    // accepts is the update at 2992 ms, which leaves the clock at 3008.
    EXPECT_GE(clock.ms() - 1000, 3000);
}

TEST(WebmPlayerTest, PauseAndResumeKeepTheCountersAndTheClock) {
    PlayerClock clock;
    auto player = openFile(kTinyWebm);
    EventLog log;
    log.listen(*player);
    player->changePlaying(true);
    player->update();
    clock.advance(110);
    player->update();
    ASSERT_EQ(player->renderedCount, 2);

    // Pausing moves the counters into renderedCount2 and lastDecodedVideoFrame2 and clears the
    // live ones; resuming brings them back.
    player->changePlaying(false);
    EXPECT_EQ(player->renderedCount, 0);
    EXPECT_EQ(player->lastDecodedVideoFrame, 0);
    // Time passing while paused decodes nothing.
    clock.advance(5000);
    player->update();
    EXPECT_EQ(player->renderedCount, 0);

    player->changePlaying(true);
    EXPECT_EQ(player->renderedCount, 2);
    EXPECT_NEAR(player->lastDecodedVideoFrame, 0.1, 1e-6);
    // Resuming starts the elapsed time afresh, so neither the 110 ms played before nor the 5000 ms
    // paused show up in it.
    EXPECT_DOUBLE_EQ(player->getElapsedTime(), 0);
    clock.advance(1000);
    EXPECT_DOUBLE_EQ(player->getElapsedTime(), 1);
    EXPECT_DOUBLE_EQ(player->elapsedTimeDiff(), 1);

    // A second pause saves the cleared counters.
    player->changePlaying(false);
    player->changePlaying(false);
    // The first of the two pauses stored 2 and 0.1; the second stored the zeros left behind by the
    // first, so the place in the clip is gone.
    EXPECT_EQ(player->renderedCount2, 0);
    EXPECT_EQ(player->lastDecodedVideoFrame2, 0);

    // Each changePlaying(true) gives "restart" then "play", each changePlaying(false) a lone
    // "restart". The calls true, false, true, false, false make these seven, with no "stop" among
    // them.
    EXPECT_EQ(log.types, (std::vector<std::string>{"restart", "play", "restart", "restart", "play",
                                                   "restart", "restart"}));
}

TEST(WebmPlayerTest, ShortStreamInformationCountsAsZero) {
    // The decoder hook is a static shared by every player, so it is kept here and put back below.
    auto saved = webm::WebmPlayer::hx_webm_decoder_get_info;
    // Width and height alone; the frame rate and duration that would follow are absent.
    webm::WebmPlayer::hx_webm_decoder_get_info = [](const auto&) {
        return std::vector<double>{64, 48};
    };
    auto player = std::make_shared<webm::WebmPlayer>();
    const bool opened = player->openStream(std::make_shared<webm::WebmIoFile>(kTinyWebm), true);
    // Put back before the first ASSERT, which would leave the function on failure and pass the
    // fake hook on to later tests.
    webm::WebmPlayer::hx_webm_decoder_get_info = saved;
    ASSERT_TRUE(opened);
    // 64 comes from the hook; the file itself is 32 wide.
    EXPECT_EQ(player->bitmapData()->width(), 64);
    EXPECT_EQ(player->frameRate, 0);
    EXPECT_EQ(player->duration, 0);
    // Sound enabled prepares the sound buffer.
    EXPECT_TRUE(player->outputSound.has_value());
}

TEST(WebmPlayerTest, ADurationBeyondADoubleCountsAsZeroAndTheClipStillEnds) {
    std::vector<uint8_t> bytes = readBytes(kTinyWebm);
    // The duration element: its id, an eight-byte size of 8, then the value.
    const size_t duration = find(bytes, {0x44, 0x89, 0x01, 0, 0, 0, 0, 0, 0, 0x08});
    ASSERT_NE(duration, std::string::npos);
    // The largest double, in ticks of a millisecond: seconds overflow to infinity.
    const uint8_t largest[] = {0x7F, 0xEF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF};
    // Adding 10 skips the two bytes of id and eight of size matched above. The value is
    // overwritten in place, so the file's length and the other elements stay as they were.
    std::copy(std::begin(largest), std::end(largest),
              bytes.begin() + std::ptrdiff_t(duration + 10));

    PlayerClock clock;
    auto player = std::make_shared<webm::WebmPlayer>();
    EventLog log;
    log.listen(*player);
    ASSERT_TRUE(player->openStream(std::make_shared<MemoryIo>(bytes), false));
    EXPECT_EQ(player->duration, 0);
    player->changePlaying(true);
    // At most 2000 ms, four times the clip's real length. The reported duration is 0, so reaching
    // the end cannot depend on a positive one.
    for (int i = 0; i < 20 && !player->finished(); ++i) {
        clock.advance(100);
        player->update();
    }
    EXPECT_EQ(log.count("complete"), 1);
}

TEST(WebmPlayerTest, DamagedStreamsReportAnErrorAndNeverThrow) {
    std::vector<std::string> logged;
    engine::setLogSink([&](engine::LogLevel, std::string_view text) { logged.emplace_back(text); });
    const std::vector<uint8_t> good = readBytes(kTinyWebm);
    ASSERT_FALSE(good.empty());
    const size_t cluster = find(good, {0x1F, 0x43, 0xB6, 0x75});
    ASSERT_NE(cluster, std::string::npos);

    struct Case {
        const char* name;
        std::vector<uint8_t> bytes;
        // False means opening must fail. True is weaker: the open may succeed or fail, and the
        // checks differ for each.
        bool opens;
    };
    std::vector<uint8_t> garbledFrames = good;
    // The first 24 bytes from the cluster's id on stay intact. XOR with a nonzero value is certain
    // to change each byte it touches.
    for (size_t i = cluster + 24; i < garbledFrames.size(); i += 3) {
        garbledFrames[i] ^= 0x5A;
    }
    std::vector<uint8_t> otherCodec = good;
    const size_t codecId = find(otherCodec, {'V', '_', 'V', 'P', '8'});
    ASSERT_NE(codecId, std::string::npos);
    // Turns "V_VP8" into "V_XP8": the codec is no longer recognised, while the length, and with it
    // the sizes around it, still fits.
    otherCodec[codecId + 2] = 'X';
    const Case cases[] = {
        {"empty", {}, false},
        {"not webm", std::vector<uint8_t>(200, 0x42), false},
        {"headers only", {good.begin(), good.begin() + std::ptrdiff_t(cluster)}, true},
        {"cut inside the first cluster",
         {good.begin(), good.begin() + std::ptrdiff_t(cluster + 30)},
         true},
        {"garbled frames", garbledFrames, true},
        {"no VP8 or VP9 track", otherCodec, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        PlayerClock clock;
        auto player = std::make_shared<webm::WebmPlayer>();
        EventLog log;
        // Attached before opening, since a failed open dispatches its error during openStream.
        log.listen(*player);
        // Leaves only this case's messages, so that front() below is the first one it caused.
        logged.clear();
        const bool opened = player->openStream(std::make_shared<MemoryIo>(c.bytes), false);
        if (!c.opens) {
            EXPECT_FALSE(opened);
            EXPECT_TRUE(player->failed());
            EXPECT_EQ(log.count("error"), 1);
            ASSERT_FALSE(logged.empty());
            EXPECT_NE(logged.front().find("WebM video"), std::string::npos);
            continue;
        }
        // Headers that read may still hide damage further on: it ends the stream, one way or the
        // other, within the clip's length.
        if (!opened) {
            EXPECT_EQ(log.count("error"), 1);
            continue;
        }
        player->changePlaying(true);
        for (int i = 0; i < 20 && !player->finished() && !player->failed(); ++i) {
            clock.advance(100);
            player->update();
        }
        EXPECT_TRUE(player->finished() || player->failed());
        // Exactly one ending: the sum rules out an error followed by completion as well as a
        // repeated event.
        EXPECT_EQ(log.count("error") + log.count("complete"), 1);
    }
    engine::setLogSink(nullptr);
}

TEST(WebmPlayerTest, FileSourceSeeksFromEachOrigin) {
    webm::WebmIoFile file(kTinyWebm);
    const double size = double(readBytes(kTinyWebm).size());
    // The result is a status, 0 for success, and not the new position, which tell gives.
    EXPECT_EQ(file.seek(10, 0), 0);
    EXPECT_EQ(file.tell(), 10);
    // The fraction is dropped: from 10, a step of 5.9 lands on 15.
    file.seek(5.9, 1);
    EXPECT_EQ(file.tell(), 15);
    file.seek(-4, 2);
    EXPECT_EQ(file.tell(), size - 4);
    // Unknown origins count from the current position.
    file.seek(-6, 7);
    // Counted from size - 4, where the seek before ended: 6 further back is size - 10.
    EXPECT_EQ(file.tell(), size - 10);
    // Reading moves the position on to size - 6, which leaves 6 bytes for the next read.
    EXPECT_EQ(file.read(4).size(), 4u);
    // At the end a read comes back short.
    EXPECT_EQ(file.read(100).size(), 6u);
    EXPECT_THROW(webm::WebmIoFile("/nonexistent/clip.webm"), std::exception);
}
