// The video bitmap driven the way libVLC's threads drive it: the format set-up and the two frame
// buffers, the events left in the record and the order they become callbacks, frame pacing, the
// volume rule, and a frame copy that fails.
#include "engine/app/app.hpp"
#include "engine/gfx/bitmap_data.hpp"
#include "engine/util/log.hpp"
#include "game/video/vlc/VlcBitmap.hpp"
#include "game/video/vlc/VlcPlaybackRecord.hpp"

#include <gtest/gtest.h>

#include <cstring>
#include <memory>
#include <string>
#include <vector>

namespace {

// A bitmap with a record of its own, as being put on the stage gives it, and a clock the test
// moves.
class VlcBitmapTest : public ::testing::Test {
protected:
    // Puts a hand-moved clock and an empty record in place, so the callbacks can be called
    // directly from the test's own thread and no player has to run.
    void SetUp() override {
        vlc::VlcBitmap::timer = [this] { return ms; };
        bitmap = std::make_shared<vlc::VlcBitmap>();
        bitmap->libvlc = std::make_unique<vlc::VlcPlaybackRecord>(std::vector<std::string>{});
    }
    void TearDown() override {
        // The bitmap goes while the test's clock is still valid. The clock reads a member of this
        // fixture, so it is replaced before the fixture itself is gone.
        bitmap.reset();
        vlc::VlcBitmap::timer = [] { return engine::App::getTimer(); };
        engine::setLogSink(nullptr);
    }

    // The format libVLC proposes, then the first playing event handled.
    void startPlaying(unsigned w, unsigned h) {
        char chroma[5] = "I420";
        unsigned pitches[3] = {};
        unsigned lines[3] = {};
        void* opaque = bitmap->libvlc.get();
        // The callback takes the size and the proposed format by pointer and rewrites them. It
        // asks for RV32, four bytes a pixel, so a width of 16 gives a pitch of 64 bytes.
        ASSERT_EQ(vlc::formatCallback(&opaque, chroma, &w, &h, pitches, lines), 1u);
        EXPECT_EQ(std::string(chroma, 4), "RV32");
        EXPECT_EQ(pitches[0], w * 4);
        EXPECT_EQ(lines[0], h);
        // The event is only noted in the record. The bitmap is set up when checkFlags reads that
        // note, so both calls are needed.
        fire(libvlc_MediaPlayerPlaying);
        bitmap->checkFlags();
    }
    // One frame written by the decoder thread: every pixel B, G, R, 0.
    void writeFrame(uint8_t b, uint8_t g, uint8_t r) {
        void* planes[3] = {};
        // Locking names the buffer to write into and unlocking marks the frame as ready, so the
        // pixels must be written between the two.
        vlc::lockCallback(bitmap->libvlc.get(), planes);
        auto* px = static_cast<uint8_t*>(planes[0]);
        const auto& rec = *bitmap->libvlc;
        for (unsigned i = 0; i < rec.bufferWidth * rec.bufferHeight; ++i) {
            px[i * 4] = b;
            px[i * 4 + 1] = g;
            px[i * 4 + 2] = r;
            px[i * 4 + 3] = 0;
        }
        vlc::unlockCallback(bitmap->libvlc.get(), nullptr, planes);
    }
    // Serves only events without a payload, as the rest of the structure stays zero.
    void fire(libvlc_event_type_t type) {
        libvlc_event_t event{};
        event.type = type;
        vlc::eventCallback(&event, bitmap->libvlc.get());
    }

    int ms = 1000;
    std::shared_ptr<vlc::VlcBitmap> bitmap;
};

} // namespace

TEST_F(VlcBitmapTest, DecoderGetsTheBuffersInTurn) {
    startPlaying(8, 4);
    auto& rec = *bitmap->libvlc;
    void* planes[3] = {};
    vlc::lockCallback(&rec, planes);
    // The lock flips the toggle before it picks a buffer. The first frame therefore goes to buffer
    // 1 and the second to buffer 0.
    EXPECT_EQ(planes[0], rec.frameBuffers[1]);
    EXPECT_EQ(rec.toggle, 1);
    vlc::unlockCallback(&rec, nullptr, planes);
    vlc::lockCallback(&rec, planes);
    EXPECT_EQ(planes[0], rec.frameBuffers[0]);
    EXPECT_EQ(rec.toggle, 0);
    vlc::unlockCallback(&rec, nullptr, planes);

    // A format larger than any picture is refused rather than allocated.
    unsigned w = 100000, h = 100000, pitches[3], lines[3];
    char chroma[5] = "I420";
    void* opaque = &rec;
    // At four bytes a pixel this would take 40,000,000,000 bytes, more than a 32-bit size can
    // hold. Returning 0 tells libVLC that the set-up failed.
    EXPECT_EQ(vlc::formatCallback(&opaque, chroma, &w, &h, pitches, lines), 0u);
}

TEST_F(VlcBitmapTest, FirstPlayingEventSizesTheBitmapAndAppliesTheVolume) {
    int ready = 0;
    bitmap->onVideoReady = [&] { ++ready; };
    // Set before there is a video, the volume has to be kept until the first playing event.
    bitmap->set_volume(0.5);
    EXPECT_EQ(bitmap->volume(), 0.5);
    EXPECT_FALSE(bitmap->initComplete);
    EXPECT_EQ(bitmap->width(), 0);

    startPlaying(16, 8);
    EXPECT_TRUE(bitmap->initComplete);
    EXPECT_TRUE(bitmap->isPlaying);
    EXPECT_EQ(ready, 1);
    EXPECT_EQ(bitmap->videoWidth, 16);
    EXPECT_EQ(bitmap->videoHeight, 8);
    // 16 * 8 pixels of four bytes make 512.
    EXPECT_EQ(bitmap->frameSize, 16 * 8 * 4);
    ASSERT_TRUE(bitmap->bitmapData());
    EXPECT_EQ(bitmap->bitmapData()->width(), 16);
    EXPECT_EQ(bitmap->width(), 16);

    // A later playing event changes nothing.
    bitmap->isPlaying = false;
    fire(libvlc_MediaPlayerPlaying);
    // Initialisation happens once, so the flag cleared above stays cleared and onVideoReady is not
    // called again.
    bitmap->checkFlags();
    EXPECT_FALSE(bitmap->isPlaying);
    EXPECT_EQ(ready, 1);
}

TEST_F(VlcBitmapTest, EventsBecomeCallbacksInTheirOrderOnce) {
    startPlaying(4, 4);
    std::vector<std::string> calls;
    bitmap->onPause = [&] { calls.push_back("pause"); };
    bitmap->onStop = [&] { calls.push_back("stop"); };
    bitmap->onComplete = [&] { calls.push_back("complete"); };
    bitmap->onProgress = [&] { calls.push_back("progress"); };
    bitmap->onError = [&] { calls.push_back("error"); };
    bitmap->onSeek = [&] { calls.push_back("seek"); };
    // These are fired in a different order from the one expected below. The record keeps a slot
    // for each kind of event and no queue, so the order of the callbacks is set by checkFlags and
    // not by arrival.
    for (auto type :
         {libvlc_MediaPlayerSeekableChanged, libvlc_MediaPlayerEncounteredError,
          libvlc_MediaPlayerEndReached, libvlc_MediaPlayerStopped, libvlc_MediaPlayerPaused}) {
        fire(type);
    }
    // Built by hand because the new time travels in the event's union, which fire() leaves at
    // zero.
    libvlc_event_t time{};
    time.type = libvlc_MediaPlayerTimeChanged;
    time.u.media_player_time_changed.new_time = 1234;
    vlc::eventCallback(&time, bitmap->libvlc.get());

    bitmap->checkFlags();
    EXPECT_EQ(calls,
              (std::vector<std::string>{"pause", "stop", "complete", "progress", "error", "seek"}));
    EXPECT_EQ(bitmap->time, 1234);
    EXPECT_FALSE(bitmap->isPlaying);
    // A handled slot is marked as such, which is why the second checkFlags finds nothing to call.
    EXPECT_EQ(bitmap->libvlc->paused.load(), vlc::kSlotHandled);
    calls.clear();
    bitmap->checkFlags();
    EXPECT_TRUE(calls.empty());

    // After dispose, events stay in the record unhandled.
    bitmap->dispose();
    EXPECT_TRUE(bitmap->isDisposed);
}

TEST_F(VlcBitmapTest, FramesAreCopiedAtMostOnceEvery29Ms) {
    startPlaying(4, 2);
    writeFrame(0x10, 0x20, 0x30);
    bitmap->render();
    EXPECT_EQ(bitmap->framesCopied(), 1);
    // The bytes go in as blue, green, red, so 0x10, 0x20, 0x30 read back as 0x302010. The mask
    // drops the alpha byte.
    EXPECT_EQ(bitmap->bitmapData()->getPixel32(1, 1) & 0xFFFFFF, 0x302010u);

    writeFrame(0x40, 0x50, 0x60);
    // The first copy was made at 1000. At 1020 the next one is too early and the frame waits in
    // its buffer. Nine more milliseconds make exactly 29, which is already enough.
    ms += 20;
    bitmap->render();
    EXPECT_EQ(bitmap->framesCopied(), 1);
    ms += 9;
    bitmap->render();
    EXPECT_EQ(bitmap->framesCopied(), 2);
    EXPECT_EQ(bitmap->bitmapData()->getPixel32(3, 0) & 0xFFFFFF, 0x605040u);
    EXPECT_EQ(bitmap->bufferMem.size(), size_t(4 * 2 * 4));

    // No new frame written: nothing to copy.
    ms += 40;
    bitmap->render();
    EXPECT_EQ(bitmap->framesCopied(), 2);
}

TEST_F(VlcBitmapTest, FailedFrameCopyIsReportedOnceAndRaisesTheError) {
    std::vector<std::string> logged;
    engine::setLogSink([&](engine::LogLevel, std::string_view text) { logged.emplace_back(text); });
    int errors = 0;
    bitmap->onError = [&] { ++errors; };
    startPlaying(4, 2);
    writeFrame(1, 2, 3);
    // Disposing the target's pixels makes the next copy fail.
    bitmap->bitmapData()->dispose();
    bitmap->render();
    EXPECT_EQ(errors, 1);
    EXPECT_FALSE(bitmap->isPlaying);
    for (int i = 0; i < 3; ++i) {
        writeFrame(1, 2, 3);
        // Steps of 30 ms get past the 29 ms pacing, so the missing reports cannot be put down to a
        // copy that was merely too early.
        ms += 30;
        bitmap->render();
    }
    EXPECT_EQ(errors, 1);
    ASSERT_EQ(logged.size(), 1u);
    EXPECT_NE(logged.front().find("render broke xd"), std::string::npos);
}

TEST(VlcVolumeTest, VolumeIsCappedAt100) {
    vlc::VlcPlaybackRecord record({});
    // The function returns the volume it settled on: 80 passes unchanged, while 110 and 200 both
    // come back as 100.
    const std::pair<float, float> cases[] = {{0, 0}, {50, 50}, {80, 80}, {110, 100}, {200, 100}};
    for (const auto& [in, out] : cases) {
        EXPECT_EQ(vlc::setVolume(record, in), out) << in;
    }
}
