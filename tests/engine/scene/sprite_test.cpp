/*
 * Checks what sprites draw, how their size helpers calculate and how their graphics are shared
 * through the cache. The draw tests step a headless game and compare the recorded corners, source
 * rectangle and colour with values worked out by hand. The asset tests load a real library first
 * and then compare graphics by pointer, key and pixel to see who shares what. The final test
 * checks the motion formula on bare objects without a game.
 */
#include "engine/assets/assets.hpp"
#include "engine/scene/g.hpp"
#include "engine/scene/sprite.hpp"
#include "tests/support/headless_game.hpp"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <utility>
#include <vector>

namespace {

using engine::Point;
using zestrel::test::HeadlessGame;

// Corners follow the source image: top left, top right, bottom right, bottom left. A flip or turn
// therefore shows as the same points in another order. The tolerance absorbs rounding from the
// rotation.
void expectCorners(const engine::DrawRecord& d, std::array<Point, 4> expected, const char* what) {
    for (int i = 0; i < 4; ++i) {
        EXPECT_NEAR(d.corners[size_t(i)].x, expected[size_t(i)].x, 1e-6) << what << " corner " << i;
        EXPECT_NEAR(d.corners[size_t(i)].y, expected[size_t(i)].y, 1e-6) << what << " corner " << i;
    }
}

class SpriteDraw : public ::testing::Test {
protected:
    // The game is built before the sprite, so the sprite makes its graphic with a running game.
    // The 400×300 view matters for the zoom case, whose fixed point is the centre (200, 150).
    SpriteDraw() : h([] { return std::make_shared<engine::State>(); }, 400, 300) {
        sprite = std::make_shared<engine::Sprite>(100, 50);
        sprite->makeGraphic(20, 10, 0xFFFF8000);
        h.game().state()->add(sprite);
    }
    engine::DrawRecord drawOnce() {
        h.step();
        auto draws = h.cameraDraws();
        EXPECT_EQ(draws.size(), 1u);
        // An empty record keeps the test going with failed comparisons instead of indexing into an
        // empty list.
        return draws.empty() ? engine::DrawRecord{} : draws[0];
    }
    HeadlessGame h;
    std::shared_ptr<engine::Sprite> sprite;
};

TEST_F(SpriteDraw, TransformsAsRecorded) {
    struct Case {
        const char* what;
        std::function<void(engine::Sprite&, engine::Camera&)> setup;
        std::array<Point, 4> corners;
    };
    // To trace the turn: the centre is (110, 55) and the top left lies at (-10, -5) from it. With
    // y pointing down, 90 degrees clockwise maps (x, y) to (-y, x), so it moves to (5, -10), which
    // is (115, 45). For the zoom, x = 100 becomes 200 + (100 - 200)·1.5 = 50, and y = 50 becomes
    // 150 + (50 - 150)·1.5 = 0.
    const std::vector<Case> cases{
        {"plain", [](auto&, auto&) {}, {{{100, 50}, {120, 50}, {120, 60}, {100, 60}}}},
        {"offset",
         [](auto& s, auto&) {
             // The offset is subtracted from the position: 100 - 5 = 95 and 50 + 5 = 55.
             s.offset = {5, -5};
         },
         {{{95, 55}, {115, 55}, {115, 65}, {95, 65}}}},
        {"scale about the centre",
         [](auto& s, auto&) {
             // Half sizes of 10 and 5 grow to 20 and 15 around (110, 55), giving 90 to 130 and 40
             // to 70.
             s.scale = {2, 3};
         },
         {{{90, 40}, {130, 40}, {130, 70}, {90, 70}}}},
        {"scale about a corner origin",
         [](auto& s, auto&) {
             s.scale = {2, 2};
             s.origin = {0, 0};
         },
         {{{100, 50}, {140, 50}, {140, 70}, {100, 70}}}},
        {"rotate 90 clockwise",
         [](auto& s, auto&) { s.angle = 90; },
         {{{115, 45}, {115, 65}, {105, 65}, {105, 45}}}},
        {"flipX",
         [](auto& s, auto&) { s.flipX = true; },
         {{{120, 50}, {100, 50}, {100, 60}, {120, 60}}}},
        {"flipY",
         [](auto& s, auto&) { s.flipY = true; },
         {{{100, 60}, {120, 60}, {120, 50}, {100, 50}}}},
        {"scroll with half scroll factor",
         [](auto& s, auto& cam) {
             cam.scroll = {40, 20};
             // Scroll is multiplied by the factor per axis: x moves by 40·0.5 = 20, and y stays
             // because its factor is 0.
             s.scrollFactor = {0.5, 0};
         },
         {{{80, 50}, {100, 50}, {100, 60}, {80, 60}}}},
        {"camera zoom about its centre",
         [](auto&, auto& cam) { cam.zoom = 1.5; },
         {{{50, 0}, {80, 0}, {80, 15}, {50, 15}}}},
    };
    for (const auto& c : cases) {
        // The cases share one sprite and one camera, so whatever a case may change is reset first.
        // A new case that touches another property has to add it here, or it leaks into the cases
        // after it.
        auto& cam = *engine::G::camera();
        cam.scroll = {};
        cam.zoom = 1;
        sprite->offset = {};
        sprite->scale = {1, 1};
        sprite->centerOrigin();
        sprite->angle = 0;
        sprite->flipX = sprite->flipY = false;
        sprite->scrollFactor = {1, 1};
        c.setup(*sprite, cam);
        expectCorners(drawOnce(), c.corners, c.what);
    }
}

TEST_F(SpriteDraw, ColourAlphaAndSkipping) {
    sprite->setColor(0x80FF0000); // the alpha byte is ignored
    // Out-of-range alpha is clamped, so the draw below is recorded with 1.
    sprite->setAlpha(1.5);
    auto d = drawOnce();
    EXPECT_DOUBLE_EQ(d.color.redMultiplier, 1);
    EXPECT_DOUBLE_EQ(d.color.greenMultiplier, 0);
    EXPECT_DOUBLE_EQ(d.color.blueMultiplier, 0);
    EXPECT_DOUBLE_EQ(d.alpha, 1);

    for (auto hide : std::vector<std::function<void()>>{
             [&] { sprite->setAlpha(0); }, [&] { sprite->visible = false; },
             [&] { sprite->exists = false; }, [&] { sprite->setFrames(nullptr); }}) {
        hide();
        // Steps directly because drawOnce expects exactly one draw.
        h.step();
        EXPECT_TRUE(h.cameraDraws().empty());
        sprite->setAlpha(1);
        sprite->visible = sprite->exists = true;
        // Restores the frames that the setFrames(nullptr) case took away; without frames nothing
        // would be drawn.
        sprite->makeGraphic(20, 10, 0xFFFF8000);
    }
}

TEST_F(SpriteDraw, ClipRectLimitsTheDrawnSourcePart) {
    sprite->clipRect = engine::Rect{4.4, 2.6, 10, 50};
    auto d = drawOnce();
    // The clip is rounded to whole pixels, 4.4 to 4 and 2.6 to 3, and cut to the image: from row 3
    // of 10, just 7 rows remain. The kept part stays in place, so its left edge is 100 + 4.
    EXPECT_EQ(d.source, (engine::Rect{4, 3, 10, 7}));
    expectCorners(d, {{{104, 53}, {114, 53}, {114, 60}, {104, 60}}}, "clipped");
    // Starts at x = 30, beyond the 20 pixel width, so nothing is left to draw.
    sprite->clipRect = engine::Rect{30, 0, 5, 5};
    h.step();
    EXPECT_TRUE(h.cameraDraws().empty());
}

TEST_F(SpriteDraw, RotatedTrimmedAtlasFrameIsTurnedBack) {
    // A 6×4 image stored turned clockwise as a 4×6 region at (10, 20), trimmed inside 8×6.
    auto frames = std::make_shared<engine::FrameCollection>(sprite->graphic());
    frames->add(engine::Frame{"turned", {10, 20, 4, 6}, {1, 2}, {8, 6}, true});
    sprite->setFrames(frames);
    // At the origin the drawn corners equal the coordinates inside the untrimmed 8×6 frame.
    sprite->setPosition(0, 0);
    // The size before trimming counts, not the 4 or 6 pixels of the stored region.
    EXPECT_DOUBLE_EQ(sprite->frameWidth, 8);
    auto d = drawOnce();
    EXPECT_EQ(d.frameName, "turned");
    EXPECT_EQ(d.source, (engine::Rect{10, 20, 4, 6}));
    // Source (0,0) is the drawn image's bottom-left corner.
    expectCorners(d, {{{1, 6}, {1, 2}, {7, 2}, {7, 6}}}, "rotated");
}

TEST(SpriteSize, HitboxHelpers) {
    // The sprite is not added to the state; the game is here for the 400×300 size that
    // screenCenter uses.
    HeadlessGame h([] { return std::make_shared<engine::State>(); }, 400, 300);
    engine::Sprite s(10, 20);
    s.makeGraphic(40, 20);
    EXPECT_EQ(s.origin, (Point{20, 10}));
    s.setGraphicSize(80);
    EXPECT_EQ(s.scale, (Point{2, 2}));
    EXPECT_DOUBLE_EQ(s.width, 40); // not refreshed
    // A zero side follows the other one: 10 / 20 = 0.5 applies to both axes. With two zeros, as
    // further down, the scale is left alone.
    s.setGraphicSize(0, 10);
    EXPECT_EQ(s.scale, (Point{0.5, 0.5}));
    s.setGraphicSize(20, 60);
    EXPECT_EQ(s.scale, (Point{0.5, 3}));
    s.setGraphicSize(0, 0);
    EXPECT_EQ(s.scale, (Point{0.5, 3}));
    s.scale = {-2, 0.5};
    // The width uses the absolute scale, 40·2 = 80, so mirroring does not make it negative. The
    // offset is half of frame size minus hitbox size: (40 - 80) / 2 = -20 and (20 - 10) / 2 = 5.
    s.updateHitbox();
    EXPECT_DOUBLE_EQ(s.width, 80);
    EXPECT_DOUBLE_EQ(s.height, 10);
    EXPECT_EQ(s.offset, (Point{-20, 5}));
    s.width = 30;
    s.height = 10;
    s.centerOffsets();
    EXPECT_EQ(s.offset, (Point{5, 5}));
    // Centres the hitbox, not the frame: (400 - 30) / 2 = 185 and (300 - 10) / 2 = 145.
    s.screenCenter();
    EXPECT_EQ(s.getPosition(), (Point{185, 145}));
    s.screenCenter(engine::Axes::X);
    // Uses half the 40×20 frame, 185 + 20 and 145 + 10. The hitbox centre would be (200, 150).
    EXPECT_EQ(s.getGraphicMidpoint(), (Point{205, 155}));
}

TEST(SpriteGraphic, SolidGraphicsAreSharedByKeyUnlessUnique) {
    HeadlessGame h([] { return std::make_shared<engine::State>(); });
    engine::Sprite a, b, c;
    a.makeGraphic(8, 8, 0xFF112233);
    b.makeGraphic(8, 8, 0xFF112233);
    c.makeGraphic(8, 8, 0xFF112233, true);
    EXPECT_EQ(a.graphic(), b.graphic());
    EXPECT_NE(a.graphic(), c.graphic());
    EXPECT_EQ(a.pixels()->getPixel32(3, 3), 0xFF112233u);
    // A bitmap given directly stays shared: later pixel changes show.
    auto bitmap = std::make_shared<engine::BitmapData>(4, 4, true, 0);
    engine::Sprite d;
    d.loadGraphic(bitmap);
    bitmap->setPixel32(1, 1, 0xFFABCDEF);
    EXPECT_EQ(d.pixels()->getPixel32(1, 1), 0xFFABCDEFu);
    // A grid: partial cells dropped, frame size follows the cell.
    auto sheet = std::make_shared<engine::BitmapData>(50, 20);
    d.loadGraphic(sheet, true, 16, 10);
    // 50 / 16 gives 3 whole columns, with 2 pixels left over, and 20 / 10 gives 2 rows.
    EXPECT_EQ(d.numFrames(), 6);
    EXPECT_DOUBLE_EQ(d.frameWidth, 16);
    d.setFrameIndex(4);
    // Frames run row by row from index 0, so 4 is the second row's second cell.
    EXPECT_EQ(d.frame()->region, (engine::Rect{16, 10, 16, 10}));
    // A missing source leaves the sprite unchanged.
    auto before = d.graphic();
    d.loadGraphic("no/such/file.png");
    EXPECT_EQ(d.graphic(), before);
}

// Sprites loading images of the generated content pack by id.
class SpriteAssetGraphic : public ::testing::Test {
protected:
    // Assets keeps its state between tests, so it is reset on both ends. The library must be
    // registered before it can be loaded, and a failed load here keeps the test body from running.
    void SetUp() override {
        engine::Assets::reset();
        engine::Assets::setBaseDirectory(ZESTREL_ROOT_DIR);
        engine::Assets::registerLibrary("default", ZESTREL_ROOT_DIR "/manifest/default.json");
        ASSERT_TRUE(engine::Assets::loadLibraryNow("default"));
    }
    void TearDown() override { engine::Assets::reset(); }

    HeadlessGame h{[] { return std::make_shared<engine::State>(); }};
};

TEST_F(SpriteAssetGraphic, AUniqueGraphicIsNeverWhatALaterSharedRequestFinds) {
    // The three routes build their cache keys differently. The explicit key "k" is the tightest
    // case: the unique and the shared request name the same key and must still end up apart.
    const std::vector<std::pair<const char*, std::function<void(engine::Sprite&, bool)>>> loads = {
        {"solid", [](engine::Sprite& s, bool unique) { s.makeGraphic(6, 6, 0xFF445566, unique); }},
        {"keyed solid",
         [](engine::Sprite& s, bool unique) { s.makeGraphic(6, 6, 0xFF445566, unique, "k"); }},
        {"asset id",
         [](engine::Sprite& s, bool unique) {
             s.loadGraphic("assets/images/TobrenEngineLogo.png", false, 0, 0, unique);
         }},
    };
    for (const auto& [name, load] : loads) {
        engine::Sprite unique, first, second;
        // The unique sprite loads first on purpose. If it were stored under the shared key, the
        // next two loads would pick up its changed pixel.
        load(unique, true);
        ASSERT_TRUE(unique.graphic()) << name;
        const uint32_t original = unique.pixels()->getPixel32(2, 2);
        unique.pixels()->setPixel32(2, 2, ~original); // what a unique graphic is for
        load(first, false);
        load(second, false);
        EXPECT_NE(first.graphic(), unique.graphic()) << name;
        EXPECT_EQ(first.graphic(), second.graphic()) << name;
        EXPECT_EQ(first.pixels()->getPixel32(2, 2), original) << name;
        // The unique graphic does sit in the cache, but under a key of its own.
        EXPECT_TRUE(engine::G::bitmap().has(unique.graphic()->key())) << name;
        EXPECT_NE(unique.graphic()->key(), first.graphic()->key()) << name;
    }
}

// With images cached for good, a unique graphic still leaves the cache at the next switch: no
// request can find it again, so it would outlive every sprite that used it.
TEST_F(SpriteAssetGraphic, AUniqueGraphicLeavesTheCacheWhileCachedOnesStay) {
    // A static setting that outlasts the test. The checks below are EXPECTs, which do not return
    // early, so the line that restores it is reached even when one fails.
    const bool before = engine::GraphicCache::defaultPersist;
    engine::GraphicCache::defaultPersist = true;
    engine::Sprite unique, shared;
    unique.makeGraphic(6, 6, 0xFF445566, true);
    shared.makeGraphic(6, 6, 0xFF445566);
    // The graphic is looked up by key after the clearing, so the keys are copied beforehand.
    const std::string uniqueKey = unique.graphic()->key();
    const std::string sharedKey = shared.graphic()->key();
    engine::G::bitmap().clearNonPersistent();
    EXPECT_FALSE(engine::G::bitmap().has(uniqueKey));
    EXPECT_TRUE(engine::G::bitmap().has(sharedKey));
    EXPECT_EQ(unique.pixels()->getPixel32(2, 2), 0xFF445566u) << "the holder keeps its graphic";
    engine::GraphicCache::defaultPersist = before;
}

TEST_F(SpriteAssetGraphic, AssetIdsComeThroughTheAssetLayerAndTheCache) {
    const std::string id = "assets/images/TobrenEngineLogo.png";
    auto image = engine::Assets::getImage(id);
    ASSERT_TRUE(image);
    engine::Sprite a(0, 0, id), b;
    b.loadGraphic(id);
    ASSERT_TRUE(a.graphic());
    // The constructor with an id and loadGraphic lead to the same cache entry, whose key is the
    // plain id.
    EXPECT_EQ(a.graphic(), b.graphic());
    EXPECT_EQ(a.graphic()->key(), id);
    EXPECT_DOUBLE_EQ(a.frameWidth, image->width());
    EXPECT_EQ(a.pixels()->getPixel32(image->width() / 2, image->height() / 2),
              image->getPixel32(image->width() / 2, image->height() / 2));
    engine::Sprite c;
    c.loadGraphic(id, false, 0, 0, true);
    EXPECT_NE(c.graphic(), a.graphic());
}

TEST_F(SpriteAssetGraphic, AnImageLoadedByIdIsHeldOnceAndStillLoadsAfterASwitch) {
    const std::string id = "assets/images/TobrenEngineLogo.png";
    engine::Sprite a(0, 0, id), unique;
    unique.loadGraphic(id, false, 0, 0, true);
    ASSERT_TRUE(a.pixels() && unique.pixels());
    EXPECT_FALSE(engine::Assets::cache().hasImage(id)) << "no second copy in the asset cache";
    // The pixels can still be rebuilt from the file. The write further down ends that, since a
    // reload would lose the change.
    EXPECT_TRUE(a.pixels()->restorable());
    const uint32_t original = a.pixels()->getPixel32(1, 1);
    EXPECT_EQ(unique.pixels()->getPixel32(1, 1), original);

    // Writing to a sprite's pixels makes them its own; other graphics keep theirs.
    a.pixels()->setPixel32(1, 1, ~original);
    EXPECT_EQ(a.pixels()->getPixel32(1, 1), ~original);
    EXPECT_FALSE(a.pixels()->restorable());
    EXPECT_EQ(unique.pixels()->getPixel32(1, 1), original);

    // The switch drops the graphic from the cache; the next load builds it again from the file.
    auto before = a.graphic();
    engine::G::switchState(std::make_shared<engine::State>());
    // The requested switch is carried out by the step, so the cache is checked after it.
    h.step();
    EXPECT_FALSE(engine::G::bitmap().has(id));
    engine::Sprite later(0, 0, id);
    ASSERT_TRUE(later.graphic());
    EXPECT_NE(later.graphic(), before);
    EXPECT_EQ(later.pixels()->getPixel32(1, 1), original);
    EXPECT_EQ(a.pixels()->getPixel32(1, 1), ~original) << "the holder keeps its own";
}

TEST(ObjectMotion, HalfStepVelocityFormula) {
    engine::Object o;
    o.velocity = {100, 0};
    o.acceleration = {50, 0};
    o.maxVelocity = {120, 10000};
    o.update(0.5);
    // v1 = min(100 + 25, 120) = 120; d = 10; x = (100 + 10)·0.5; v = 120
    EXPECT_DOUBLE_EQ(o.x, 55);
    EXPECT_DOUBLE_EQ(o.velocity.x, 120);
    // Drag pulls towards 0 without crossing it.
    engine::Object d;
    d.velocity = {10, -10};
    d.drag = {30, 5};
    d.update(0.5);
    // The drag for this step is 30·0.5 = 15, more than the speed of 10, so it stops at 0 instead
    // of reaching -5. The position uses the mean speed: (10 + 0) / 2·0.5 = 2.5.
    EXPECT_DOUBLE_EQ(d.velocity.x, 0);
    EXPECT_DOUBLE_EQ(d.x, 2.5);
    // Drag works against a negative speed as well: -10 + 5·0.5 = -7.5, and the mean of -8.75 over
    // 0.5 gives -4.375.
    EXPECT_DOUBLE_EQ(d.velocity.y, -7.5);
    EXPECT_DOUBLE_EQ(d.y, -4.375);
    d.angularVelocity = 90;
    // Switches off turning too: with an angular velocity of 90 for one second the angle stays 0.
    d.moves = false;
    d.update(1);
    EXPECT_DOUBLE_EQ(d.angle, 0);
}

} // namespace
