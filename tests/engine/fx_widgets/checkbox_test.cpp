/*
 * Clicks a CheckBox with injected mouse events and checks its state, callback and draws. click()
 * feeds a press and a release in two separate frames, and only a pair that both starts and ends on
 * the box toggles it. Input is global, so the fixture installs it afresh for each test and takes
 * it down afterwards. The default art is checked pixel by pixel.
 */
#include "engine/fx/checkbox.hpp"
#include "engine/input/input.hpp"
#include "engine/input/scripted.hpp"
#include "engine/scene/g.hpp"
#include "tests/support/headless_game.hpp"

#include <gtest/gtest.h>

namespace {

using engine::CheckBox;
using zestrel::test::HeadlessGame;

class CheckBoxes : public ::testing::Test {
protected:
    CheckBoxes() : h([] { return std::make_shared<engine::State>(); }, 200, 100) {
        engine::Input::shutdown();
        engine::Input::install();
    }
    ~CheckBoxes() override {
        engine::Input::uninstall();
        engine::Input::shutdown();
    }
    // Press at one place, release at another, a frame each.
    void click(int x, int y, int releaseX, int releaseY) {
        engine::Input::inject(engine::scripted::mouseMove(x, y));
        engine::Input::inject(engine::scripted::mouseButton(true, x, y));
        engine::Input::feedInjected();
        h.step();
        engine::Input::inject(engine::scripted::mouseMove(releaseX, releaseY));
        engine::Input::inject(engine::scripted::mouseButton(false, releaseX, releaseY));
        engine::Input::feedInjected();
        h.step();
    }
    HeadlessGame h;
};

TEST_F(CheckBoxes, DefaultArtIsDrawnInCode) {
    auto box = CheckBox::defaultBoxGraphic();
    auto tick = CheckBox::defaultCheckGraphic();
    ASSERT_TRUE(box && tick);
    EXPECT_EQ(box->width(), 16);
    EXPECT_EQ(box->bitmap()->getPixel32(0, 0), 0xFF3C3C3Cu);   // the frame
    EXPECT_EQ(box->bitmap()->getPixel32(8, 8), 0xFFF4F4F4u);   // the face
    // The top byte is alpha, so 0 means fully clear whatever the colour bits hold.
    EXPECT_EQ(tick->bitmap()->getPixel32(0, 0) >> 24, 0u);     // clear around the tick
    EXPECT_EQ(tick->bitmap()->getPixel32(6, 11), 0xFF1E6E2Au); // the tick's low point
    // The same pointer comes back, so the art is made once and shared.
    EXPECT_EQ(CheckBox::defaultBoxGraphic(), box);
}

TEST_F(CheckBoxes, ALabelSitsRightOfTheBox) {
    CheckBox plain(20, 20);
    EXPECT_FALSE(plain.label());
    CheckBox labelled(20, 20, nullptr, nullptr, "Vocals", 100);
    ASSERT_TRUE(labelled.label());
    EXPECT_EQ(labelled.label()->text(), "Vocals");
    // Box position, plus its width of 16, plus a gap of 4.
    EXPECT_DOUBLE_EQ(labelled.label()->x, 20 + 16 + 4);
    EXPECT_GT(labelled.label()->width, 0);
}

TEST_F(CheckBoxes, AClickOnTheBoxTogglesThenCallsBack) {
    auto cb = std::make_shared<CheckBox>(20, 20);
    cb->scale = {2, 2};
    h.game().state()->add(cb);
    std::vector<bool> seen;
    // Captures cb by reference: a copy stored in the box's own callback would keep the box alive
    // for good. The state is read inside the call, so the list shows that the toggle comes first.
    cb->callback = [&] { seen.push_back(cb->checked()); };
    h.step();
    // Scaled 2 about its centre, the 16-pixel box covers 12..44.
    EXPECT_EQ(cb->boxArea(), (engine::Rect{12, 12, 32, 32}));

    // (13, 43) lies outside the unscaled box of 20..36, so this also proves that the scaled area
    // takes clicks.
    click(13, 43, 14, 40);
    EXPECT_TRUE(cb->checked());
    click(30, 30, 30, 30);
    EXPECT_FALSE(cb->checked());
    EXPECT_EQ(seen, (std::vector<bool>{true, false}));

    // Pressed outside, released inside (or the reverse): no click.
    click(60, 60, 30, 30);
    click(30, 30, 60, 60);
    EXPECT_FALSE(cb->checked());
    EXPECT_EQ(seen.size(), 2u);

    // Setting the state from code does not count as a click, so the callback stays silent.
    cb->setChecked(true);
    EXPECT_EQ(seen.size(), 2u);
    h.step();
    // Box and tick are drawn while checked; only the box otherwise.
    EXPECT_EQ(h.cameraDraws().size(), 2u);
    cb->setChecked(false);
    cb->visible = false;
    h.step();
    cb->visible = true;
    h.step();
    EXPECT_EQ(h.cameraDraws().size(), 1u);
}

} // namespace
