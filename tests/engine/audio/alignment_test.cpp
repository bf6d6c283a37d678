/*
 * Checks that two streamed tracks, standing for a song's instrumental and vocals, are mixed at the
 * same sample however calls and device blocks interleave. The device advances only when told to,
 * so a test can place a block between two calls. Both tracks decode the same audio, so the mix
 * must equal the reference decode doubled, starting at a frame the test works out itself. time()
 * stays fixed between sound updates while the device moves on, and the tests rely on that gap.
 */
#include "audio_fixture.hpp"
#include "ogg_encode.hpp"

#include "engine/audio/vorbis_reader.hpp"

#include <random>

using namespace audio_test;
namespace G = engine::G;
using engine::SoundData;

namespace {

class AlignmentTest : public NullDeviceTest {
protected:
    static void SetUpTestSuite() {
        // Three minutes, streamed: what a song's instrumental and vocals are.
        auto samples = toneSamples(180.0, kRate, 1);
        // Encoded once for the whole suite and owned by this pointer until TearDownTestSuite()
        // deletes it.
        song = new std::vector<uint8_t>(encodeOgg(samples, 1, kRate, -0.1f));
    }
    static void TearDownTestSuite() {
        delete song;
        song = nullptr;
    }

    // Each call copies the bytes into a new SoundData, so two tracks share neither data nor
    // decoder position.
    std::shared_ptr<engine::Sound> track() {
        auto data =
            SoundData::fromBytes(std::make_shared<const std::vector<uint8_t>>(*song), "song.ogg");
        EXPECT_TRUE(data->streamed());
        return loadedSound(data);
    }

    // Decoded frames [first, first + count) of the song.
    std::vector<float> reference(int64_t first, int64_t count) {
        engine::VorbisReader reader;
        EXPECT_TRUE(reader.open(*song));
        EXPECT_TRUE(reader.seek(first));
        std::vector<float> out(static_cast<size_t>(count) * 2);
        // read() returns frames, and each frame is two floats here although the song is mono. A
        // read that reaches the end gives a shorter result, which expectInStep() then reports as a
        // size mismatch.
        out.resize(static_cast<size_t>(reader.read(out.data(), count)) * 2);
        return out;
    }

    // Two copies of one track playing in step sum to exactly twice the track.
    void expectInStep(const std::vector<float>& out, int64_t firstFrame) {
        auto ref = reference(firstFrame, int64_t(out.size() / 2));
        ASSERT_EQ(ref.size(), out.size());
        size_t mismatches = 0;
        for (size_t i = 0; i < out.size(); ++i) {
            // Exact comparison works because adding a float to itself and multiplying it by 2 give
            // the same value. Counting first gives one failure line instead of thousands.
            mismatches += out[i] != ref[i] * 2 ? 1 : 0;
        }
        EXPECT_EQ(mismatches, 0u) << "at frame " << firstFrame;
    }

    static std::vector<uint8_t>* song;
};

std::vector<uint8_t>* AlignmentTest::song = nullptr;

TEST_F(AlignmentTest, TracksStartedInOneFrameStayInStepForTheWholeSong) {
    auto inst = track();
    auto vocals = track();
    int completions = 0;
    inst->onComplete = [&] { ++completions; };
    G::sound().update(0);
    inst->play();
    // The device runs between the two calls, as SDL's thread may.
    device->advance(300);
    vocals->play();

    std::mt19937 random(11);
    // Uneven block sizes keep updates from falling on a regular grid; the fixed seed makes the run
    // repeatable.
    std::uniform_int_distribution<int> frameSize(500, 1100);
    // Both tracks are expected at frame 300 in the first check, so vocals that began at their own
    // frame 0 would fail.
    int64_t mixed = 300;
    int64_t nextCheck = 0;
    double lastTime = -1;
    while (inst->playing()) {
        int64_t n = frameSize(random);
        std::vector<float> out;
        bool check = mixed >= nextCheck;
        device->advance(n, check ? &out : nullptr);
        if (check) {
            expectInStep(out, mixed);
            nextCheck += kRate * 10;
        }
        mixed += n;
        G::sound().update(double(n) / kRate);
        // The update may have just ended the tracks, and their times are compared only while they
        // play.
        if (!inst->playing()) {
            break;
        }
        ASSERT_EQ(inst->time(), vocals->time()) << "after " << mixed << " frames";
        ASSERT_GE(inst->time(), lastTime);
        lastTime = inst->time();
    }
    EXPECT_EQ(completions, 1);
    EXPECT_FALSE(vocals->playing());
    // The loop stops after the block that reaches the end, so the overshoot is at most about one
    // block of 1100 frames.
    EXPECT_NEAR(double(mixed), 180.0 * kRate, 1100);
    EXPECT_GT(lastTime, 179000);
}

TEST_F(AlignmentTest, ResyncingOneTrackToTheOtherLinesThemUpToTheSample) {
    auto inst = track();
    auto vocals = track();
    G::sound().update(0);
    inst->play();
    frame(kRate);
    vocals->play(); // a second late
    frame(kRate);
    EXPECT_NEAR(inst->time() - vocals->time(), 1000, 1e-9);

    // The vocals are re-aligned while the instrumental plays on, and the device mixes a block
    // in the middle of the calls.
    device->advance(512);
    vocals->pause();
    // The instrumental is already playing, so this call must not restart it.
    inst->play();
    device->advance(256);
    // time() still reads 2000 ms from the last update although the device is 768 frames further
    // on. The vocals must land on the instrumental's real position, frame 96000 + 768 = 96768, and
    // not on frame 96000.
    vocals->setTime(inst->time());
    vocals->play();
    std::vector<float> out;
    device->advance(4800, &out);
    expectInStep(out, 2 * kRate + 512 + 256);
    G::sound().update(0);
    EXPECT_EQ(inst->time(), vocals->time());
}

TEST_F(AlignmentTest, StartingBothAndSettingTheirTimeInOneFrameStartsThemThere) {
    auto inst = track();
    auto vocals = track();
    G::sound().update(0);
    inst->play();
    device->advance(256);
    vocals->play();
    inst->setTime(5000);
    device->advance(256);
    vocals->setTime(5000);
    EXPECT_EQ(inst->time(), 5000);
    EXPECT_EQ(vocals->time(), 5000);
    std::vector<float> out;
    device->advance(4800, &out);
    // The jump counts from the moment both started, as the listener heard it.
    expectInStep(out, 5 * kRate + 512);
    EXPECT_EQ(inst->time(), 5000) << "stable until the next sound update";
    G::sound().update(0);
    EXPECT_EQ(inst->time(), vocals->time());
    // The 512 frames before the check block and its 4800 frames make 5312, or about 110.67 ms at
    // 48 frames per millisecond.
    EXPECT_NEAR(inst->time(), 5000 + (512 + 4800) / 48.0, 1e-9);
}

TEST_F(AlignmentTest, PauseAndResumeAcrossFramesKeepTheTracksInStep) {
    auto inst = track();
    auto vocals = track();
    G::sound().update(0);
    inst->play();
    vocals->play();
    frame(kRate / 2);
    // A pause menu: both paused in one frame, resumed frames later.
    device->advance(100);
    inst->pause();
    vocals->pause();
    frame(kRate);
    EXPECT_EQ(inst->time(), vocals->time());
    double pausedAt = inst->time();
    inst->play();
    vocals->setTime(inst->time());
    vocals->play();
    std::vector<float> out;
    frame(4800, &out);
    // The expected frame comes from the time reported after the pause, so this check does not
    // assume how the 100 frames mixed just before it were counted.
    expectInStep(out, std::llround(pausedAt * 48));
    EXPECT_NEAR(inst->time(), pausedAt + 100, 1e-9);
}

} // namespace
