// Receptors: every frame centred on one anchor, and the two angles combined.
#include "actor_fixture.hpp"

#include "../../engine/input/input_fixture.hpp"

#include "engine/anim/atlas_frames.hpp"
#include "engine/input/keys.hpp"
#include "game/actors/StaticArrow.hpp"

namespace {

// A receptor with one single-frame animation per frame size, as a test sheet.
std::shared_ptr<StaticArrow> receptorWithFrames(std::initializer_list<std::pair<int, int>> sizes) {
    auto arrow = std::make_shared<StaticArrow>(100, 50);
    // The sheet is one row, as wide as all frames together and as tall as the tallest.
    int total = 0, tallest = 0;
    for (auto [w, h] : sizes) {
        total += w;
        tallest = std::max(tallest, h);
    }
    auto graphic = engine::G::bitmap().add(
        std::make_shared<engine::BitmapData>(total, tallest, true, 0xFFFFFFFF), true);
    auto frames = std::make_shared<engine::FrameCollection>(graphic);
    double x = 0;
    int i = 0;
    for (auto [w, h] : sizes) {
        // No trimming is given, so each frame's source size equals its region and the centring can
        // be worked out from the listed sizes alone.
        frames->add(engine::Frame{"f" + std::to_string(i++),
                                  {x, 0, double(w), double(h)},
                                  {0, 0},
                                  {double(w), double(h)},
                                  false});
        x += w;
    }
    arrow->setFrames(frames);
    return arrow;
}

// Gives receptors a frame set, plays animations on them and checks the offset and the angle.
// Playing an animation recentres the frame and may reset the receptor's own angle, while update
// recombines the angles and reads the keyboard. The input fixture is the base because one test
// needs scripted key presses, and content and session are prepared on top of it.
class ReceptorTest : public InputTest {
protected:
    void SetUp() override {
        InputTest::SetUp();
        notes_test::loadContentPack();
        notes_test::resetSession();
    }
};

TEST_F(ReceptorTest, EveryFrameIsCentredOnTheAnchor) {
    auto arrow = receptorWithFrames({{150, 160}, {108, 112}, {200, 200}});
    auto& anim = arrow->animation();
    anim.add("static", {0});
    anim.add("pressed", {1});
    anim.add("confirm", {2});
    // Each offset is half the frame size less the anchor at 54, 56. For "static" that is 75 - 54 =
    // 21 and 80 - 56 = 24; the 108 × 112 frame already has its centre there and gets 0.
    const std::vector<std::tuple<const char*, double, double>> cases = {
        {"static", 21, 24}, {"pressed", 0, 0}, {"confirm", 46, 44}};
    // The receptor is scaled before playing, so an offset taken from the scaled size instead of
    // the frame size would fail.
    arrow->setGraphicSize(int(150 * 0.7));
    for (const auto& [name, ox, oy] : cases) {
        SCOPED_TRACE(name);
        arrow->playAnim(name);
        EXPECT_DOUBLE_EQ(arrow->offset.x, ox);
        EXPECT_DOUBLE_EQ(arrow->offset.y, oy);
        // Where the frame centre lands, whatever the scale: position − offset + origin.
        EXPECT_DOUBLE_EQ(arrow->x - arrow->offset.x + arrow->origin.x, 100 + 54);
        EXPECT_DOUBLE_EQ(arrow->y - arrow->offset.y + arrow->origin.y, 50 + 56);
    }
}

TEST_F(ReceptorTest, ColourConfirmsKeepTheOwnAngleOthersResetIt) {
    auto arrow = receptorWithFrames({{108, 112}});
    // The three names cover a plain animation, the ordinary confirm and one colour confirm. Only
    // the last keeps the angle.
    for (const char* name : {"static", "confirm", "dirCon2"}) {
        arrow->animation().add(name, {0});
    }
    arrow->localAngle = 90;
    arrow->playAnim("dirCon2");
    EXPECT_EQ(arrow->localAngle, 90);
    EXPECT_EQ(arrow->angle, 90);
    arrow->playAnim("confirm");
    EXPECT_EQ(arrow->localAngle, 0);
    arrow->localAngle = 90;
    arrow->playAnim("static");
    EXPECT_EQ(arrow->localAngle, 0);
}

TEST_F(ReceptorTest, ScriptAngleAloneWhileModifiedByLua) {
    auto arrow = receptorWithFrames({{108, 112}});
    arrow->animation().add("dirCon1", {0});
    arrow->modifiedByLua = true;
    arrow->modAngle = 45;
    arrow->localAngle = 90;
    arrow->update(1.0 / 60);
    EXPECT_EQ(arrow->angle, 45);
    // playAnim combines both until the next update.
    arrow->playAnim("dirCon1");
    // Playing an animation ignores modifiedByLua and adds both angles, 45 + 90. The next update
    // drops the own angle again.
    EXPECT_EQ(arrow->angle, 135);
    arrow->update(1.0 / 60);
    EXPECT_EQ(arrow->angle, 45);
    arrow->modifiedByLua = false;
    arrow->update(1.0 / 60);
    EXPECT_EQ(arrow->angle, 135);
}

TEST_F(ReceptorTest, KeyThreeTurnsByTenUntilTheNextPlainAnimation) {
    auto arrow = receptorWithFrames({{108, 112}});
    arrow->animation().add("static", {0});
    arrow->animation().add("dirCon0", {0});
    for (int i = 0; i < 3; ++i) {
        // Key down and key up go into separate input frames, so each round is a new press and adds
        // ten degrees once.
        frame({engine::scripted::keyDown(engine::Key::THREE)});
        arrow->update(1.0 / 60);
        frame({engine::scripted::keyUp(engine::Key::THREE)});
        arrow->update(1.0 / 60);
    }
    EXPECT_EQ(arrow->localAngle, 30);
    // Held down, the key counts once.
    frame({engine::scripted::keyDown(engine::Key::THREE)});
    arrow->update(1.0 / 60);
    // A frame without events leaves the key held, and the following update must not count it
    // again.
    frame();
    arrow->update(1.0 / 60);
    EXPECT_EQ(arrow->localAngle, 40);
    EXPECT_EQ(arrow->angle, 40); // reached the sprite in the following update
    arrow->playAnim("dirCon0");
    EXPECT_EQ(arrow->localAngle, 40);
    arrow->playAnim("static");
    EXPECT_EQ(arrow->localAngle, 0);
}

TEST_F(ReceptorTest, SkinAtlasReceptorsAsTheSessionBuildsThem) {
    auto arrow = std::make_shared<StaticArrow>(0, 0);
    arrow->setFrames(engine::AtlasFrames::fromSparrow(
        Paths::imagePath("NOTE_assets", "shared"),
        Paths::getPath("images/NOTE_assets.xml", engine::AssetType::Text, "shared")));
    // Without frames the offsets below would mean nothing, so a sheet that failed to load stops
    // the test here.
    ASSERT_GT(arrow->numFrames(), 0);
    auto& anim = arrow->animation();
    anim.addByPrefix("static", "arrowLEFT");
    anim.addByPrefix("pressed", "left press", 24, false);
    anim.addByPrefix("confirm", "left confirm", 24, false);
    arrow->playAnim("static");
    // The offset depends on the untrimmed frame size, so the larger confirm frame moves further up
    // and left, 46 against 26, and its centre stays on the same anchor.
    EXPECT_DOUBLE_EQ(arrow->offset.x, 160 * 0.5 - 54);
    arrow->playAnim("confirm");
    EXPECT_DOUBLE_EQ(arrow->offset.x, 200 * 0.5 - 54);
    EXPECT_DOUBLE_EQ(arrow->offset.y, 200 * 0.5 - 56);
}

} // namespace
