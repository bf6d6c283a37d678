// The rules every beat runs: camera and icon pulses by tempo, who dances when, the note order,
// the crowds of "xbeat" and "volatile", and the stage props of the classic stages.
#include "engine/scene/camera.hpp"
#include "engine/scene/g.hpp"
#include "engine/util/random.hpp"
#include "game/actors/HealthIcon.hpp"
#include "game/actors/Note.hpp"
#include "game/actors/Stage.hpp"
#include "game/shell/PlayStateChangeables.hpp"
#include "scripted_fixture.hpp"

using namespace scripted_test;

namespace {

class BeatRulesTest : public ScriptedTest {
protected:
    void beatOn(PlayState& state, int beat) {
        state.curStep = beat * 4;
        state.updateBeat();
        state.beatHit();
    }
    static void setDistractions(bool on) { engine::G::save().data().set("distractions", on); }
};

} // namespace

TEST_F(BeatRulesTest, CameraAndIconsPulseByTempo) {
    auto state = playSong("relinked");
    save().set("camzoom", true);
    state->camZooming = true;
    struct Case {
        double bpm;
        int beat;
        double gameZoom;
        double hudZoom;
        int iconGrowth;
    };
    const Case cases[] = {
        {120, 8, 0.015, 0.03, 30}, // every fourth beat
        {120, 9, 0, 0, 30},
        {339, 12, 0.015, 0.03, 30},
        {340, 16, 0, 0, 4}, // too fast: no pulse, small bops
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.bpm);
        Conductor::bpm = c.bpm;
        engine::G::camera()->zoom = 1;
        state->camHUD->zoom = 1;
        const double iconWidth = state->iconP1->width;
        beatOn(*state, c.beat);
        EXPECT_DOUBLE_EQ(engine::G::camera()->zoom, 1 + c.gameZoom);
        EXPECT_DOUBLE_EQ(state->camHUD->zoom, 1 + c.hudZoom);
        EXPECT_NEAR(state->iconP1->width, int(iconWidth + c.iconGrowth), 1);
    }
    // No pulse past 1.35, nor with the setting off.
    Conductor::bpm = 120;
    engine::G::camera()->zoom = 1.36;
    beatOn(*state, 20);
    EXPECT_DOUBLE_EQ(engine::G::camera()->zoom, 1.36);
    save().set("camzoom", false);
    engine::G::camera()->zoom = 1;
    beatOn(*state, 24);
    EXPECT_DOUBLE_EQ(engine::G::camera()->zoom, 1);
}

TEST_F(BeatRulesTest, SingersDanceOnTheirBeatsButNotAfterTheSongEnds) {
    auto state = playSong("relinked");
    auto& pal = *PlayState::pal;
    auto& hero = *PlayState::hero;
    auto& rival = *PlayState::rival;
    hero.playAnim("hey", true);
    rival.playAnim("singLEFT", true);
    ASSERT_NE(state->currentSection, nullptr);
    // The pal dances from side to side, one side per dance.
    bool side = pal.danced;
    beatOn(*state, 10);
    EXPECT_NE(pal.danced, side);
    EXPECT_EQ(hero.animation().name(), "idle");
    // A singing opponent keeps singing.
    EXPECT_EQ(rival.animation().name(), "singLEFT");

    // The pal dances every palSpeed-th beat only.
    state->palSpeed = 2;
    side = pal.danced;
    beatOn(*state, 11);
    EXPECT_EQ(pal.danced, side);
    beatOn(*state, 12);
    EXPECT_NE(pal.danced, side);

    // After the song ends the beat still pulses, but nobody dances.
    state->endingSong = true;
    hero.playAnim("hey", true);
    side = pal.danced;
    beatOn(*state, 14);
    EXPECT_EQ(hero.animation().name(), "hey");
    EXPECT_EQ(pal.danced, side);
}

TEST_F(BeatRulesTest, NotesAreOrderedByHeightForTheScrollDirection) {
    auto state = playSong("relinked");
    ASSERT_GE(state->notes->length(), 2);
    for (bool downscroll : {false, true}) {
        PlayStateChangeables::useDownscroll = downscroll;
        beatOn(*state, 30);
        const auto& notes = state->notes->members();
        for (size_t i = 1; i < notes.size(); ++i) {
            if (notes[i - 1] && notes[i]) {
                if (downscroll) {
                    EXPECT_LE(notes[i - 1]->y, notes[i]->y) << i;
                } else {
                    EXPECT_GE(notes[i - 1]->y, notes[i]->y) << i;
                }
            }
        }
    }
}

TEST_F(BeatRulesTest, CrowdsBopOnEveryBeat) {
    for (const char* song : {"xbeat", "volatile"}) {
        SCOPED_TRACE(song);
        auto state = playSong(song);
        beatOn(*state, 7);
        const bool xbeat = std::string(song) == "xbeat";
        for (const auto& crowd : {xbeat ? state->xbeat1Boppers : state->ex1Boppers,
                                  xbeat ? state->xbeat4Boppers : state->ex4Boppers,
                                  xbeat ? state->xbeat6Boppers : state->ex6Boppers}) {
            EXPECT_EQ(crowd->animation().name(), "idle");
            EXPECT_FALSE(crowd->animation().finished());
        }
    }
}

TEST_F(BeatRulesTest, ClassicStagePropsMoveOnTheBeat) {
    auto state = playSong("relinked");
    setDistractions(true);
    Conductor::bpm = 400; // every roll succeeds

    PlayState::Stage = std::make_shared<::Stage>("cruiser");
    state->fastCarCanDrive = true;
    ASSERT_TRUE(arrangeRoll([](double roll) { return roll < 10; }));
    beatOn(*state, 1);
    EXPECT_FALSE(state->fastCarCanDrive);
    EXPECT_GT(PlayState::Stage->swagBacks.at("fastCar")->velocity.x, 0);

    PlayState::Stage = std::make_shared<::Stage>("metro");
    state->trainCooldown = 9;
    state->trainMoving = false;
    beatOn(*state, 4);
    EXPECT_TRUE(state->trainMoving);
    int lit = 0;
    PlayState::Stage->swagGroup.at("metroCityLights")->forEach([&](const auto& light) {
        lit += light->visible;
    });
    EXPECT_EQ(lit, 1);

    // With distractions off the roll is still drawn, but nothing counts or starts.
    setDistractions(false);
    state->trainMoving = false;
    state->trainCooldown = 9;
    const auto seed = engine::G::random().currentSeed();
    beatOn(*state, 12);
    EXPECT_NE(engine::G::random().currentSeed(), seed);
    EXPECT_FALSE(state->trainMoving);
    EXPECT_EQ(state->trainCooldown, 9);
    const auto after = engine::G::random().currentSeed();
    beatOn(*state, 13);
    EXPECT_EQ(engine::G::random().currentSeed(), after);

    // Lightning: a strike at beat 100 with an offset of 8 allows the next from beat 109.
    setDistractions(true);
    PlayState::Stage = std::make_shared<::Stage>("haunt");
    state->lightningStrikeBeat = 100;
    state->lightningOffset = 8;
    beatOn(*state, 108);
    EXPECT_EQ(state->lightningStrikeBeat, 100);
    beatOn(*state, 109);
    EXPECT_EQ(state->lightningStrikeBeat, 109);
    EXPECT_GE(state->lightningOffset, 8);
    EXPECT_LE(state->lightningOffset, 24);
    EXPECT_EQ(PlayState::hero->animation().name(), "scared");
}
