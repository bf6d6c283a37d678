/*
 * Checks a Bar first as a value with a filled rectangle and then as the pictures it draws. A
 * value, set directly or read from a lambda or a named field, is clamped to the range and becomes
 * a percentage, and fill direction and number of divisions turn that into the rectangle. When
 * drawn, the empty picture comes first and the revealed part of the fill goes over it. A source is
 * read at construction and again at each update, so a changed source shows only after an update or
 * a step.
 */
#include "engine/fx/bar.hpp"
#include "engine/scene/g.hpp"
#include "engine/util/log.hpp"
#include "tests/support/headless_game.hpp"

#include <gtest/gtest.h>

#include <cmath>

namespace {

using engine::Bar;
using engine::BarFillDirection;
using engine::Rect;
using zestrel::test::HeadlessGame;

// Something with a Float field reachable by name, as a state holding the bar is.
struct Holder {
    double health = 1;
};
// Registers the field during static initialisation, before any test looks it up by name. The bool
// only gives the lambda something to initialise.
const bool kHolderProps = [] {
    engine::props::define<Holder>("Holder").field("health", &Holder::health);
    return true;
}();

TEST(BarValue, PercentRangeAndDivisions) {
    Bar bar(0, 0, BarFillDirection::LEFT_TO_RIGHT, 100, 10);
    EXPECT_EQ(bar.value(), 0);
    bar.setValue(40);
    EXPECT_DOUBLE_EQ(bar.percent(), 40);
    bar.setValue(250);
    EXPECT_EQ(bar.value(), 100);
    // NaN is ignored rather than clamped, so the former 100 stays.
    bar.setValue(std::nan(""));
    EXPECT_EQ(bar.value(), 100);

    // Narrowing the range clamps the current value at once: 100 becomes 2.
    bar.setRange(0, 2);
    EXPECT_EQ(bar.value(), 2);
    bar.setValue(0.5);
    EXPECT_DOUBLE_EQ(bar.percent(), 25);
    // An empty or inverted range counts as one unit wide.
    for (auto [min, max] : {std::pair{5.0, 5.0}, std::pair{5.0, 1.0}}) {
        bar.setRange(min, max);
        EXPECT_EQ(bar.max(), 6);
        bar.setValue(5.5);
        // The range is now 5 to 6, so 5.5 lies halfway.
        EXPECT_DOUBLE_EQ(bar.percent(), 50);
    }

    bar.setRange(0, 100);
    bar.setValue(29);
    EXPECT_EQ(bar.filledRect(), (Rect{0, 0, 29, 10}));
    bar.setNumDivisions(10);
    // Only whole divisions are filled: 29 % of ten divisions is 2.9, cut to 2, which is 20 pixels.
    EXPECT_EQ(bar.filledRect(), (Rect{0, 0, 20, 10}));
    bar.setValue(9);
    // 9 % does not fill even one division, and an empty fill is reported as no rectangle instead
    // of one with zero width.
    EXPECT_FALSE(bar.filledRect());
    bar.setNumDivisions(0);
    EXPECT_EQ(bar.numDivisions(), 1);
}

TEST(BarValue, FillDirections) {
    struct Case {
        BarFillDirection direction;
        Rect filled;
    };
    // A quarter of 100 is 25 and a quarter of 10 is 2.5, rounded up to 3. The inside-out fills
    // start at half of what remains, cut down: 75 / 2 gives 37 and 7 / 2 gives 3.
    const std::vector<Case> cases{
        {BarFillDirection::LEFT_TO_RIGHT, {0, 0, 25, 10}},
        {BarFillDirection::RIGHT_TO_LEFT, {75, 0, 25, 10}},
        {BarFillDirection::TOP_TO_BOTTOM, {0, 0, 100, 3}},
        {BarFillDirection::BOTTOM_TO_TOP, {0, 7, 100, 3}},
        {BarFillDirection::HORIZONTAL_INSIDE_OUT, {37, 0, 25, 10}},
        {BarFillDirection::VERTICAL_INSIDE_OUT, {0, 3, 100, 3}},
    };
    for (const auto& c : cases) {
        Bar bar(0, 0, c.direction, 100, 10);
        bar.setValue(25);
        EXPECT_EQ(bar.filledRect(), c.filled) << int(c.direction);
    }
}

TEST(BarValue, ReadsItsSourceAtEveryUpdate) {
    double level = 30;
    Bar byLambda(0, 0, BarFillDirection::LEFT_TO_RIGHT, 100, 10, [&] { return level; });
    EXPECT_EQ(byLambda.value(), 30);
    level = 70;
    EXPECT_EQ(byLambda.value(), 30);
    byLambda.update(0);
    EXPECT_EQ(byLambda.value(), 70);

    Holder holder;
    // The bar is handed the address of holder, which therefore has to outlive it. Health 1 in the
    // range 0 to 2 is 50 %.
    Bar byName(0, 0, BarFillDirection::RIGHT_TO_LEFT, 100, 10, &holder, "health", 0, 2);
    EXPECT_DOUBLE_EQ(byName.percent(), 50);
    holder.health = 2;
    byName.update(0);
    EXPECT_DOUBLE_EQ(byName.percent(), 100);
    EXPECT_DOUBLE_EQ(engine::props::get(byName, "percent").toFloat(), 100);
    // Setting the value by name lasts until the next update, which reads holder again.
    engine::props::set(byName, "value", 0.5);
    EXPECT_DOUBLE_EQ(byName.percent(), 25);

    // A field that does not exist is reported once and leaves the value alone.
    std::vector<std::string> lines;
    engine::setLogSink([&](engine::LogLevel, std::string_view t) { lines.emplace_back(t); });
    // Construction and both updates ask for the missing field, yet only one line may be logged.
    Bar wrong(0, 0, BarFillDirection::LEFT_TO_RIGHT, 100, 10, &holder, "healht", 0, 2);
    wrong.update(0);
    wrong.update(0);
    engine::setLogSink({});
    EXPECT_EQ(wrong.value(), 0);
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_NE(lines[0].find("healht"), std::string::npos);
}

class BarDraw : public ::testing::Test {
protected:
    BarDraw() : h([] { return std::make_shared<engine::State>(); }, 400, 300) {}
    // Adds the bar on the first call only, then steps a frame. The step also updates the bar, so a
    // changed level is already in the draws returned.
    std::vector<engine::DrawRecord> drawn(std::shared_ptr<Bar> bar) {
        if (!added) {
            h.game().state()->add(bar);
            added = true;
        }
        h.step();
        return h.cameraDraws();
    }
    HeadlessGame h;
    bool added = false;
};

TEST_F(BarDraw, EmptyPictureThenTheRevealedFill) {
    double level = 50;
    auto bar = std::make_shared<Bar>(10, 20, BarFillDirection::RIGHT_TO_LEFT, 60, 8,
                                     [&] { return level; });
    bar->createFilledBar(0xFF800000, 0xFF00FF00);
    auto d = drawn(bar);
    ASSERT_EQ(d.size(), 2u);
    EXPECT_EQ(d[0].source, (Rect{0, 0, 60, 8}));
    EXPECT_EQ(d[0].corners[0], (engine::Point{10, 20}));
    // Half of 60 is 30, and filling from the right leaves the first 30 pixels out, so the fill is
    // drawn at 10 + 30 = 40.
    EXPECT_EQ(d[1].source, (Rect{30, 0, 30, 8}));
    EXPECT_EQ(d[1].corners[0], (engine::Point{40, 20}));
    EXPECT_NE(d[0].textureKey, d[1].textureKey);

    // Mirrored, the fill grows from the other side; tint and shader reach both parts.
    auto shader =
        std::make_shared<engine::GraphicsShader>("void main() { gl_FragColor = vec4(1.0); }");
    bar->flipX = true;
    bar->shader = shader;
    bar->setColor(0xFF0000);
    level = 25;
    d = drawn(bar);
    ASSERT_EQ(d.size(), 2u);
    // 25 % of 60 is 15 pixels, cut from the right end at 45. Mirroring puts them at the left, so
    // the source's right corner lands on the bar's left edge, x = 10.
    EXPECT_EQ(d[1].source, (Rect{45, 0, 15, 8}));
    EXPECT_EQ(d[1].corners[1], (engine::Point{10, 20}));
    EXPECT_EQ(d[1].shader, shader.get());
    EXPECT_EQ(d[1].color.greenMultiplier, 0);

    level = 0;
    // With nothing filled only the empty picture is drawn.
    EXPECT_EQ(drawn(bar).size(), 1u);
}

TEST_F(BarDraw, ImageBarsTakeTheirSizeFromThePictures) {
    auto empty = std::make_shared<engine::BitmapData>(80, 6, true, 0xFF202020);
    auto fill = std::make_shared<engine::BitmapData>(80, 6, true, 0xFF2080FF);
    auto bar = std::make_shared<Bar>(0, 0, BarFillDirection::LEFT_TO_RIGHT, 10, 10);
    bar->createImageBar(empty, fill);
    EXPECT_EQ(bar->barWidth(), 80);
    // The sprite's own width follows the picture too, not just barWidth().
    EXPECT_EQ(bar->width, 80);
    bar->setValue(50);
    auto d = drawn(bar);
    ASSERT_EQ(d.size(), 2u);
    EXPECT_EQ(d[1].source, (Rect{0, 0, 40, 6}));

    // A missing fill picture becomes its background colour at the empty picture's size.
    bar->createImageBar(empty, nullptr, engine::Color::BLACK, 0xFF00FF00);
    d = drawn(bar);
    ASSERT_EQ(d.size(), 2u);
    EXPECT_EQ(d[1].source, (Rect{0, 0, 40, 6}));
    // The texture key of a plain colour fill contains the colour, which shows which one was used.
    EXPECT_NE(d[1].textureKey.find("FF00FF00"), std::string::npos) << d[1].textureKey;
}

} // namespace
