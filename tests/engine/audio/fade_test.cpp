/*
 * Steps sound fades by hand through the global sound system on a null device, so that volumes can
 * be checked after each frame. A frame first mixes and updates the sounds and then advances the
 * fade driver by the same stretch of time, so a volume set by a fade is heard from the next mix
 * on. The fixture installs its stepped driver during set-up. One test replaces it with a recording
 * driver to see what a sound hands over when a fade starts.
 */
#include "audio_fixture.hpp"
#include "stepped_fades.hpp"

using namespace audio_test;
namespace G = engine::G;
using engine::SoundData;

namespace {

constexpr int64_t kFrame = 800; // one 60 fps frame

// The sound system's side of fades, frame by frame, with a driver stepped after each sound update
// instead of the tween manager.
class FadeTest : public NullDeviceTest {
protected:
    void SetUp() override {
        NullDeviceTest::SetUp();
        G::sound().setFadeDriver(fades);
    }
    void frame(int64_t frames, std::vector<float>* out = nullptr) {
        NullDeviceTest::frame(frames, out);
        // The driver counts in seconds: 800 frames at 48000 a second step it by 1/60.
        fades->step(double(frames) / kRate);
    }

    std::shared_ptr<SteppedFades> fades = std::make_shared<SteppedFades>();
};

TEST_F(FadeTest, FadeInStartsTheSoundAndRisesLinearly) {
    auto sound = loadedSound(level(3));
    int completions = 0;
    sound->fadeIn(1.0, 0, 1, [&] { ++completions; });
    EXPECT_TRUE(sound->playing());
    EXPECT_EQ(sound->volume(), 0) << "starts from `from` at once";
    float previous = 0;
    for (int k = 1; k <= 60; ++k) {
        std::vector<float> out;
        frame(kFrame, &out);
        // The update after the mix moves the volume; the next frame's mix ramps to it.
        EXPECT_NEAR(sound->volume(), k / 60.0, 1e-12) << k;
        // The mix lags one step behind the volume: in frame 1 the level of 0.5 still ends at 0,
        // and in frame 60 it ends at 0.5 * 59 / 60, about 0.492.
        EXPECT_NEAR(out.back(), 0.5 * (k - 1) / 60.0, 1e-6) << k;
        // `previous` lives across frames, so the joins between two mixes are checked as well as
        // the samples inside one.
        for (float v : out) {
            ASSERT_GE(v, previous - 1e-7f) << "no step back during the fade";
            previous = v;
        }
    }
    EXPECT_EQ(sound->volume(), 1);
    EXPECT_EQ(completions, 1);
    frame(kFrame * 10);
    EXPECT_EQ(completions, 1);
    EXPECT_FALSE(sound->fadeTween()->active());
    EXPECT_TRUE(sound->fadeTween()->finished());
}

TEST_F(FadeTest, FadeOutGoesFromTheCurrentVolumeAndKeepsPlaying) {
    auto sound = loadedSound(level(3));
    sound->setVolume(0.8);
    G::sound().update(0);
    sound->play();
    bool done = false;
    sound->fadeOut(0.5, 0.2, [&] { done = true; });
    for (int k = 1; k <= 15; ++k) {
        frame(kFrame);
        // Half a second is 30 frames, so each takes 0.6 / 30 = 0.02 off the volume, and after 15
        // it stands at 0.5.
        EXPECT_NEAR(sound->volume(), 0.8 - 0.6 * k / 30.0, 1e-12);
    }
    for (int k = 0; k < 15; ++k) {
        frame(kFrame);
    }
    EXPECT_TRUE(done);
    EXPECT_EQ(sound->volume(), 0.2);
    EXPECT_TRUE(sound->playing()) << "the fade's completion decides what happens next";
}

TEST_F(FadeTest, PausingDuringAFadeKeepsThePositionWhileTheFadeRunsOn) {
    auto sound = loadedSound(rampSound(kRate * 3));
    sound->fadeIn(1.0);
    frame(kFrame * 30); // half way
    sound->pause();
    double pausedAt = sound->time();
    std::vector<float> silent;
    // A whole second passes in one step, more than the half second the fade has left, so it ends
    // while the sound is paused.
    frame(kFrame * 60, &silent);
    EXPECT_EQ(*std::max_element(silent.begin(), silent.end()), 0.0f);
    EXPECT_EQ(sound->time(), pausedAt);
    EXPECT_EQ(sound->volume(), 1) << "the fade runs on the volume like any tween";
    sound->resume();
    std::vector<float> out;
    frame(10, &out);
    // The ramp can be read as a frame number because the volume is back at 1; a scaled sample
    // would decode to another frame.
    EXPECT_EQ(rampFrame(out[0]), kFrame * 30);
}

TEST_F(FadeTest, ANewFadeReplacesTheRunningOne) {
    auto sound = loadedSound(level(3));
    bool firstDone = false;
    sound->fadeIn(1.0, 0, 1, [&] { firstDone = true; });
    frame(kFrame * 30);
    // Takes over at 0.5, half way up. Its 15 frames reach 0, and the 60 after them give the first
    // fade time to lift the volume or complete if it still ran.
    sound->fadeOut(0.25);
    frame(kFrame * 15);
    EXPECT_EQ(sound->volume(), 0);
    frame(kFrame * 60);
    EXPECT_FALSE(firstDone);
    EXPECT_EQ(sound->volume(), 0);
}

TEST_F(FadeTest, FadeShorterThanAFrameCompletesOnItsFirstUpdate) {
    auto sound = loadedSound(level(1));
    int completions = 0;
    sound->fadeIn(0, 0.25, 0.75, [&] { ++completions; });
    EXPECT_EQ(sound->volume(), 0.25);
    frame(kFrame);
    EXPECT_EQ(sound->volume(), 0.75);
    EXPECT_EQ(completions, 1);
}

// Stands for the tween manager taking fades over.
class RecordingDriver : public engine::FadeDriver {
public:
    // Keeps the spec and starts nothing, so the volume moves when the test calls `apply` itself.
    // The null result means that a sound has to cope with a driver that returns no fade.
    std::shared_ptr<engine::Fade> start(engine::FadeSpec spec) override {
        specs.push_back(spec);
        return nullptr;
    }
    std::vector<engine::FadeSpec> specs;
};

TEST_F(FadeTest, FadesGoThroughTheInstalledDriver) {
    auto driver = std::make_shared<RecordingDriver>();
    G::sound().setFadeDriver(driver);
    auto sound = loadedSound(level(1));
    sound->fadeIn(2, 0.1, 0.9);
    sound->fadeOut(3, 0.3);
    ASSERT_EQ(driver->specs.size(), 2u);
    EXPECT_EQ(driver->specs[0].duration, 2);
    EXPECT_EQ(driver->specs[0].from, 0.1);
    EXPECT_EQ(driver->specs[1].to, 0.3);
    // Plays the driver's part: the stored callback alone must be enough to move the sound's
    // volume.
    driver->specs[0].apply(0.6);
    EXPECT_EQ(sound->volume(), 0.6);
    // The sound system is global, so the recording driver is taken out before the test ends.
    G::sound().setFadeDriver(nullptr);
}

} // namespace

namespace {

// Menus step their intros from the music's time while its volume fades in, and set the pitch
// every frame: neither may hold the time back.
TEST_F(FadeTest, TimeKeepsMovingWhileTheVolumeOrPitchIsSetEveryFrame) {
    auto sound = loadedSound(level(3));
    sound->fadeIn(1.0, 0, 1);
    double previous = -1;
    for (int k = 1; k <= 30; ++k) {
        frame(kFrame);
        sound->setPitch(1);
        EXPECT_GT(sound->time(), previous) << k;
        previous = sound->time();
    }
    // 30 frames last 500 ms, and the limit of 400 leaves some room below that.
    EXPECT_GT(previous, 400);
}

} // namespace
