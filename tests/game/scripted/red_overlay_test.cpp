// The red pulse of "iron-will": the overlay dims to 0.6 and back once every 1.0212 s, the
// backdrop twice as fast, for as long as the session lives; other songs pulse nothing.
#include "engine/scene/sprite.hpp"
#include "scripted_fixture.hpp"

#include <cmath>
#include <cstdio>

using namespace scripted_test;

namespace {

constexpr double kFrame = 1.0 / 120;

struct Sample {
    double t;
    double overlay;
    double backdrop;
};

// The times at which a layer reached the dimmed alpha, one per dip.
std::vector<double> dips(const std::vector<Sample>& samples, double Sample::*layer) {
    std::vector<double> times;
    bool low = false;
    for (const Sample& s : samples) {
        const bool atDip = std::abs(s.*layer - 0.6) < 1e-9;
        if (atDip && !low) {
            times.push_back(s.t);
        }
        low = atDip;
    }
    return times;
}

// Sessions are taken right after setup, before the countdown reaches its last image (which
// starts the pulses itself).
class RedOverlayTest : public ScriptedTest {};

} // namespace

TEST_F(RedOverlayTest, IronWillPulsesTheOverlayEveryBeatAndTheBackdropTwiceAsFast) {
    auto state = setUpOnly("iron-will", kFrame);
    ASSERT_TRUE(state->redeffect);
    ASSERT_TRUE(state->redthing);
    EXPECT_EQ(state->redeffect->cameras->front(), state->camBattle);
    state->a();
    state->doredthing();

    std::vector<Sample> samples;
    for (double t = kFrame; t < 2.5; t += kFrame) {
        game->step(kFrame);
        samples.push_back({t, state->redeffect->alpha(), state->redthing->alpha()});
    }
    std::printf("\n|   t (s) | redeffect | redthing |\n");
    for (size_t i = 0; i < samples.size(); i += 12) {
        std::printf("| %7.3f | %9.3f | %8.3f |\n", samples[i].t, samples[i].overlay,
                    samples[i].backdrop);
    }
    for (const Sample& s : samples) {
        EXPECT_GE(s.overlay, 0.6 - 1e-9);
        EXPECT_LE(s.overlay, 1 + 1e-9);
        EXPECT_GE(s.backdrop, 0.6 - 1e-9);
    }
    // Each link of the chain starts on the frame after the one before ends, so a dip may come
    // up to a frame late per link.
    const auto overlayDips = dips(samples, &Sample::overlay);
    const auto backdropDips = dips(samples, &Sample::backdrop);
    ASSERT_GE(overlayDips.size(), 2u);
    ASSERT_GE(backdropDips.size(), 4u);
    std::printf("overlay dips at %.4f s, %.4f s; backdrop dips at %.4f, %.4f, %.4f, %.4f s\n",
                overlayDips[0], overlayDips[1], backdropDips[0], backdropDips[1], backdropDips[2],
                backdropDips[3]);
    EXPECT_NEAR(overlayDips[0], 0.5106, 2 * kFrame);
    EXPECT_NEAR(overlayDips[1] - overlayDips[0], 1.0212, 3 * kFrame);
    EXPECT_NEAR(backdropDips[0], 0.2553, 2 * kFrame);
    for (size_t i = 1; i < 4; ++i) {
        EXPECT_NEAR(backdropDips[i] - backdropDips[i - 1], 0.5106, 3 * kFrame);
    }
}

TEST_F(RedOverlayTest, PulseStartsFromTheLayersCurrentAlpha) {
    auto state = setUpOnly("iron-will", kFrame);
    state->redeffect->setAlpha(0.8);
    state->a();
    game->step(kFrame);
    game->step(kFrame);
    EXPECT_LT(state->redeffect->alpha(), 0.8);
    EXPECT_GT(state->redeffect->alpha(), 0.6);
}

TEST_F(RedOverlayTest, OtherSongsPulseNothing) {
    auto state = setUpOnly("relinked", kFrame);
    EXPECT_FALSE(state->redeffect);
    EXPECT_FALSE(state->redthing);
    // Even layers that exist stay as they are.
    state->redeffect = std::make_shared<engine::Sprite>();
    state->redthing = std::make_shared<engine::Sprite>();
    const size_t tweens = engine::Tween::globalManager().size();
    state->a();
    state->doredthing();
    EXPECT_EQ(engine::Tween::globalManager().size(), tweens);
    game->steps(60, kFrame);
    EXPECT_EQ(state->redeffect->alpha(), 1);
    EXPECT_EQ(state->redthing->alpha(), 1);
}

TEST_F(RedOverlayTest, TheCountdownStartsThePulseForTheWholeSong) {
    auto state = playSong("iron-will");
    std::vector<Sample> samples;
    for (double t = 0; t < 3; t += kFrame) {
        game->step(kFrame);
        samples.push_back({t, state->redeffect->alpha(), state->redthing->alpha()});
    }
    const auto overlayDips = dips(samples, &Sample::overlay);
    ASSERT_GE(overlayDips.size(), 2u);
    EXPECT_NEAR(overlayDips[1] - overlayDips[0], 1.0212, 3 * kFrame);
}
