// The two dancer kinds: poses, forced restarts, the scared look, access by name.
#include "stage_fixture.hpp"

#include "engine/util/props.hpp"
#include "game/actors/BackgroundDancer.hpp"
#include "game/actors/BackgroundGirls.hpp"

#include <string>
#include <vector>

namespace {

// The frame names an animation shows, in order.
std::vector<std::string> frameNames(const engine::Sprite& sprite, const std::string& animation) {
    std::vector<std::string> names;
    const engine::Animation* anim = sprite.animation().getByName(animation);
    // A missing animation gives an empty list, so the comparison fails with a readable message
    // instead of a null access.
    if (!anim) {
        return names;
    }
    for (int index : anim->frames) {
        const engine::Frame* frame = sprite.frames()->at(index);
        // A missing frame keeps its place in the list, so a mismatch shows which position is
        // wrong.
        names.push_back(frame ? frame->name : "<none>");
    }
    return names;
}

// Builds the expected names for both ends inclusive, padded to four digits: 7 becomes "0007" and
// 14 becomes "0014".
std::vector<std::string> numbered(const std::string& prefix, int from, int to) {
    std::vector<std::string> names;
    for (int i = from; i <= to; ++i) {
        std::string digits = std::to_string(i);
        names.push_back(prefix + std::string(4 - digits.size(), '0') + digits);
    }
    return names;
}

class BackgroundDancers : public StagePackTest {};

TEST_F(BackgroundDancers, PosesUseTheirFrameNumbers) {
    BackgroundDancer dancer(0, 0);
    EXPECT_EQ(frameNames(dancer, "danceLeft"), numbered("bg dancer sketch PINK", 0, 14));
    EXPECT_EQ(frameNames(dancer, "danceRight"), numbered("bg dancer sketch PINK", 15, 29));
    BackgroundGirls girls(0, 0);
    // Frame 14 belongs to neither pose of the girls.
    EXPECT_EQ(frameNames(girls, "danceLeft"), numbered("BG girls group", 0, 13));
    EXPECT_EQ(frameNames(girls, "danceRight"), numbered("BG girls group", 15, 29));
    // The casts give both pointers one type, which the braced list needs for the loop variable to
    // be deduced.
    for (const engine::Sprite* sprite :
         {static_cast<engine::Sprite*>(&dancer), static_cast<engine::Sprite*>(&girls)}) {
        for (const char* pose : {"danceLeft", "danceRight"}) {
            const engine::Animation* anim = sprite->animation().getByName(pose);
            ASSERT_NE(anim, nullptr) << pose;
            EXPECT_DOUBLE_EQ(anim->frameRate(), 24);
            EXPECT_FALSE(anim->looped);
        }
    }
    EXPECT_TRUE(dancer.antialiasing);
    // The fixture's save record has antialiasing on; the girls go without it all the same.
    EXPECT_FALSE(girls.antialiasing);
}

// Both kinds dance alike: a fresh one shows "danceLeft" from frame 0, then each call plays the
// other pose from its first frame, even when that pose was under way.
template <typename Dancer> void checkAlternation(Dancer& dancer) {
    auto& animation = dancer.animation();
    EXPECT_EQ(animation.name(), "danceLeft");
    EXPECT_EQ(animation.curAnim()->curFrame(), 0);
    // danceDir tells which pose is showing: false for "danceLeft", true for "danceRight". dance()
    // flips it and plays the matching pose, so the first call on a fresh dancer gives
    // "danceRight".
    EXPECT_FALSE(dancer.danceDir);
    const std::vector<std::pair<const char*, bool>> expected = {
        {"danceRight", true}, {"danceLeft", false}, {"danceRight", true}, {"danceLeft", false}};
    for (const auto& [pose, dir] : expected) {
        // 0.2 s at 24 frames a second is 4.8 frames, enough to leave frame 0 but well short of the
        // pose's end.
        dancer.update(0.2);
        // Without this guard the check for frame 0 below would pass even if dance() did not
        // restart anything.
        ASSERT_GT(animation.curAnim()->curFrame(), 0) << "the pose did not advance";
        dancer.dance();
        EXPECT_EQ(animation.name(), pose);
        EXPECT_EQ(dancer.danceDir, dir);
        EXPECT_EQ(animation.curAnim()->curFrame(), 0);
        // curFrame counts within the pose, frameIndex within the atlas: "danceRight" starts at 0
        // in the first and 15 in the second.
        EXPECT_EQ(dancer.frameIndex(), animation.curAnim()->frames.front());
    }
    // A pose danced twice in a row restarts too: bring the direction back and dance again.
    dancer.update(0.2);
    // The loop ended on "danceLeft" with the flag false. Raising it makes the next flip land on
    // "danceLeft" again, so the pose already playing is asked for once more.
    dancer.danceDir = true;
    dancer.dance();
    EXPECT_EQ(animation.name(), "danceLeft");
    EXPECT_EQ(animation.curAnim()->curFrame(), 0);
    // Not looped: a pose left alone stays on its last frame.
    dancer.update(10);
    // The longer poses have 15 frames, about 0.63 s, so ten seconds is far past the end.
    EXPECT_TRUE(animation.finished());
    EXPECT_EQ(dancer.frameIndex(), animation.curAnim()->frames.back());
}

TEST_F(BackgroundDancers, DancerAlternatesItsPoses) {
    BackgroundDancer dancer(10, 20);
    EXPECT_DOUBLE_EQ(dancer.x, 10);
    EXPECT_DOUBLE_EQ(dancer.y, 20);
    checkAlternation(dancer);
}

TEST_F(BackgroundDancers, GirlsAlternateTheirPoses) {
    BackgroundGirls girls(0, 0);
    checkAlternation(girls);
}

TEST_F(BackgroundDancers, ScaredGirlsKeepTheScaredPoses) {
    BackgroundGirls girls(0, 0);
    girls.getScared();
    // getScared() swaps the frames behind both pose names and then dances once, which is why a
    // fresh group ends up on "danceRight" at frame 15.
    EXPECT_EQ(girls.animation().name(), "danceRight");
    EXPECT_TRUE(girls.danceDir);
    EXPECT_EQ(frameNames(girls, "danceRight"), numbered("BG fangirls dissuaded", 15, 29));
    EXPECT_EQ(frameNames(girls, "danceLeft"), numbered("BG fangirls dissuaded", 0, 13));
    EXPECT_EQ(girls.frame()->name, "BG fangirls dissuaded0015");
    girls.dance();
    // Later dances go on alternating under the same names and never return to the calm frames.
    EXPECT_EQ(girls.frame()->name, "BG fangirls dissuaded0000");
    girls.dance();
    EXPECT_EQ(girls.frame()->name, "BG fangirls dissuaded0015");
}

TEST_F(BackgroundDancers, DanceAndDirectionByName) {
    BackgroundGirls girls(0, 0);
    engine::props::call(girls, "dance");
    EXPECT_EQ(girls.animation().name(), "danceRight");
    // The flag is already true after the first dance; writing it by name must leave a real bool
    // that the next dance flips to false.
    engine::props::set(girls, "danceDir", true);
    engine::props::call(girls, "dance");
    EXPECT_EQ(girls.animation().name(), "danceLeft");
    EXPECT_FALSE(engine::props::get(girls, "danceDir").toBool());
    engine::props::call(girls, "getScared");
    EXPECT_EQ(girls.frame()->name, "BG fangirls dissuaded0015");
    const engine::PropsClass* cls = engine::props::classOf(girls);
    ASSERT_NE(cls, nullptr);
    auto fields = cls->fieldNames();
    EXPECT_NE(std::find(fields.begin(), fields.end(), "danceDir"), fields.end());

    BackgroundDancer dancer(0, 0);
    engine::props::call(dancer, "dance");
    EXPECT_TRUE(engine::props::get(dancer, "danceDir").toBool());
    // getScared belongs to the girls alone, so asking the dancer for it by name must find nothing.
    EXPECT_FALSE(engine::props::has(dancer, "getScared"));
}

TEST_F(BackgroundDancers, MissingAtlasGivesAQuietDancer) {
    engine::Assets::reset(); // no pack: every lookup misses
    BackgroundDancer dancer(0, 0);
    EXPECT_EQ(dancer.numFrames(), 0);
    dancer.dance();
    dancer.update(0.1);
    // The direction flips even with no pose to play, so the alternation does not depend on the
    // atlas.
    EXPECT_TRUE(dancer.danceDir);
    BackgroundGirls girls(0, 0);
    girls.getScared();
    // With no frames there is no current animation, so code that reads curAnim() must allow for
    // null.
    EXPECT_EQ(girls.animation().curAnim(), nullptr);
}

} // namespace
