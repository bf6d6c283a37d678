/*
 * Checks the sound system's fades against the tween manager: a fade adds one tween there, the
 * game's frames advance it, and completion, replacement, a state switch or the loss of the sound
 * ends it. The fixture builds a headless game on top of the audio fixture and empties the shared
 * manager before and after a test, so that exact tween counts can be expected.
 */
#include "audio_fixture.hpp"

#include "engine/audio/tween_fades.hpp"
#include "engine/fx/tween.hpp"
#include "engine/scene/g.hpp"
#include "tests/support/headless_game.hpp"

using namespace audio_test;
namespace G = engine::G;

namespace {

constexpr double kStep = 1.0 / 64; // sums of it are exact

// Fades as the running game has them: number tweens on the volume, advanced by the game's frame
// after the sound update, cut by a state switch.
class TweenFadeTest : public NullDeviceTest {
protected:
    void SetUp() override {
        NullDeviceTest::SetUp();
        engine::Tween::globalManager().clear();
        game = std::make_unique<zestrel::test::HeadlessGame>(
            [] { return std::make_shared<engine::State>(); });
    }
    void TearDown() override {
        game.reset();
        engine::Tween::globalManager().clear();
        NullDeviceTest::TearDown();
    }
    static std::shared_ptr<engine::Tween> tweenOf(const engine::Sound& sound) {
        auto fade = std::dynamic_pointer_cast<engine::TweenFade>(sound.fadeTween());
        // Null means either that the sound has no fade or that its fade is not driven by a tween;
        // the driver test below relies on the second half of that.
        return fade ? fade->tween() : nullptr;
    }

    std::unique_ptr<zestrel::test::HeadlessGame> game;
};

TEST_F(TweenFadeTest, AFadeIsANumberTweenOnTheVolume) {
    auto sound = loadedSound(level(3));
    int completions = 0;
    sound->fadeIn(1.0, 0.2, 1, [&] { ++completions; });
    EXPECT_TRUE(sound->playing());
    EXPECT_EQ(sound->volume(), 0.2) << "never heard at the old volume";
    auto tween = tweenOf(*sound);
    ASSERT_NE(tween, nullptr);
    EXPECT_EQ(engine::Tween::globalManager().size(), 1u);

    // 32 steps are 0.5 s of a 1 s fade from 0.2 to 1, so the volume is 0.2 + 0.8 * 0.5 = 0.6.
    game->steps(32, kStep);
    EXPECT_DOUBLE_EQ(sound->volume(), 0.6);
    EXPECT_DOUBLE_EQ(tween->percent(), 0.5);
    EXPECT_TRUE(sound->fadeTween()->active());
    game->steps(32, kStep);
    EXPECT_EQ(sound->volume(), 1);
    EXPECT_EQ(completions, 1);
    EXPECT_TRUE(sound->fadeTween()->finished());
    EXPECT_FALSE(sound->fadeTween()->active());
    EXPECT_EQ(engine::Tween::globalManager().size(), 0u);

    // A fade out goes from the current volume; a new fade replaces the running one.
    sound->fadeOut(0.5, 0.5);
    auto first = tweenOf(*sound);
    // 16 steps are 0.25 s, half of the fade from 1 to 0.5.
    game->steps(16, kStep);
    EXPECT_DOUBLE_EQ(sound->volume(), 0.75);
    // Takes over at 0.75 and reaches 0 in 16 steps; if the first tween were not cancelled, both
    // would write the volume.
    sound->fadeOut(0.25, 0);
    EXPECT_TRUE(first->cancelled());
    game->steps(16, kStep);
    EXPECT_EQ(sound->volume(), 0);
    EXPECT_EQ(engine::Tween::globalManager().size(), 0u);
}

TEST_F(TweenFadeTest, AStateSwitchCutsFadesEvenOnTheMusic) {
    G::sound().playMusic(engine::SoundSource::fromData(level(5)), 0);
    auto music = G::sound().music();
    bool done = false;
    music->fadeIn(4, 0, 0.8, [&] { done = true; });
    // One second of the four: a quarter of the way from 0 to 0.8 is 0.2.
    game->steps(64, kStep);
    EXPECT_DOUBLE_EQ(music->volume(), 0.2);
    G::switchState(std::make_shared<engine::State>());
    // Five seconds are more than the three the fade had left, so a fade that survived the switch
    // would have reached 0.8 and set done.
    game->steps(64 * 5, kStep);
    EXPECT_DOUBLE_EQ(music->volume(), 0.2);
    EXPECT_FALSE(done);
    EXPECT_FALSE(music->fadeTween()->active());
    EXPECT_FALSE(music->fadeTween()->finished()) << "cut, not run to its end";
    EXPECT_TRUE(music->playing()) << "the music itself survives";
}

TEST_F(TweenFadeTest, ASoundGoneDuringItsFadeStopsTheTween) {
    auto destroyed = loadedSound(level(3));
    destroyed->fadeIn(1.0);
    auto released = loadedSound(level(3));
    bool releasedDone = false;
    released->fadeOut(1.0, 0, [&] { releasedDone = true; });
    game->steps(8, kStep);
    EXPECT_EQ(engine::Tween::globalManager().size(), 2u);

    destroyed->destroy();
    released.reset(); // the tween must not write to freed memory
    EXPECT_EQ(engine::Tween::globalManager().size(), 0u);
    // Runs past the end of both one-second fades, so a leftover tween would have had time to call
    // the completion.
    game->steps(64, kStep);
    EXPECT_FALSE(releasedDone);
    EXPECT_FALSE(destroyed->fadeTween()->active());
}

TEST_F(TweenFadeTest, PuttingBackTheDefaultDriverMakesTweensAgain) {
    class Recording : public engine::FadeDriver {
    public:
        // Hands back no fade at all, so a tween in the manager could only come from the default
        // driver.
        std::shared_ptr<engine::Fade> start(engine::FadeSpec) override { return nullptr; }
    };
    G::sound().setFadeDriver(std::make_shared<Recording>());
    auto sound = loadedSound(level(1));
    sound->fadeIn(1.0);
    EXPECT_EQ(engine::Tween::globalManager().size(), 0u);
    G::sound().setFadeDriver(nullptr);
    sound->fadeIn(1.0);
    EXPECT_NE(tweenOf(*sound), nullptr);
    EXPECT_EQ(engine::Tween::globalManager().size(), 1u);
}

} // namespace
