// Health icons: the name rules, the two faces, mirroring, the old icon and tracking.
#include "actor_fixture.hpp"

#include "game/actors/HealthIcon.hpp"

namespace {

// Checks how a character name turns into an icon sheet, an animation and a smoothing flag, and
// then how a live icon behaves. The two static name rules are tested without an icon. The other
// tests build icons by name and drive them through update, changeIcon, swapOldIcon or a tracker,
// after putting the save data into the state they need.
class HealthIconTest : public notes_test::ActorTest {};

TEST(HealthIconNames, CutAtTheFirstDashExceptTwoNames) {
    // The exact names "hero-pixel" and "hero-old" stay whole, and other names are cut before their
    // first dash. The suffix alone is not enough, as "pal-pixel" shows, and a leading dash leaves
    // an empty name.
    const std::vector<std::pair<std::string, std::string>> cases = {
        {"hero", "hero"},
        {"hero-car", "hero"},
        {"hero-winter", "hero"},
        {"hero-pixel", "hero-pixel"},
        {"hero-old", "hero-old"},
        {"hero-pixel-dead", "hero"},
        {"pal-pixel", "pal"},
        {"idol-angry", "idol"},
        {"duo-winter", "duo"},
        {"diva-car", "diva"},
        {"pal2.5", "pal2.5"},
        {"", ""},
        {"-x", ""},
    };
    for (const auto& [character, icon] : cases) {
        EXPECT_EQ(HealthIcon::iconName(character), icon) << character;
    }
    // For idol and wraith the start of the name decides, so "idolx" is unsmoothed while "xidol" in
    // the next loop is smoothed.
    for (const char* unsmoothed : {"hero-pixel", "idol", "idolx", "wraith", "wraith2"}) {
        EXPECT_FALSE(HealthIcon::smoothed(unsmoothed)) << unsmoothed;
    }
    for (const char* smoothed : {"hero", "pal", "hero-old", "pixel", "xidol"}) {
        EXPECT_TRUE(HealthIcon::smoothed(smoothed)) << smoothed;
    }
}

TEST_F(HealthIconTest, DefaultIconShowsTheFirstOfTwoFaces) {
    HealthIcon icon;
    EXPECT_EQ(icon.char_, "hero");
    EXPECT_FALSE(icon.isPlayer);
    // A 300 × 150 sheet cut into two 150 px faces, side by side.
    ASSERT_EQ(icon.numFrames(), 2);
    EXPECT_EQ(icon.frames()->at(1)->region.x, 150);
    EXPECT_EQ(icon.frames()->at(1)->region.y, 0);
    EXPECT_NE(icon.graphic()->key().find("icons/icon-hero.png"), std::string::npos);
    EXPECT_EQ(icon.animation().name(), "hero");
    EXPECT_EQ(icon.animation().frameIndex(), 0);
    EXPECT_DOUBLE_EQ(icon.frameWidth, 150);
    EXPECT_DOUBLE_EQ(icon.frameHeight, 150);
    EXPECT_FALSE(icon.animation().flipX());
    EXPECT_TRUE(icon.antialiasing);
    EXPECT_EQ(icon.scrollFactor.x, 0);
    EXPECT_EQ(icon.scrollFactor.y, 0);
    // The face never advances by itself.
    for (int i = 0; i < 100; ++i) {
        icon.update(0.1);
    }
    EXPECT_EQ(icon.animation().frameIndex(), 0);
    // The owner sets the losing face.
    icon.animation().curAnim()->setCurFrame(1);
    EXPECT_EQ(icon.animation().frameIndex(), 1);
    // Changing the icon starts again on the first face, so an owner must set the losing face again
    // afterwards.
    icon.changeIcon("pal");
    EXPECT_EQ(icon.animation().frameIndex(), 0);
}

TEST_F(HealthIconTest, AntialiasingBySheetAndSetting) {
    // The results fit the smoothing rule applied to the cut name: "hero-pixel-dead" becomes "hero"
    // and is smooth, "idol-angry" becomes "idol" and is not.
    const std::vector<std::pair<std::string, bool>> cases = {
        {"hero-pixel", false}, {"hero-pixel-dead", true}, {"wraith", false},
        {"idol-angry", false}, {"pal-pixel", true},       {"duo-winter", true}};
    for (const auto& [name, smooth] : cases) {
        EXPECT_EQ(HealthIcon(name).antialiasing, smooth) << name;
    }
    save().set("antialiasing", false);
    EXPECT_FALSE(HealthIcon("hero").antialiasing);
    // A missing setting counts as off.
    save().remove("antialiasing");
    EXPECT_FALSE(HealthIcon("hero").antialiasing);
}

TEST_F(HealthIconTest, PlayerIconStaysMirroredThroughTheOldIcon) {
    HealthIcon icon("hero-car", true);
    EXPECT_TRUE(icon.animation().flipX());
    // The first call loads the old sheet and the second must bring back the full name "hero-car",
    // with the mirroring kept across both sheet changes.
    icon.swapOldIcon();
    EXPECT_TRUE(icon.isOldIcon);
    EXPECT_EQ(icon.animation().name(), "hero-old");
    EXPECT_NE(icon.graphic()->key().find("icon-hero-old"), std::string::npos);
    EXPECT_TRUE(icon.animation().flipX());
    icon.swapOldIcon();
    EXPECT_FALSE(icon.isOldIcon);
    EXPECT_EQ(icon.char_, "hero-car");
    EXPECT_EQ(icon.animation().name(), "hero");
    EXPECT_TRUE(icon.animation().flipX());
}

TEST_F(HealthIconTest, FollowsItsTrackerAfterTheSpriteUpdate) {
    HealthIcon icon("pal");
    icon.setPosition(5, 7);
    icon.update(0.5);
    EXPECT_EQ(icon.x, 5);
    EXPECT_EQ(icon.y, 7);
    auto entry = std::make_shared<engine::Object>(200, 300, 120, 40);
    icon.sprTracker = entry;
    // In half a second this velocity would carry the icon 500 px. None of it shows, because the
    // tracker's position is written after the sprite's own motion.
    icon.velocity = {1000, 1000};
    icon.update(0.5);
    EXPECT_EQ(icon.x, 200 + 120 + 10);
    EXPECT_EQ(icon.y, 300 - 30);
    entry->y = 500;
    icon.update(0.5);
    EXPECT_EQ(icon.y, 470);
}

TEST_F(HealthIconTest, MissingSheetLeavesAnEmptyIcon) {
    HealthIcon icon("nobody-here");
    EXPECT_EQ(icon.numFrames(), 0);
    EXPECT_EQ(icon.animation().curAnim(), nullptr);
    // With no current animation, update must still run without dereferencing it.
    icon.update(0.1);
}

} // namespace
