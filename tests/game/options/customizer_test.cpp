// The gameplay layout customizer on a headless game: the rating sample dragged with a scripted
// mouse, the HUD zoom keys, the reset, the preview's receptors and the way back.
#include "options_fixture.hpp"

#include "engine/input/keys.hpp"
#include "engine/input/mouse.hpp"
#include "engine/scene/camera.hpp"
#include "engine/scene/sprite.hpp"
#include "game/actors/Hero.hpp"
#include "game/options/GameplayCustomizeState.hpp"

#include <cmath>

namespace {

using engine::Key;
using engine::Value;
namespace scripted = engine::scripted;

class CustomizerTest : public options_test::ScreenTest {
protected:
    void SetUp() override { ScreenTest::SetUp(); }

    std::shared_ptr<GameplayCustomizeState> open() {
        screen = start<GameplayCustomizeState>();
        return screen;
    }

    // The window pixel where the main camera shows a point of the view (scroll factor 0),
    // which is how the pointer test sees the rating sample.
    engine::Point windowPointOver(double viewX, double viewY) const {
        const auto& camera = engine::G::camera();
        return camera->worldToScreen({viewX + camera->scroll.x, viewY + camera->scroll.y});
    }
    SDL_Event moveOverSample() const {
        const auto& sick = screen->sick;
        engine::Point at = windowPointOver(sick->x + sick->width / 2, sick->y + sick->height / 2);
        return scripted::mouseMove(int(std::lround(at.x)), int(std::lround(at.y)));
    }
    SDL_Event button(bool down) const {
        const engine::Point at = engine::G::mouse().windowPosition();
        return scripted::mouseButton(down, int(at.x), int(at.y));
    }

    std::shared_ptr<GameplayCustomizeState> screen;
};

TEST_F(CustomizerTest, AFreshSaveStartsFromTheDefaultPosition) {
    save().remove("changedHit");
    open();
    EXPECT_DOUBLE_EQ(screen->defaultX, 519);
    EXPECT_DOUBLE_EQ(screen->defaultY, 110);
    EXPECT_DOUBLE_EQ(screen->sick->x, 519);
    EXPECT_DOUBLE_EQ(screen->sick->y, 110);
    // Stored at once, not yet flagged as placed.
    EXPECT_EQ(save()["changedHitX"], Value(519.0));
    EXPECT_EQ(save()["changedHitY"], Value(110.0));
    EXPECT_FALSE(save()["changedHit"].toBool());
    EXPECT_TRUE(engine::G::mouse().visible());

    // A placed sample keeps its place.
    save().set("changedHit", true);
    save().set("changedHitX", 30.5);
    save().set("changedHitY", int32_t(40));
    open();
    EXPECT_DOUBLE_EQ(screen->sick->x, 30.5);
    EXPECT_DOUBLE_EQ(screen->sick->y, 40);
}

TEST_F(CustomizerTest, QAndEStepTheHudZoomWithinItsLimits) {
    open();
    EXPECT_DOUBLE_EQ(screen->camHUD->zoom, 1);
    for (int i = 0; i < 10; ++i) {
        tap(Key::Q);
    }
    EXPECT_DOUBLE_EQ(save()["zoom"].toFloat(), 1.2);
    // One step past the limit shows for one frame.
    frame({scripted::keyDown(Key::Q)});
    EXPECT_NEAR(save()["zoom"].toFloat(), 1.22, 1e-9);
    EXPECT_NEAR(screen->camHUD->zoom, 1.22, 1e-9);
    frame({scripted::keyUp(Key::Q)});
    EXPECT_DOUBLE_EQ(save()["zoom"].toFloat(), 1.2);
    EXPECT_NEAR(screen->camHUD->zoom, 1.2 + 0.95 * 0.02, 1e-9);

    for (int i = 0; i < 25; ++i) {
        tap(Key::E);
    }
    EXPECT_DOUBLE_EQ(save()["zoom"].toFloat(), 0.8);
    // An edited save is pulled back as well.
    save().set("zoom", 3.0);
    frame();
    EXPECT_DOUBLE_EQ(save()["zoom"].toFloat(), 1.2);
}

TEST_F(CustomizerTest, ReleasingOverTheSamplePlacesItAndRResetsTheLayout) {
    open();
    frames(120);
    // Held down elsewhere, then let go over the sample: its place is stored as it is.
    frame({scripted::mouseButton(true, 2, 2)});
    const SDL_Event over = moveOverSample();
    frame({over, scripted::mouseButton(false, over.motion.x, over.motion.y)});
    ASSERT_TRUE(engine::G::mouse().overlaps(*screen->sick));
    EXPECT_EQ(save()["changedHit"], Value(true));
    EXPECT_DOUBLE_EQ(save()["changedHitX"].toFloat(), 519);
    EXPECT_DOUBLE_EQ(save()["changedHitY"].toFloat(), 110);

    tap(Key::Q);
    tap(Key::R);
    EXPECT_EQ(save()["zoom"], Value(int32_t(1)));
    EXPECT_DOUBLE_EQ(screen->camHUD->zoom, 1);
    EXPECT_EQ(save()["changedHit"], Value(false));
    EXPECT_EQ(save()["changedHitX"], Value(519.0));
    EXPECT_DOUBLE_EQ(screen->sick->x, 519);
    EXPECT_DOUBLE_EQ(screen->sick->y, 110);
}

TEST_F(CustomizerTest, ADropAwayFromTheSampleIsNotStored) {
    open();
    frames(120);
    frame({moveOverSample()});
    ASSERT_TRUE(engine::G::mouse().overlaps(*screen->sick));
    // Pressed over it, it goes to the pointer's world position (the camera still settles a
    // little).
    frame({button(true)});
    auto& mouse = engine::G::mouse();
    EXPECT_NEAR(screen->sick->x, mouse.x() - screen->sick->width * 0.5 - 60, 0.05);
    EXPECT_NEAR(screen->sick->y, mouse.y() - screen->sick->height - 60, 0.05);
    // The pointer goes on without it, the button still down: the sample stays behind.
    frame({scripted::mouseMove(300, 400)});
    ASSERT_FALSE(mouse.overlaps(*screen->sick));
    const double leftX = screen->sick->x;
    const double leftY = screen->sick->y;
    frame({scripted::mouseMove(320, 420)});
    EXPECT_DOUBLE_EQ(screen->sick->x, leftX);
    EXPECT_DOUBLE_EQ(screen->sick->y, leftY);
    // Dropped away from it: nothing is stored.
    frame({button(false)});
    EXPECT_FALSE(save()["changedHit"].toBool());
    EXPECT_EQ(save()["changedHitX"], Value(519.0));
    EXPECT_EQ(save()["changedHitY"], Value(110.0));
}

TEST_F(CustomizerTest, OnlyAPressOverTheSampleMovesIt) {
    open();
    frames(120);
    // Pressed and released away from the sample: nothing moves, nothing is stored.
    frame({scripted::mouseButton(true, 2, 2)});
    EXPECT_DOUBLE_EQ(screen->sick->x, 519);
    frame({scripted::mouseButton(false, 2, 2)});
    EXPECT_DOUBLE_EQ(screen->sick->x, 519);
    EXPECT_DOUBLE_EQ(screen->sick->y, 110);
    EXPECT_FALSE(save()["changedHit"].toBool());
    EXPECT_EQ(save()["changedHitX"], Value(519.0));
}

TEST_F(CustomizerTest, ReceptorsSitOnTheStrumLine) {
    save().set("strumline", int32_t(30));
    open();
    ASSERT_EQ(screen->strumLineNotes->length(), 8);
    EXPECT_EQ(screen->playerStrums->length(), 4);
    for (int i = 0; i < 8; ++i) {
        const auto& receptor = screen->strumLineNotes->members()[size_t(i)];
        EXPECT_DOUBLE_EQ(receptor->x, 50 + 112 * (i % 4) + (i >= 4 ? 640 : 0)) << i;
        EXPECT_DOUBLE_EQ(receptor->y, 30) << i;
        EXPECT_EQ(receptor->ID, i % 4);
        EXPECT_EQ(receptor->animation().name(), "static");
    }
    EXPECT_EQ(screen->playerStrums->members()[0], screen->strumLineNotes->members()[4]);

    // Down-scroll puts the line near the bottom whatever `strumline` holds; the receptors
    // follow the line every frame.
    save().set("downscroll", true);
    open();
    EXPECT_DOUBLE_EQ(screen->strumLine->y, 720 - 165);
    frame();
    for (const auto& receptor : screen->strumLineNotes->members()) {
        EXPECT_DOUBLE_EQ(receptor->y, 555);
    }
    screen->strumLine->y = 200;
    frame();
    EXPECT_DOUBLE_EQ(screen->strumLineNotes->members()[7]->y, 200);
}

TEST_F(CustomizerTest, BeatsPulseTheCamerasAndTheCharactersDance) {
    open();
    frames(200);
    const double mainZoom = engine::G::camera()->zoom;
    EXPECT_NEAR(mainZoom, 0.9, 1e-3);
    // The clock moves to the next beat (100 BPM: 600 ms a beat).
    Conductor::songPosition = 600;
    frame();
    EXPECT_NEAR(screen->camHUD->zoom, 1 + 0.01 * 0.95, 1e-9);
    EXPECT_NEAR(engine::G::camera()->zoom, 0.9 + (mainZoom + 0.015 - 0.9) * 0.95, 1e-9);
    EXPECT_EQ(screen->hero->animation().name(), "idle");
    frames(200);
    EXPECT_NEAR(screen->camHUD->zoom, 1, 1e-3);
}

TEST_F(CustomizerTest, BackReturnsToANewOptionsMenuThatStoresThePlacement) {
    open();
    tap(Key::Q);
    tap(Key::ESCAPE);
    auto menu = game->state<OptionsMenu>();
    ASSERT_TRUE(menu);
    EXPECT_FALSE(menu->isCat);
    EXPECT_FALSE(engine::G::mouse().visible());
    frame();
    const Value stored = savedFile();
    EXPECT_NEAR(stored["zoom"].toFloat(), 1.02, 1e-9);
    EXPECT_EQ(stored["changedHitX"], Value(519.0));
}

} // namespace
