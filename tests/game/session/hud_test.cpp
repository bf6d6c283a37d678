// The HUD's layout by setting, its texts, and the receptors' places by side and song.
#include "engine/fx/bar.hpp"
#include "engine/scene/camera.hpp"
#include "engine/text/text.hpp"
#include "game/actors/HealthIcon.hpp"
#include "game/shell/Main.hpp"
#include "session_fixture.hpp"

using namespace session_test;

TEST_F(SessionTest, HudStandsAtTheBottomWithUpScroll) {
    // Settings are written before start, because the layout is decided while the session is
    // created.
    save().set("downscroll", false);
    save().set("songPosition", true);
    // This flag is static and shared with the other tests, so it is turned on again at the end.
    Main::watermarks = false;
    chooseSong("warmup");
    const auto state = start();

    // 720 * 0.9 is 648, and the bar sits 4 px below that, at 652.
    EXPECT_DOUBLE_EQ(state->healthBar->y, 720 * 0.9 + 4);
    EXPECT_DOUBLE_EQ(state->healthBarBG->x, state->healthBar->x);
    EXPECT_DOUBLE_EQ(state->healthBarBG->y, state->healthBar->y);
    EXPECT_EQ(state->healthBar->min(), 0);
    EXPECT_EQ(state->healthBar->max(), 2);
    EXPECT_EQ(state->healthBar->fillDirection, engine::BarFillDirection::RIGHT_TO_LEFT);
    // The shader pointers are compared: bar, background and icon share one object, so a change to
    // it reaches all three.
    EXPECT_EQ(state->healthBar->shader, state->healthBarBG->shader);
    EXPECT_EQ(state->iconP1->shader, state->healthBar->shader);
    // With watermarks off the text stops after the song and the difficulty.
    EXPECT_EQ(state->tobrenEngineWatermark->text(), "Warmup - prank");
    EXPECT_DOUBLE_EQ(state->tobrenEngineWatermark->y, state->healthBarBG->y + 50);
    EXPECT_DOUBLE_EQ(state->scoreTxt->x, state->originalX);
    EXPECT_EQ(state->scoreTxt->text(), "");
    EXPECT_TRUE(state->iconP1->isPlayer);
    EXPECT_EQ(state->iconP2->char_, PlayState::rival->curCharacter);
    // The icon is centred on the bar's top edge by moving it up half its own height.
    EXPECT_DOUBLE_EQ(state->iconP1->y, state->healthBar->y - state->iconP1->height * 0.5);
    // The element type is spelled out because the objects have different classes, and a plain
    // braced list could not deduce a common one.
    for (const std::shared_ptr<engine::Basic>& object :
         std::initializer_list<std::shared_ptr<engine::Basic>>{
             state->healthBar, state->iconP1, state->scoreTxt, state->tobrenEngineWatermark,
             PlayState::strumLineNotes, state->notes, PlayState::songPosBar}) {
        ASSERT_TRUE(object->cameras);
        EXPECT_EQ(object->cameras->front(), state->camHUD);
    }

    // The song position bar sits at the top, the title shifted 5 px left per character.
    ASSERT_TRUE(PlayState::songPosBG);
    EXPECT_DOUBLE_EQ(PlayState::songPosBG->y, 10);
    EXPECT_DOUBLE_EQ(PlayState::songPosBar->x, PlayState::songPosBG->x + 4);
    EXPECT_DOUBLE_EQ(PlayState::songPosBar->max(), state->songLength);
    Main::watermarks = true;
}

TEST_F(SessionTest, HudMovesToTheTopWithDownScroll) {
    save().set("downscroll", true);
    save().set("songPosition", true);
    chooseSong("warmup");
    const auto state = start();
    // The same 4 px as with up scroll, here below 50.
    EXPECT_DOUBLE_EQ(state->healthBar->y, 54);
    EXPECT_DOUBLE_EQ(state->tobrenEngineWatermark->y, 720 * 0.9 + 45);
    // The song position bar changes places with the health bar and goes to 648 + 45 = 693.
    EXPECT_DOUBLE_EQ(PlayState::songPosBG->y, 720 * 0.9 + 45);
    EXPECT_DOUBLE_EQ(state->strumLine->y, 720 - 165);
    EXPECT_DOUBLE_EQ(state->replayTxt->y, state->healthBarBG->y + 100);
}

TEST_F(SessionTest, WatermarkNamesTheSkirmishMayhemAndTheVersion) {
    Main::watermarks = true;
    chooseSong("skirmish");
    const auto state = start();
    // The trailing space is part of the text.
    EXPECT_EQ(state->tobrenEngineWatermark->text(), "skirmish - mayhem | CUSTOM VX ");
    // This song swaps the sides, so the bar is mirrored to match the receptors, which the next
    // test finds swapped too.
    EXPECT_TRUE(state->healthBar->flipX);
}

TEST_F(SessionTest, ReceptorsFadeInAtTheirSidesPlaces) {
    struct Case {
        const char* song;
        double opponentX;
        double playerX;
    };
    // Receptors stand 112 px apart, so the player's last one in warmup is at 740 + 3 * 112 = 1076.
    // In skirmish the player is on the left at 90 and the opponent on the right.
    for (const Case c : {Case{"warmup", 100, 740}, Case{"skirmish", 750, 90}}) {
        SCOPED_TRACE(c.song);
        chooseSong(c.song);
        const auto state = start();
        EXPECT_EQ(PlayState::strumLineNotes->members()[0]->alpha(), 0);
        game->steps(150); // 2.5 s: every fade-in has ended
        for (int i = 0; i < 4; ++i) {
            const auto& opponent = PlayState::cpuStrums->members()[i];
            const auto& player = PlayState::playerStrums->members()[i];
            EXPECT_EQ(opponent->ID, i);
            EXPECT_DOUBLE_EQ(opponent->x, c.opponentX + 112 * i);
            EXPECT_DOUBLE_EQ(player->x, c.playerX + 112 * i);
            EXPECT_DOUBLE_EQ(player->y, 50);
            EXPECT_DOUBLE_EQ(player->alpha(), 1);
            EXPECT_EQ(player->animation().name(), "static");
        }
        // The game goes first, then the global timers and tweens, so that nothing started for one
        // song runs on into the next case.
        game.reset();
        engine::Timer::globalManager().clear();
        engine::Tween::globalManager().clear();
    }
}

TEST_F(SessionTest, StoryReceptorsAppearWithTheCountdown) {
    PlayState::isStoryMode = true;
    PlayState::storyPlaylist = {"warmup"};
    chooseSong("warmup");
    const auto state = start();
    // Less than a second at 60 steps per second. The receptors are still fully hidden, so in story
    // mode no fade starts on its own.
    game->steps(50);
    for (const auto& arrow : PlayState::strumLineNotes->members()) {
        EXPECT_EQ(arrow->alpha(), 0);
    }
    ASSERT_TRUE(stepUntil([&] { return state->startedCountdown; }));
    for (const auto& arrow : PlayState::strumLineNotes->members()) {
        // They are at full strength as soon as the countdown has started, without a fade.
        EXPECT_EQ(arrow->alpha(), 1);
    }
}

TEST_F(SessionTest, PixelChartsGetPixelReceptors) {
    chooseSong("skirmish");
    const auto state = start();
    const auto& arrow = PlayState::playerStrums->members()[0];
    // Smoothing is off so that enlarged pixel art keeps its hard edges.
    EXPECT_FALSE(arrow->antialiasing);
    EXPECT_TRUE(arrow->animation().getByName("dirCon3"));
    EXPECT_TRUE(arrow->animation().getByName("purplel"));
    // The style comes from the chart, which is what the receptors above are expected to follow.
    EXPECT_EQ(PlayState::SONG->noteStyle, "pixel");
}
