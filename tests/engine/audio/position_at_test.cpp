// The heard position at a moment between two frames: the frame's reading carried along at the
// playback rate, equal to the reading at its own moment, and never moving backwards.
#include "audio_fixture.hpp"

#include "engine/audio/sound.hpp"
#include "engine/util/clock.hpp"

using namespace audio_test;
namespace G = engine::G;

namespace {

class PositionAtTest : public NullDeviceTest {
protected:
    // Mixes `frames` while the clock moves on `seconds` (by default, as long as they last).
    void timedFrame(int64_t frames, double seconds = -1) {
        clock.advanceSeconds(seconds >= 0 ? seconds : double(frames) / kRate);
        frame(frames);
    }
    engine::clock::ManualMonotonicClock clock{20.0};
};

TEST_F(PositionAtTest, CarriesTheFramesReadingAlongAtThePlaybackRate) {
    struct Case {
        int sourceRate;
        double pitch;
    };
    for (const Case c : {Case{48000, 1}, Case{44100, 1}, Case{48000, 2}, Case{22050, 0.5}}) {
        auto sound = loadedSound(rampSound(c.sourceRate * 4, c.sourceRate));
        sound->setPitch(c.pitch);
        G::sound().update(0);
        sound->play();
        timedFrame(4800);
        const double reading = sound->time();
        const double at = clock.seconds();
        EXPECT_DOUBLE_EQ(sound->positionAt(at), reading) << c.sourceRate << " Hz, " << c.pitch;
        EXPECT_NEAR(sound->positionAt(at + 0.004), reading + 4 * c.pitch, 1e-9);
        // The next reading lands where the carried position said it would.
        timedFrame(480);
        EXPECT_NEAR(sound->time(), reading + 10 * c.pitch, 0.05)
            << c.sourceRate << " Hz, " << c.pitch;
        EXPECT_DOUBLE_EQ(sound->positionAt(clock.seconds()), sound->time());
        sound->destroy();
    }
}

TEST_F(PositionAtTest, AnswersAndReadingsNeverGoBackwards) {
    auto sound = loadedSound(rampSound(kRate * 4));
    G::sound().update(0);
    sound->play();
    timedFrame(4800);
    const double reading = sound->time();
    const double at = clock.seconds();
    const double later = sound->positionAt(at + 0.006);
    EXPECT_NEAR(later, reading + 6, 1e-9);
    EXPECT_NEAR(sound->positionAt(at + 0.002), reading + 2, 1e-9)
        << "an earlier moment, asked late";
    // The device falls behind: 8 ms pass, 4 ms are heard. The reading does not go back past
    // what was answered for a moment it has passed.
    timedFrame(192, 0.008);
    EXPECT_DOUBLE_EQ(sound->time(), later);
    EXPECT_GE(sound->positionAt(clock.seconds() + 0.001), later);
    // An answer for a moment the reading has not reached yet leaves the reading alone.
    const double ahead = sound->positionAt(clock.seconds() + 0.050);
    timedFrame(96, 0.002);
    EXPECT_LT(sound->time(), ahead);
    sound->destroy();
}

TEST_F(PositionAtTest, StillSoundsEndsLoopsSeeksAndFarMoments) {
    // Paused and stopped sounds stay where their time is.
    auto paused = loadedSound(rampSound(kRate));
    G::sound().update(0);
    paused->play();
    timedFrame(2400);
    paused->pause();
    EXPECT_DOUBLE_EQ(paused->positionAt(clock.seconds() + 0.1), paused->time());
    paused->stop();
    EXPECT_DOUBLE_EQ(paused->positionAt(clock.seconds() + 0.1), 0);

    // Not past the end of a sound that does not loop; into the loop of one that does.
    auto once = loadedSound(rampSound(kRate / 10));
    auto looped = loadedSound(rampSound(kRate / 10), true);
    looped->setLoopTime(40);
    G::sound().update(0);
    once->play();
    looped->play();
    timedFrame(4320); // 90 of their 100 ms
    EXPECT_DOUBLE_EQ(once->positionAt(clock.seconds() + 0.02), 100);
    EXPECT_NEAR(looped->positionAt(clock.seconds() + 0.02), 50, 1e-9);

    // A seek is as heard at the latest reading, and answers start over from it.
    auto seeked = loadedSound(rampSound(kRate * 2));
    G::sound().update(0);
    seeked->play();
    timedFrame(4800);
    EXPECT_NEAR(seeked->positionAt(clock.seconds() + 0.005), 105, 1e-9);
    // Carried a tenth of a second at most: past that it is no estimate of what is heard.
    EXPECT_NEAR(seeked->positionAt(clock.seconds() + 2), 200, 1e-9);
    seeked->setTime(30);
    EXPECT_NEAR(seeked->positionAt(clock.seconds() + 0.002), 32, 1e-9);
}

} // namespace
