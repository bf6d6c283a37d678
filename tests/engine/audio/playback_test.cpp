/*
 * Checks to the frame where a sound stands while it is played, sought, paused, looped, repitched
 * and destroyed. Many tests play a ramp whose samples encode their own frame number, so
 * `rampFrame` on one output sample tells which source frame was heard. The usual order is to load,
 * update once with no time, play, mix a known number of frames and then compare time and samples.
 * The output is interleaved stereo, so output frame n begins at index 2n.
 */
#include "audio_fixture.hpp"

#include <cmath>

using namespace audio_test;
namespace G = engine::G;
using engine::SoundData;

namespace {

using PlaybackTest = NullDeviceTest;

TEST_F(PlaybackTest, TimeFollowsTheFramesMixedAtAnySourceRate) {
    struct Case {
        int sourceRate;
        int64_t frames;
    };
    // The expected time depends on the mixed frames alone: 4410 of them are 91.875 ms even for a
    // 44100 Hz source. The longest run is 2 s of a 3 s sound, so each is still playing afterwards.
    const Case cases[] = {{48000, 1},     {48000, 480},   {48000, 47999}, {44100, 4410},
                          {44100, 96000}, {22050, 12345}, {96000, 30000}};
    for (const auto& c : cases) {
        auto sound = loadedSound(rampSound(c.sourceRate * 3, c.sourceRate));
        G::sound().update(0);
        sound->play();
        frame(c.frames);
        EXPECT_NEAR(sound->time(), double(c.frames) * 1000.0 / kRate, 1e-6)
            << c.sourceRate << " Hz after " << c.frames << " frames";
        EXPECT_TRUE(sound->playing());
        // Otherwise this sound would go on playing beneath the next case.
        sound->destroy();
    }
}

TEST_F(PlaybackTest, PitchOnePlaysTheSamplesUnchanged) {
    auto data = rampSound(20000);
    auto sound = loadedSound(data);
    G::sound().update(0);
    sound->play();
    std::vector<float> out;
    frame(20000, &out);
    ASSERT_EQ(out.size(), data->pcm().size());
    // Compared bit for bit: with equal rates, pitch 1 and full volume, neither resampling nor
    // scaling may touch a sample.
    EXPECT_EQ(out, data->pcm());
}

TEST_F(PlaybackTest, SeekLandsOnTheExactFrameAndReadsBackAtOnce) {
    auto sound = loadedSound(rampSound(kRate * 4));
    G::sound().update(0);
    sound->play();
    frame(1000);
    // Goes forward, back and close to the end. 2500.25 ms is exactly frame 120012, and 3990 ms
    // leaves 480 frames, enough for the 64 mixed here.
    for (double ms : {500.0, 2500.25, 10.0, 3990.0}) {
        sound->setTime(ms);
        EXPECT_NEAR(sound->time(), std::llround(ms * 48) / 48.0, 1e-9);
        std::vector<float> out;
        frame(64, &out);
        EXPECT_EQ(rampFrame(out[0]), std::llround(ms * 48)) << ms;
        // Index 126 is the left sample of the 64th frame, so the frames after the seek follow one
        // another without a skip.
        EXPECT_EQ(rampFrame(out[126]), std::llround(ms * 48) + 63) << ms;
        EXPECT_NEAR(sound->time(), ms + 64 / 48.0, 1.0 / 48);
    }
}

TEST_F(PlaybackTest, PausedSoundKeepsItsPositionAndResumesThere) {
    auto sound = loadedSound(rampSound(kRate * 2));
    G::sound().update(0);
    sound->play();
    frame(4800);
    sound->pause();
    double pausedAt = sound->time();
    std::vector<float> silent;
    frame(4800, &silent);
    EXPECT_FALSE(sound->playing());
    EXPECT_EQ(sound->time(), pausedAt);
    EXPECT_EQ(*std::max_element(silent.begin(), silent.end()), 0.0f);

    sound->play(); // not forced: resumes
    std::vector<float> out;
    frame(10, &out);
    EXPECT_EQ(rampFrame(out[0]), 4800);
    EXPECT_NEAR(sound->time(), 100 + 10 / 48.0, 1e-9);
}

TEST_F(PlaybackTest, SoundsStartedFarApartWithoutAnUpdateEachStartAtTheirBeginning) {
    auto first = loadedSound(level(2, 0.25f));
    auto second = loadedSound(rampSound(kRate));
    G::sound().update(0);
    first->play();
    // Called on the device instead of through `frame`, so the mixer moves on while the sound
    // system gets no update before the second start.
    device->advance(kRate / 2); // half a second without a sound update
    second->play();
    std::vector<float> out;
    device->advance(2, &out);
    // The first sound adds a constant 0.25, which is taken off to leave the ramp.
    EXPECT_EQ(rampFrame(out[0] - 0.25f), 0) << "not skipped to line up with the first";
}

TEST_F(PlaybackTest, PlayFollowsTheRestartRules) {
    auto sound = loadedSound(rampSound(kRate * 2));
    G::sound().update(0);
    sound->play(false, 250);
    std::vector<float> out;
    frame(1, &out);
    EXPECT_EQ(rampFrame(out[0]), 12000) << "stopped: starts at the start time";

    sound->play(false, 1000);
    // Emptied so that `out[0]` belongs to the next mix.
    out.clear();
    frame(1, &out);
    EXPECT_EQ(rampFrame(out[0]), 12001) << "playing, not forced: nothing";

    sound->play(true, 1000);
    out.clear();
    frame(1, &out);
    EXPECT_EQ(rampFrame(out[0]), 48000) << "forced: restarts at the start time";

    sound->setTime(1500);
    sound->stop();
    EXPECT_EQ(sound->time(), 0);
    // Seeking a stopped sound changes what `time` reports, but the start is decided by the
    // argument of `play`, which defaults to 0.
    sound->setTime(700);
    EXPECT_EQ(sound->time(), 700) << "stopped: stored";
    sound->play();
    out.clear();
    frame(1, &out);
    EXPECT_EQ(rampFrame(out[0]), 0) << "but play() starts at its own argument";
}

TEST_F(PlaybackTest, LoopStartsAgainAtTheLoopPointWithoutAGap) {
    auto sound = loadedSound(rampSound(kRate), true);
    sound->setLoopTime(250);
    int completions = 0;
    sound->onComplete = [&] { ++completions; };
    G::sound().update(0);
    sound->play();
    std::vector<float> out;
    frame(kRate + 100, &out);
    EXPECT_EQ(rampFrame(out[2 * (kRate - 1)]), kRate - 1);
    // The output frame right after the last source frame already holds the loop point, 250 ms * 48
    // = 12000.
    EXPECT_EQ(rampFrame(out[2 * kRate]), 12000);
    EXPECT_EQ(rampFrame(out[2 * (kRate + 99)]), 12099);
    // Reaching the end counts as a completion even when the sound loops.
    EXPECT_EQ(completions, 1);
    EXPECT_NEAR(sound->time(), 250 + 100 / 48.0, 1e-9);

    // Each later pass runs from the loop point (36000 frames) and completes once more.
    frame(36000 * 3);
    EXPECT_EQ(completions, 4);
    EXPECT_NEAR(sound->time(), 250 + 100 / 48.0, 1e-9);
    EXPECT_TRUE(sound->playing());
}

TEST_F(PlaybackTest, LoopingCanBeTurnedOffWhilePlaying) {
    auto sound = loadedSound(rampSound(kRate), true);
    int completions = 0;
    sound->onComplete = [&] { ++completions; };
    G::sound().update(0);
    sound->play();
    // One full pass and 4800 frames of the second. Once looping is off, 43200 frames are left, so
    // the next mix runs past the end and completes the sound for good.
    frame(kRate + 4800);
    EXPECT_EQ(completions, 1);
    sound->setLooped(false);
    frame(kRate);
    EXPECT_EQ(completions, 2);
    EXPECT_FALSE(sound->playing());
    EXPECT_EQ(sound->time(), 0);
}

TEST_F(PlaybackTest, PitchChangesHowLongTheSoundLasts) {
    struct Case {
        double pitch;
        int sourceRate;
        int64_t expectedFrames;
    };
    // Two seconds of sound each.
    const Case cases[] = {{1.0, 48000, 96000},
                          {2.0, 48000, 48000},
                          {0.5, 48000, 192000},
                          {1.0, 24000, 96000},
                          {1.5, 44100, 64000}};
    for (const auto& c : cases) {
        auto sound = loadedSound(rampSound(c.sourceRate * 2, c.sourceRate));
        sound->setPitch(c.pitch);
        bool done = false;
        sound->onComplete = [&] { done = true; };
        G::sound().update(0);
        sound->play();
        int64_t mixed = 0;
        // The limit ends the loop should the completion never come.
        while (!done && mixed < 1000000) {
            frame(16);
            mixed += 16;
        }
        // Completion is noticed after a mix of 16 frames, so the count can be off by that much.
        EXPECT_NEAR(double(mixed), double(c.expectedFrames), 16.0)
            << "pitch " << c.pitch << " at " << c.sourceRate << " Hz";
        sound->destroy();
    }
}

TEST_F(PlaybackTest, PitchAdvancesTimeByTheRateAndResamples) {
    auto sound = loadedSound(rampSound(kRate * 2));
    G::sound().update(0);
    sound->play();
    frame(4800);
    sound->setPitch(1.5);
    std::vector<float> out;
    frame(4800, &out);
    EXPECT_NEAR(sound->time(), 100 + 150, 1e-6);
    // Resampled between neighbouring frames: the ramp advances 1.5 frames per output frame.
    EXPECT_NEAR(out[2 * 100] * (1 << 20) - 1, 4800 + 150, 1e-3);
    EXPECT_NEAR(out[2 * 101] * (1 << 20) - 1, 4800 + 151.5, 1e-3);
    // Zero and NaN are ignored and the earlier pitch stays.
    sound->setPitch(0);
    sound->setPitch(std::nan(""));
    EXPECT_EQ(sound->pitch(), 1.5);
}

TEST_F(PlaybackTest, NaturalEndCompletesExactlyOnce) {
    int completions = 0;
    auto sound = loadedSound(rampSound(10000));
    sound->onComplete = [&] { ++completions; };
    sound->autoDestroy = true;
    G::sound().update(0);
    sound->play();
    // The first three chunks stop at 9999, one frame short, and the fourth reaches the end
    // exactly. The later ones would reveal a second completion.
    for (int64_t chunk : {3333, 1, 6665, 1, 512, 7, 20000, 48000}) {
        frame(chunk);
    }
    EXPECT_EQ(completions, 1);
    EXPECT_FALSE(sound->playing());
    EXPECT_FALSE(sound->exists()) << "autoDestroy";
    // The sound has been destroyed by now, so `play` has no effect and nothing completes again.
    sound->play();
    frame(20000);
    EXPECT_EQ(completions, 1);
}

TEST_F(PlaybackTest, CompletionMayRestartTheSound) {
    auto sound = loadedSound(rampSound(4800));
    int completions = 0;
    // `sound` is captured by reference: a copied shared pointer inside its own callback would keep
    // the sound alive for ever.
    sound->onComplete = [&] {
        // Restarts after the first completion alone, or the sound would never stop.
        if (++completions == 1) {
            sound->play();
        }
    };
    G::sound().update(0);
    sound->play();
    frame(4800);
    EXPECT_EQ(completions, 1);
    EXPECT_TRUE(sound->playing());
    frame(4800);
    EXPECT_EQ(completions, 2);
    EXPECT_FALSE(sound->playing());
}

TEST_F(PlaybackTest, VolumeScalesTheOutputAndClamps) {
    auto data = rampSound(4800);
    auto sound = loadedSound(data);
    sound->setVolume(0.5);
    G::sound().update(0);
    sound->play();
    std::vector<float> out;
    frame(100, &out);
    // The volume was set before playing, so the gain is constant from the start, and halving a
    // float is exact.
    EXPECT_EQ(out[20], data->pcm()[20] * 0.5f);
    // Values outside 0 to 1 are clamped, and NaN leaves the volume at 0.
    sound->setVolume(7);
    EXPECT_EQ(sound->volume(), 1);
    sound->setVolume(-1);
    EXPECT_EQ(sound->volume(), 0);
    sound->setVolume(std::nan(""));
    EXPECT_EQ(sound->volume(), 0);
}

TEST_F(PlaybackTest, DestroyedSoundIgnoresEveryCall) {
    auto sound = loadedSound(rampSound(4800));
    sound->destroy();
    // None of these calls may bring the sound back: the time stays 0 although 100 was set, and the
    // mix stays silent.
    sound->play();
    sound->setTime(100);
    sound->setVolume(0.2);
    sound->fadeIn();
    sound->pause();
    sound->resume();
    sound->stop();
    EXPECT_FALSE(sound->playing());
    EXPECT_EQ(sound->time(), 0);
    EXPECT_EQ(sound->length(), 0);
    std::vector<float> out;
    frame(100, &out);
    EXPECT_EQ(*std::max_element(out.begin(), out.end()), 0.0f);
}

} // namespace
