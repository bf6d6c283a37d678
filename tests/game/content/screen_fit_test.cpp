// Pictures the screens place near an edge of the 1280×720 window show whole: the drawn (not
// transparent) part of every frame, put where and as large as the screen puts it, lies inside
// the window. Positions and scales are the screens' own.
#include "pack_files.hpp"

#include "engine/gfx/image.hpp"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <memory>
#include <string>
#include <vector>

namespace {

constexpr double kWindowW = 1280, kWindowH = 720;

struct Box {
    double x0, y0, x1, y1;
    bool empty() const { return x1 <= x0 || y1 <= y0; }
};

// The drawn part of a region of an image, in the region's own coordinates.
Box inkOf(const engine::Image& image, int rx, int ry, int rw, int rh) {
    int x0 = rw, y0 = rh, x1 = -1, y1 = -1;
    for (int y = 0; y < rh; ++y) {
        for (int x = 0; x < rw; ++x) {
            if ((image.getPixel32(rx + x, ry + y) >> 24) > 8) {
                x0 = std::min(x0, x), y0 = std::min(y0, y);
                x1 = std::max(x1, x), y1 = std::max(y1, y);
            }
        }
    }
    if (x1 < 0) {
        return {0, 0, 0, 0};
    }
    return {double(x0), double(y0), double(x1 + 1), double(y1 + 1)};
}

// Where a frame of w×h lands: its top-left at (x, y) and drawn `scale` times its size about
// its centre (a sprite without a hitbox update), or from its top-left (after one).
struct Placement {
    double x, y, scale;
    bool aboutCentre;
    Box map(const Box& ink, double w, double h) const {
        const double ox = aboutCentre ? x + w / 2 - w / 2 * scale : x;
        const double oy = aboutCentre ? y + h / 2 - h / 2 * scale : y;
        return {ox + ink.x0 * scale, oy + ink.y0 * scale, ox + ink.x1 * scale, oy + ink.y1 * scale};
    }
};

void expectInside(const Box& b, const std::string& what) {
    EXPECT_GE(b.x0, 0) << what;
    EXPECT_GE(b.y0, 0) << what;
    EXPECT_LE(b.x1, kWindowW) << what;
    EXPECT_LE(b.y1, kWindowH) << what;
}

std::shared_ptr<engine::Image> load(const std::string& rel) {
    auto image = engine::Image::load(pack_test::assets(rel).string());
    EXPECT_TRUE(image) << rel;
    return image;
}

// Every frame of the atlas whose name starts with `prefix`, placed by `where`.
void expectAtlasFramesInside(const std::string& atlas, const std::string& prefix,
                             const Placement& where) {
    auto image = load(atlas + ".png");
    ASSERT_TRUE(image);
    int seen = 0;
    for (const auto& f : pack_test::sparrowFrames(pack_test::assets(atlas + ".xml"))) {
        if (f.name.rfind(prefix, 0) != 0) {
            continue;
        }
        ++seen;
        Box ink = inkOf(*image, f.x, f.y, f.w, f.h);
        ASSERT_FALSE(ink.empty()) << f.name << " draws nothing";
        // A trimmed frame's region sits inside the full frame the screen places.
        ink = {ink.x0 - f.frameX, ink.y0 - f.frameY, ink.x1 - f.frameX, ink.y1 - f.frameY};
        expectInside(where.map(ink, f.fullW, f.fullH), atlas + " " + f.name);
    }
    EXPECT_GT(seen, 0) << atlas << ": no frame " << prefix;
}

TEST(ScreenFit, MainMenuEntriesIncludingTheCornerIcons) {
    // Entries at x 50 (0.3) one under the other; trophies and extras at x 1200 (0.28), moved up.
    const std::vector<std::string> keys = {"story", "free", "credit", "options", "trophy", "extra"};
    for (size_t i = 0; i < keys.size(); ++i) {
        const bool corner = i == 4 || i == 5;
        const double y = 160.0 * double(i) + 60 - (i == 4 ? 660 : i == 5 ? 490 : 0);
        const Placement where{corner ? 1200.0 : 50.0, y, corner ? 0.28 : 0.3, false};
        for (const char* state : {"idle", "select"}) {
            expectAtlasFramesInside("images/menu", "menu " + keys[i] + state, where);
        }
    }
}

TEST(ScreenFit, StatusEffectIconsAtTheRightEdge) {
    const std::vector<std::pair<std::string, double>> icons = {
        {"Weakness", 80}, {"Strength", 160}, {"Speed", 250},        {"Invisability", 340},
        {"Blind", 430},   {"Posion", 520},   {"Regeneration", 610}, {"Luck", 700}};
    for (const auto& [name, y] : icons) {
        auto image = load("shared/images/effecticons/" + name + ".png");
        ASSERT_TRUE(image);
        const Box ink = inkOf(*image, 0, 0, image->width(), image->height());
        ASSERT_FALSE(ink.empty()) << name;
        expectInside(Placement{1250, y, 4.5, true}.map(ink, image->width(), image->height()), name);
    }
}

TEST(ScreenFit, TitleLogoSingerAndPrompt) {
    for (const char* logo : {"images/logoBumpin", "images/TobrenEngineLogoBumpin"}) {
        expectAtlasFramesInside(logo, "logo bumpin", {-150, -100, 1, false});
    }
    // The singer at half size, left at 0.4 of the width - 380, top at 0.07 of the height - 500.
    expectAtlasFramesInside("images/Kazam", "Quorvane Title Screen",
                            {kWindowW * 0.4 - 380, kWindowH * 0.07 - 500, 0.5, true});
    expectAtlasFramesInside("images/titleEnter", "", {100, kWindowH * 0.8, 1, false});
}

TEST(ScreenFit, StoryMenuDifficultyBetweenItsArrows) {
    // The selector sits right of the centred week title; the right arrow is placed from the
    // width of the atlas's first frame, which the difficulty sprite still has when it is placed.
    auto title = load("images/storymenu/week0.png");
    auto ui = load("images/campaign_menu_UI_assets.png");
    ASSERT_TRUE(title && ui);
    const auto frames =
        pack_test::sparrowFrames(pack_test::assets("images/campaign_menu_UI_assets.xml"));
    ASSERT_FALSE(frames.empty());
    auto frame = [&](const std::string& name) {
        for (const auto& f : frames) {
            if (f.name == name) {
                return f;
            }
        }
        ADD_FAILURE() << "no frame " << name;
        return pack_test::Frame{};
    };
    const double titleX = std::floor((kWindowW - title->width()) / 2);
    const double leftX = titleX + title->width() + 10;
    const double wordX = leftX + 130;
    const double rightX = wordX + frames.front().w + 50;
    const auto right = frame("arrow right0000");
    const Box rightInk = Placement{rightX, 0, 1, false}.map(
        inkOf(*ui, right.x, right.y, right.w, right.h), right.w, right.h);
    EXPECT_LE(rightInk.x1, kWindowW) << "the right arrow";
    const std::vector<std::pair<std::string, double>> words = {
        {"EASY0000", 20}, {"NORMAL0000", 70}, {"HARD0000", 20}};
    for (const auto& [name, offset] : words) {
        const auto f = frame(name);
        const Box ink =
            Placement{wordX - offset, 0, 1, false}.map(inkOf(*ui, f.x, f.y, f.w, f.h), f.w, f.h);
        EXPECT_LE(ink.x1, rightInk.x0) << name << " runs under the right arrow";
        const auto left = frame("arrow left0000");
        EXPECT_GE(ink.x0, leftX + left.w) << name << " runs under the left arrow";
    }
}

TEST(ScreenFit, HealthIconsEndAboveTheScoreLine) {
    // Icons hang from the health bar (y 0.9 of the height, + 4), half their 150 px above it; the
    // score line starts 50 px under the bar's background.
    const double iconY = kWindowH * 0.9 + 4 - 75;
    const double scoreY = kWindowH * 0.9 + 50;
    for (const char* name : {"hero", "quorvane", "qorcrazy", "drevonna", "pal", "hero-pixel"}) {
        auto image = load(std::string("images/icons/icon-") + name + ".png");
        ASSERT_TRUE(image);
        for (int face = 0; face < 2; ++face) {
            const Box ink = inkOf(*image, face * 150, 0, 150, 150);
            EXPECT_LE(iconY + ink.y1, scoreY) << name << " face " << face;
            EXPECT_GE(iconY + ink.y0, 0) << name;
        }
    }
}

} // namespace
