/*
 * Draws vector shapes, sprites and images into small bitmaps and checks single pixels, counts of
 * covered pixels, bounds and the quads that reach a renderer. The usual path is to issue line and
 * fill commands on a shape's graphics, pass the shape to BitmapData::draw, and read the result
 * back as ARGB values whose colour channels are not multiplied by alpha. Drawing adds to what a
 * bitmap already holds, so tests that need a blank start make a new one. Display list tests call
 * render on a NullRenderer instead, after beginFrame, and inspect the recorded draws.
 */
#include "engine/app/display_bitmap.hpp"
#include "engine/app/display_shape.hpp"
#include "engine/app/display_sprite.hpp"
#include "engine/fx/vector_graphics.hpp"
#include "engine/gfx/bitmap_data.hpp"
#include "engine/gfx/null_renderer.hpp"
#include "tests/support/image_compare.hpp"

#include <gtest/gtest.h>

namespace {

using engine::BitmapData;
using engine::DisplayShape;
using engine::DisplaySprite;
using engine::Rect;
using engine::VectorGraphics;
using zestrel::test::pixelNear;

// Each true result adds 1 to the count. A disposed bitmap has width 0, so it would give 0.
int countWhere(const BitmapData& b, const std::function<bool(uint32_t)>& test) {
    int n = 0;
    for (int y = 0; y < b.height(); ++y) {
        for (int x = 0; x < b.width(); ++x) {
            n += test(b.getPixel32(x, y));
        }
    }
    return n;
}

// Any alpha above zero counts, so a half-transparent pixel is as good as a solid one here. The
// tests use it to measure coverage, and check colour separately.
int opaqueCount(const BitmapData& b) {
    return countWhere(b, [](uint32_t p) { return (p >> 24) != 0; });
}

TEST(VectorCanvas, FillByPixelCentresAndOutlineOnTheEdgePixels) {
    BitmapData bitmap(12, 12);
    DisplayShape shape;
    auto& g = shape.graphics();
    g.lineStyle(1, 0x000000, 1);
    g.beginFill(0xFF0000);
    g.drawRect(2, 3, 4, 4);
    g.endFill();
    bitmap.draw(shape);
    const auto& img = bitmap.image();
    // The four corners and the middle of each side. The rectangle starts at (2, 3) and is 4 wide
    // and high, so its outline lies on columns 2 and 6 and rows 3 and 7.
    for (auto [x, y] : {std::pair{2, 3}, {6, 7}, {6, 3}, {2, 7}, {4, 3}, {4, 7}, {2, 5}, {6, 5}}) {
        EXPECT_TRUE(pixelNear(img, x, y, 0xFF000000, 0)) << x << "," << y;
    }
    // Inside the outline 3 × 3 red pixels remain, columns 3..5 and rows 4..6; with the 16 black
    // ones they make the 25 counted below.
    for (auto [x, y] : {std::pair{3, 4}, {5, 6}, {4, 5}}) {
        EXPECT_TRUE(pixelNear(img, x, y, 0xFFFF0000, 0)) << x << "," << y;
    }
    // The outline spans x .. x + width, so a 4 × 4 rectangle covers 5 × 5 pixels.
    EXPECT_EQ(opaqueCount(bitmap), 25);

    // Without an outline only the pixels whose centres lie inside are filled.
    BitmapData plain(8, 8);
    DisplayShape fill;
    fill.graphics().beginFill(0x00FF00);
    // Spans 1.5 to 4.5 on both axes. The centres 1.5, 2.5 and 3.5 count as inside but 4.5 does
    // not: a centre on the left or top edge is filled, one on the right or bottom edge is left
    // out. That gives 3 × 3 pixels.
    fill.graphics().drawRect(1.5, 1.5, 3, 3);
    // Between x 6.2 and 6.4 there is no pixel centre, the nearest being 6.5, so this sliver adds
    // nothing to the 9.
    fill.graphics().drawRect(6.2, 6.2, 0.2, 5);
    plain.draw(fill);
    EXPECT_EQ(opaqueCount(plain), 9);
    EXPECT_TRUE(pixelNear(plain.image(), 1, 1, 0xFF00FF00, 0));
    EXPECT_TRUE(pixelNear(plain.image(), 4, 4, 0x00000000, 0));
}

TEST(VectorCanvas, CompositesOverWhatIsThereWithoutClearing) {
    BitmapData bitmap(4, 4);
    DisplayShape shape;
    shape.graphics().beginFill(0x0000FF, 0.5);
    shape.graphics().drawRect(0, 0, 4, 4);
    bitmap.draw(shape);
    // Alpha 0.5 over nothing gives 0.5, then 0.75, then 0.875, which is 0x80, 0xBF and 0xDF. The
    // blue stays at full strength because the colour is stored apart from its alpha.
    EXPECT_TRUE(pixelNear(bitmap.image(), 1, 1, 0x800000FF, 1));
    bitmap.draw(shape);
    EXPECT_TRUE(pixelNear(bitmap.image(), 1, 1, 0xBF0000FF, 1));
    bitmap.draw(shape);
    EXPECT_TRUE(pixelNear(bitmap.image(), 1, 1, 0xDF0000FF, 1));

    BitmapData red(4, 4, true, 0xFFFF0000);
    red.draw(shape);
    // Over an opaque background the alpha stays 0xFF and the colours meet halfway: 127.5 each for
    // red and blue, hence the tolerance of 1.
    EXPECT_TRUE(pixelNear(red.image(), 2, 2, 0xFF80007F, 1));
    uint64_t before = red.version();
    red.draw(shape);
    EXPECT_GT(red.version(), before);
}

TEST(VectorCanvas, EdgesClipMatrixAndColourTransform) {
    DisplayShape shape;
    shape.graphics().beginFill(0xFF0000);
    shape.graphics().drawRect(-5, -5, 8, 8);
    shape.graphics().drawRect(10, 10, 50, 50);
    BitmapData bitmap(12, 12);
    bitmap.draw(shape);
    // The first square reaches from -5 to 3 and leaves 3 × 3 pixels on the bitmap; the second
    // starts at 10 and leaves columns and rows 10 and 11, which is 4 pixels.
    EXPECT_EQ(opaqueCount(bitmap), 9 + 4);

    BitmapData clipped(12, 12);
    // The clip is x, y, width, height, so it lets through columns 1..3 and every row from 1 down.
    // Of the first square only columns and rows 1..2 remain, and the second lies wholly outside.
    clipped.draw(shape, std::nullopt, std::nullopt, std::nullopt, Rect{1, 1, 3, 30});
    EXPECT_EQ(opaqueCount(clipped), 4);

    DisplayShape small;
    small.graphics().beginFill(0xFF0000);
    small.graphics().drawRect(0, 0, 2, 2);
    engine::ColorTransform blue;
    // Red is multiplied away and 255 is added to blue, so 0xFFFF0000 comes out as 0xFF0000FF.
    blue.redMultiplier = 0;
    blue.blueOffset = 255;
    BitmapData placed(12, 12);
    // Scaled by 2 and moved 3 to the right, the 2 × 2 square covers x 3..6 and y 0..3, so (6, 3)
    // is its last pixel and (7, 3) is already outside.
    placed.draw(small, engine::Matrix{2, 0, 0, 2, 3, 0}, blue);
    EXPECT_EQ(opaqueCount(placed), 16);
    EXPECT_TRUE(pixelNear(placed.image(), 3, 0, 0xFF0000FF, 0));
    EXPECT_TRUE(pixelNear(placed.image(), 6, 3, 0xFF0000FF, 0));
    EXPECT_TRUE(pixelNear(placed.image(), 7, 3, 0, 0));

    // Turned by 90°, the rectangle is still filled by pixel centres.
    BitmapData turned(12, 12);
    // With these coefficients x' = 5 - y and y' = 5 + x, so the square lands on x 3..5 and y 5..7,
    // and its top left pixel is (3, 5).
    turned.draw(small, engine::Matrix{0, 1, -1, 0, 5, 5});
    EXPECT_EQ(opaqueCount(turned), 4);
    EXPECT_TRUE(pixelNear(turned.image(), 3, 5, 0xFFFF0000, 0));
}

TEST(VectorCanvas, Lines) {
    // Each case gets its own shape and bitmap, so neither the pen position nor the line style
    // carries over to the next one.
    struct Case {
        const char* what;
        std::function<void(VectorGraphics&)> draw;
        int pixels;
    };
    const std::vector<Case> cases{
        {"vertical, 1 px, both ends",
         [](auto& g) {
             g.lineStyle(1, 0xFFFFFF);
             g.moveTo(1, 0);
             // The end pixel is part of the line: y 0 to 9 is 10 pixels, not 9.
             g.lineTo(1, 9);
         },
         10},
        {"hairline",
         [](auto& g) {
             // Width 0 still paints a line one pixel thick, here x 0..5.
             g.lineStyle(0, 0xFFFFFF);
             g.moveTo(0, 2);
             g.lineTo(5, 2);
         },
         6},
        {"3 px across the whole bitmap",
         [](auto& g) {
             g.lineStyle(3, 0xFFFFFF);
             // Both ends lie off the bitmap. What is left is 12 columns of 3 rows, 36 pixels.
             g.moveTo(-20, 5);
             g.lineTo(40, 5);
         },
         36},
        {"diagonal",
         [](auto& g) {
             g.lineStyle(1, 0xFFFFFF);
             // No moveTo comes first, so the pen starts at (0, 0) and the line takes one pixel on
             // each of 8 rows.
             g.lineTo(7, 7);
         },
         8},
        {"no line style draws nothing but moves the pen",
         [](auto& g) {
             g.lineTo(7, 7);
             g.lineStyle(1, 0xFFFFFF);
             g.lineTo(7, 0);
         },
         8},
        {"lineStyle() ends the outline",
         [](auto& g) {
             g.lineStyle(1, 0xFFFFFF);
             // Called without arguments it switches the outline off. As no fill was begun either,
             // the rectangle below leaves no mark.
             g.lineStyle();
             g.lineTo(7, 7);
             g.drawRect(1, 1, 2, 2);
         },
         0},
        {"a line far outside",
         [](auto& g) {
             g.lineStyle(1, 0xFFFFFF);
             // The line is 2e12 units long but runs 50 above the bitmap, so no pixel is touched.
             g.moveTo(-1e12, -50);
             g.lineTo(1e12, -50);
         },
         0},
    };
    for (const auto& c : cases) {
        DisplayShape shape;
        c.draw(shape.graphics());
        BitmapData bitmap(12, 12);
        bitmap.draw(shape);
        EXPECT_EQ(opaqueCount(bitmap), c.pixels) << c.what;
    }

    // A wide half-transparent line blends each of its pixels once.
    DisplayShape wide;
    wide.graphics().lineStyle(3, 0xFFFFFF, 0.5);
    wide.graphics().moveTo(0, 5);
    wide.graphics().lineTo(11, 5);
    BitmapData bitmap(12, 12);
    bitmap.draw(wide);
    // Twelve columns of three rows make 36. A pixel blended twice would have alpha 191 instead of
    // 128 and drop out of the count, as would happen if the line were built from overlapping
    // strokes.
    EXPECT_EQ(countWhere(bitmap, [](uint32_t p) { return (p >> 24) == 128; }), 36);
}

TEST(VectorCanvas, HostileGeometryIsCutOffOrIgnored) {
    DisplayShape shape;
    auto& g = shape.graphics();
    // Widths and coordinates this large do not fit an integer pixel index, and NaN compares false
    // with everything, so both need handling before pixels are addressed. The huge rectangle still
    // has to cover all 8 × 8 pixels.
    g.lineStyle(1e30, 0xFFFFFF);
    g.beginFill(0xFF0000);
    g.drawRect(-1e300, -1e300, 2e300, 2e300);
    g.drawRect(std::nan(""), 0, 4, 4);
    g.moveTo(std::nan(""), 1);
    g.lineTo(3, 3);
    g.lineTo(1e300, -1e300);
    BitmapData bitmap(8, 8);
    bitmap.draw(shape);
    EXPECT_EQ(opaqueCount(bitmap), 64);
    // A matrix with NaN, a matrix that flattens everything to a point, and a disposed target
    // below: nothing is expected of these draws except that they return.
    bitmap.draw(shape, engine::Matrix{std::nan(""), 0, 0, 1, 0, 0});
    bitmap.draw(shape, engine::Matrix{0, 0, 0, 0, 0, 0});
    BitmapData gone(4, 4);
    gone.dispose();
    gone.draw(shape);
    engine::NullRenderer renderer;
    renderer.beginFrame(8, 8);
    auto sprite = std::make_shared<DisplaySprite>();
    sprite->graphics().beginFill(0xFF0000);
    // Ten million units wide, yet the picture made for the renderer may be at most 4096 pixels
    // wide.
    sprite->graphics().drawRect(0, 0, 1e7, 3);
    sprite->render(renderer, {}, 1);
    ASSERT_EQ(renderer.draws().size(), 1u);
    EXPECT_LE(renderer.draws()[0].source.width, 4096);
}

TEST(VectorCanvas, BoundsAndTheSpritesWidth) {
    VectorGraphics g;
    EXPECT_FALSE(g.bounds());
    g.lineStyle(1, 0);
    g.drawRect(0, 0, 100, 50);
    // Bounds grow by half the line width on each side, so the 100 × 50 rectangle becomes -0.5 to
    // 100.5 by -0.5 to 50.5. This is the geometric extent, not the set of pixels painted.
    EXPECT_EQ(g.bounds(), (Rect{-0.5, -0.5, 101, 51}));
    g.lineStyle(4, 0);
    g.moveTo(0, 0);
    g.lineTo(0, -20);
    // The 4 wide line spans x -2..2 and y -22..2. Joined with the rectangle before it this gives x
    // -2..100.5 and y -22..50.5, thus 102.5 × 72.5. The new style leaves the rectangle's own half
    // unit of margin alone.
    EXPECT_EQ(g.bounds(), (Rect{-2, -22, 102.5, 72.5}));
    g.clear();
    EXPECT_FALSE(g.bounds());

    // A sprite's width spans its drawing and its children, as they are now.
    auto graph = std::make_shared<DisplaySprite>();
    graph->graphics().beginFill(0xFF0000);
    graph->graphics().drawRect(0, 0, 100, 40);
    EXPECT_DOUBLE_EQ(graph->width(), 100);
    auto axis = std::make_shared<DisplayShape>();
    axis->x = 10;
    axis->graphics().lineStyle(1, 0xFFFFFF, 0.5);
    axis->graphics().lineTo(150, 0);
    graph->addChild(axis);
    // The axis runs from -0.5 to 150.5 in its own space and 9.5 to 160.5 in the parent's. Together
    // with the drawing from 0 to 100 the span is 0 to 160.5; once the drawing is cleared, the
    // child's 151 alone is left.
    EXPECT_DOUBLE_EQ(graph->width(), 160.5);
    graph->graphics().clear();
    EXPECT_DOUBLE_EQ(graph->width(), 151);
}

TEST(VectorCanvas, ChildrenDrawThroughTheirPlaceAndTheSourcesOwnPlaceIsIgnored) {
    auto root = std::make_shared<DisplaySprite>();
    root->x = 50; // not applied: the caller's matrix places the source
    root->graphics().beginFill(0xFF0000);
    root->graphics().drawRect(0, 0, 2, 2);
    auto child = std::make_shared<DisplayShape>();
    child->x = 4;
    child->alpha = 0.5;
    child->graphics().beginFill(0x00FF00);
    child->graphics().drawRect(0, 0, 2, 2);
    root->addChild(child);
    auto hidden = std::make_shared<DisplayShape>();
    hidden->visible = false;
    hidden->graphics().beginFill(0x0000FF);
    hidden->graphics().drawRect(0, 4, 2, 2);
    root->addChild(hidden);
    auto picture = std::make_shared<BitmapData>(2, 2, true, 0xFFFFFF00);
    auto bitmapChild = std::make_shared<engine::DisplayBitmap>(picture);
    bitmapChild->y = 6;
    bitmapChild->scaleX = 2;
    root->addChild(bitmapChild);

    BitmapData out(8, 8);
    // Drawn in order: the root's own red square, then its children through their position, scale
    // and alpha.
    out.draw(*root);
    EXPECT_TRUE(pixelNear(out.image(), 1, 1, 0xFFFF0000, 0));
    EXPECT_TRUE(pixelNear(out.image(), 5, 1, 0x8000FF00, 1));
    // Inside the hidden child's square, which must leave no trace.
    EXPECT_TRUE(pixelNear(out.image(), 1, 5, 0, 0));
    EXPECT_TRUE(pixelNear(out.image(), 3, 7, 0xFFFFFF00, 0));
    // Red square, half-transparent green square, and the 2 × 2 picture stretched to 4 × 2.
    EXPECT_EQ(opaqueCount(out), 4 + 4 + 8);
}

TEST(VectorCanvas, ImagesDrawnWholeOrInPartWithNearestTexels) {
    engine::Image picture(4, 2, 0xFF0000FF);
    picture.setPixel32(3, 0, 0xFFFF0000);
    engine::Image target(10, 10);
    engine::CpuCanvas canvas(target);
    // Each texel becomes a 2 × 2 block shifted by 1. The red texel (3, 0) covers x 7..8 and y
    // 1..2, so (8, 2) is red, and one row lower texel (3, 1) is blue again with no mixing between
    // them.
    canvas.drawImage(picture, engine::Matrix{2, 0, 0, 2, 1, 1});
    EXPECT_TRUE(pixelNear(target, 1, 1, 0xFF0000FF, 0));
    EXPECT_TRUE(pixelNear(target, 8, 2, 0xFFFF0000, 0));
    EXPECT_TRUE(pixelNear(target, 8, 3, 0xFF0000FF, 0));
    // Only columns 2..3 of the picture, still at their own place.
    engine::Image part(10, 10);
    engine::CpuCanvas partCanvas(part);
    // The part asks for 5 columns from 2 on but the picture ends at column 3, so the excess is cut
    // off. Only row 0 is included, which is why (3, 1) stays empty.
    partCanvas.drawImage(picture, {}, 0.5, Rect{2, 0, 5, 1});
    EXPECT_TRUE(pixelNear(part, 1, 0, 0, 0));
    EXPECT_TRUE(pixelNear(part, 2, 0, 0x800000FF, 1));
    EXPECT_TRUE(pixelNear(part, 3, 0, 0x80FF0000, 1));
    EXPECT_TRUE(pixelNear(part, 3, 1, 0, 0));
}

TEST(VectorCanvas, OnTheDisplayListTheDrawingIsOnePicture) {
    engine::NullRenderer renderer;
    renderer.beginFrame(100, 100);
    auto sprite = std::make_shared<DisplaySprite>();
    sprite->x = 20;
    sprite->graphics().beginFill(0xFF0000);
    sprite->graphics().drawRect(0, 0, 10, 5);
    // Here the sprite's own x does count: bounds starting at 0 less the margin of 1, plus 20, put
    // the corner at 19. The size is 10 + 2 by 5 + 2.
    sprite->render(renderer, {}, 1);
    ASSERT_EQ(renderer.draws().size(), 1u);
    EXPECT_EQ(renderer.draws()[0].frameName, "vector graphics");
    // One pixel of margin around the bounds.
    EXPECT_EQ(renderer.draws()[0].corners[0], (engine::Point{19, -1}));
    EXPECT_EQ(renderer.draws()[0].source, (Rect{0, 0, 12, 7}));
}

} // namespace

namespace {

// Timing bands, points and axes laid out the way the results screen's graph draws them.
TEST(VectorCanvas, TimingGraphPicture) {
    const double height = 240, width = 495, minValue = -261, range = 522;
    // Larger values lie higher up: 0 maps to row 119, +166 to about 42.7 and -166 to about 195.3.
    auto place = [&](double v) { return height - ((v - minValue) / range) * height - 1; };
    auto graph = std::make_shared<DisplaySprite>();
    auto& g = graph->graphics();
    g.lineStyle(1, 0x000000, 1);
    const std::vector<std::pair<double, uint32_t>> bands{
        {45, 0x00FF00},  {90, 0xFF0000},  {135, 0x8B0000},  {166, 0x580000},
        {-45, 0x00FF00}, {-90, 0xFF0000}, {-135, 0x8B0000}, {-166, 0x580000}};
    for (auto [ms, colour] : bands) {
        g.beginFill(colour);
        // The faint outline holds for the band alone. Full opacity is set again after it because
        // the points drawn later take whatever style is current.
        g.lineStyle(1, 0x000000, 0.3);
        g.drawRect(11, place(ms), width, 1);
        g.lineStyle(1, 0x000000, 1);
        g.endFill();
    }
    const std::vector<std::tuple<double, double, uint32_t>> points{{100, 0, 0x00FFFF},
                                                                   {160, 30, 0x00FF00},
                                                                   {220, -80, 0xFF0000},
                                                                   {300, -166, 0x580000},
                                                                   {0, 10, 0xFFFFFF}};
    for (auto [x, ms, colour] : points) {
        g.beginFill(colour);
        g.drawRect(x, place(ms), 4, 4);
        g.endFill();
    }
    auto axis = std::make_shared<DisplayShape>();
    axis->x = 10;
    auto& a = axis->graphics();
    a.lineStyle(1, 0xFFFFFF, 0.5);
    a.moveTo(0, 0);
    a.lineTo(0, height);
    a.moveTo(0, height);
    a.lineTo(width, height);
    a.moveTo(0, height * 0.5);
    a.lineTo(width, height * 0.5);
    graph->addChild(axis);

    BitmapData picture{int(width), int(height)};
    picture.draw(*graph);
    ZESTREL_SAVE_OUTPUT(picture.image(), "timing_graph.png");
    // No expectation reads this bitmap; it shows the same drawing over an opaque background in the
    // saved picture.
    BitmapData onGrey{int(width), int(height), true, 0xFF303030};
    onGrey.draw(*graph);
    ZESTREL_SAVE_OUTPUT(onGrey.image(), "timing_graph_on_grey.png");
    const auto& img = picture.image();
    // The +166 band at y ≈ 42.7: its fill row 43 under the faint outline, the outline alone on 42.
    EXPECT_TRUE(pixelNear(img, 200, 43, 0xFF3E0000, 2));
    // An outline of 0.3 alone has alpha 0x4D. Over the band's fill it darkens red 0x58, 88, to
    // about 62, the 0x3E expected on row 43.
    EXPECT_TRUE(pixelNear(img, 200, 42, 0x4D000000, 2));
    EXPECT_TRUE(pixelNear(img, 200, 41, 0, 0));
    // The −166 band at y ≈ 195.3: fill row 195, outline rows 195 and 196.
    EXPECT_TRUE(pixelNear(img, 200, 195, 0xFF3E0000, 2));
    EXPECT_TRUE(pixelNear(img, 200, 196, 0x4D000000, 2));
    // Axis and zero line.
    EXPECT_TRUE(pixelNear(img, 10, 5, 0x80FFFFFF, 1));
    // The axis is a child and is painted over the points, so row 120 holds the zero line. The
    // point below is therefore probed on row 121.
    EXPECT_TRUE(pixelNear(img, 300, 120, 0x80FFFFFF, 1));
    // A point: its fill inside a black outline.
    EXPECT_TRUE(pixelNear(img, 102, 121, 0xFF00FFFF, 0));
    EXPECT_TRUE(pixelNear(img, 100, 121, 0xFF000000, 0));
    EXPECT_TRUE(pixelNear(img, 104, 121, 0xFF000000, 0));
    // The point at time 0 sits left of the axis, at x 0.
    EXPECT_TRUE(pixelNear(img, 2, int(place(10)) + 2, 0xFFFFFFFF, 0));

    // Copied twice more without clearing, the faint parts grow more opaque.
    picture.draw(*graph);
    picture.draw(*graph);
    // Three layers of 0.3 leave 0.7³ = 0.343 uncovered, an alpha of about 0xA8; three layers of
    // 0.5 reach 0.875, or 0xDF.
    EXPECT_TRUE(pixelNear(picture.image(), 200, 42, 0xA8000000, 3));
    EXPECT_TRUE(pixelNear(picture.image(), 10, 5, 0xDFFFFFFF, 3));
}

} // namespace
