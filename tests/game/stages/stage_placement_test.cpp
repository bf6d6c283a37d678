// The play state's side: adding the layers, swapping the stage, the step-timed layers.
#include "stage_fixture.hpp"

#include "engine/scene/state.hpp"
#include "game/actors/StagePlacement.hpp"

#include <string>
#include <vector>

namespace {

class StagePlacement : public StagePackTest {};

TEST_F(StagePlacement, ChangingToTheSameStageRebuildsItInTheSameSlots) {
    engine::State playState;
    auto before = std::make_shared<engine::Sprite>(); // something already on stage
    playState.add(before);
    auto first = changeStage(playState, "metro");
    // Skips the sprite added first. Holding these pointers also keeps the old layers alive, so a
    // new layer cannot reuse an old address and the comparison below means something.
    std::vector<std::shared_ptr<engine::Basic>> old(playState.members().begin() + 1,
                                                    playState.members().end());
    auto hero = std::make_shared<engine::Sprite>(); // added after the stage, like a character
    playState.add(hero);

    auto second = changeStage(playState, "metro");
    EXPECT_EQ(PlayState::Stage, second);
    EXPECT_NE(second, first);
    const auto& members = playState.members();
    // One sprite before, the stage's layers, one after: the swap neither adds nor drops a slot.
    ASSERT_EQ(members.size(), 1 + old.size() + 1);
    EXPECT_EQ(members.front(), before);
    EXPECT_EQ(members.back(), hero);
    for (size_t i = 0; i < old.size(); ++i) {
        EXPECT_EQ(members[1 + i], second->toAdd[i]) << i;
        EXPECT_NE(members[1 + i], old[i]) << "fresh layers";
    }
}

TEST_F(StagePlacement, ALargerStageDrawsItsExtraLayersInFront) {
    engine::State playState;
    changeStage(playState, "haunt");
    auto hero = std::make_shared<engine::Sprite>();
    playState.add(hero);
    auto cruiser = changeStage(playState, "cruiser");
    const auto& members = playState.members();
    // The first stage filled one slot and the new one lists three layers. The first layer takes
    // the old slot; the other two find none and go to the end, past the hero.
    ASSERT_EQ(members.size(), 4u);
    EXPECT_EQ(members[0], cruiser->toAdd[0]);
    EXPECT_EQ(members[1], hero);
    EXPECT_EQ(members[2], cruiser->toAdd[1]);
    EXPECT_EQ(members[3], cruiser->toAdd[2]);
    // The front layers are the session's to add; the swap leaves them out.
    EXPECT_FALSE(playState.contains(cruiser->layInFront[0].front().get()));
}

TEST_F(StagePlacement, StepTimedLayersToggleOrFade) {
    Stage stage("stage");
    auto bg = stage.swagBacks.at("bg");
    auto front = stage.swagBacks.at("stageFront");
    auto curtains = stage.swagBacks.at("stageCurtains");
    // Layers are keyed by the step at which they change; these are the same sprites that swagBacks
    // holds.
    stage.slowBacks[16] = {front, curtains};
    struct Fade {
        engine::Sprite* sprite;
        double alpha, seconds;
    };
    std::vector<Fade> fades;
    // Stands in for the tween: it only notes the request, so alpha itself never changes here.
    StageFade record = [&](engine::Sprite& s, double alpha, double seconds) {
        fades.push_back({&s, alpha, seconds});
    };

    // Step 15 has no entry, so nothing happens.
    showSlowBacks(stage, 15, record);
    EXPECT_TRUE(front->visible);
    showSlowBacks(stage, 16, record);
    EXPECT_FALSE(front->visible);
    EXPECT_FALSE(curtains->visible);
    EXPECT_TRUE(bg->visible);
    // Each call flips visibility, so a second call for the same step undoes the first. Call it
    // once a step.
    showSlowBacks(stage, 16, record);
    EXPECT_TRUE(front->visible);
    EXPECT_TRUE(fades.empty());

    // With hideLastBG set, the same step fades instead: layers not listed for it go to alpha 0,
    // the listed ones to 1.
    stage.hideLastBG = true;
    stage.tweenDuration = 0.5;
    showSlowBacks(stage, 16, record);
    // One request for each layer in swagBacks: first bg, which step 16 does not list, then the two
    // it does.
    ASSERT_EQ(fades.size(), 3u);
    EXPECT_EQ(fades[0].sprite, bg.get());
    EXPECT_DOUBLE_EQ(fades[0].alpha, 0);
    EXPECT_EQ(fades[1].sprite, front.get());
    EXPECT_EQ(fades[2].sprite, curtains.get());
    for (size_t i = 1; i < 3; ++i) {
        EXPECT_DOUBLE_EQ(fades[i].alpha, 1);
    }
    for (const Fade& f : fades) {
        EXPECT_DOUBLE_EQ(f.seconds, 0.5);
    }
    EXPECT_TRUE(front->visible) << "fading leaves visibility alone";
}

} // namespace
