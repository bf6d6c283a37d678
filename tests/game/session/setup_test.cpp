// A freeplay song of the demo pack set up and played frame by frame on the headless game.
#include "engine/fx/bar.hpp"
#include "engine/scene/camera.hpp"
#include "engine/scene/g.hpp"
#include "engine/scene/game.hpp"
#include "engine/text/text.hpp"
#include "game/actors/HealthIcon.hpp"
#include "session_fixture.hpp"

#include <algorithm>

using namespace session_test;

namespace {

// Gives the position of `object` in the state's member list, or -1 when it is not there. The cast
// to `engine::Basic` lets one helper compare any scene type with the list's elements. The order
// checks rely on a lower index, the replay test on the negative result for an absent label.
template <typename T> int indexIn(const PlayState& state, const std::shared_ptr<T>& object) {
    const auto& members = state.members();
    const auto found =
        std::find(members.begin(), members.end(), std::static_pointer_cast<engine::Basic>(object));
    return found == members.end() ? -1 : static_cast<int>(found - members.begin());
}

// Recomputes from the chart how many notes the session should build, so the test does not have to
// trust the session's own count.
size_t chartNoteCount(const SongData& song) {
    size_t count = 0;
    for (const auto& section : song.notes) {
        for (const auto& entry : section.sectionNotes) {
            // Each entry is one head plus one piece for every whole quarter of a beat its sustain
            // covers. At 120 bpm a beat is 500 ms and a quarter of it 125 ms, so a 300 ms sustain
            // gives 2.4, cut to 2, and the entry counts as 3. A plain tap with sustain 0 counts as
            // 1.
            count += 1 + static_cast<size_t>(entry.sustainLength / (60000 / song.bpm / 4));
        }
    }
    return count;
}

} // namespace

TEST_F(SessionTest, SetupBuildsTheSceneInOrder) {
    chooseSong("warmup");
    // Bot play and the miss count get leftover values on purpose: only because they differ from
    // the expected ones do the checks after `start()` prove that set-up clears them.
    save().set("botplay", true);
    PlayState::misses = 4;
    const auto state = start();
    ASSERT_TRUE(state);

    EXPECT_EQ(PlayState::instance, state.get());
    EXPECT_FALSE(save()["botplay"].toBool());
    EXPECT_FALSE(PlayStateChangeables::botPlay);
    EXPECT_EQ(PlayState::misses, 0);
    EXPECT_EQ(state->songLowercase, "warmup");
    EXPECT_EQ(state->curSong, "Warmup");
    EXPECT_TRUE(state->startingSong);
    EXPECT_FALSE(state->startedCountdown);
    EXPECT_FALSE(state->canPause);
    EXPECT_FALSE(state->executeModchart);

    // Cameras in drawing order, all but the world one see-through.
    const auto& cameras = engine::G::cameras().list();
    // Must be an ASSERT: the fixed indices below would read past the end of a shorter list.
    ASSERT_EQ(cameras.size(), 6u);
    EXPECT_EQ(cameras[0], state->camGame);
    EXPECT_EQ(cameras[1], state->camHUD);
    EXPECT_EQ(cameras[2], state->camSustains);
    EXPECT_EQ(cameras[3], state->camNotes);
    EXPECT_EQ(cameras[4], state->camBattle);
    EXPECT_EQ(cameras[5], state->aaasss);
    // Starts at 1 to leave out the world camera. The shift keeps only the top byte of the colour,
    // its alpha: 0xFF000000 gives 255 and fails, 0x00FFFFFF gives 0 and passes.
    for (size_t i = 1; i < cameras.size(); ++i) {
        EXPECT_EQ(cameras[i]->bgColor.argb >> 24, 0u) << i;
    }
    EXPECT_EQ(state->camGame->zoom, PlayState::Stage->camZoom);
    EXPECT_EQ(state->filterList->size(), 1u);

    // Stage, characters before the front layers, receptors, notes, then the HUD.
    ASSERT_TRUE(PlayState::Stage);
    EXPECT_EQ(PlayState::Stage->curStage, "sidewalk");
    EXPECT_EQ(PlayState::rival->curCharacter, "quorvane");
    // Guards the `front()` call on the next line, which is undefined on an empty container.
    ASSERT_FALSE(PlayState::Stage->toAdd.empty());
    const int back = indexIn(*state, PlayState::Stage->toAdd.front());
    const int palAt = indexIn(*state, PlayState::pal);
    const int heroAt = indexIn(*state, PlayState::hero);
    const int rivalAt = indexIn(*state, PlayState::rival);
    const int strums = indexIn(*state, PlayState::strumLineNotes);
    const int noteGroup = indexIn(*state, state->notes);
    const int healthBg = indexIn(*state, state->healthBarBG);
    const int iconP2 = indexIn(*state, state->iconP2);
    // Each comparison shares an object with the next, so together they fix one order from the
    // stage's first layer to the opponent's icon. A new layer can be added in between without
    // breaking them.
    EXPECT_LT(back, palAt);
    EXPECT_LT(palAt, heroAt);
    EXPECT_LT(heroAt, rivalAt);
    EXPECT_LT(rivalAt, strums);
    EXPECT_LT(strums, noteGroup);
    EXPECT_LT(noteGroup, healthBg);
    EXPECT_LT(healthBg, iconP2);

    // Every chart entry and sustain piece waits in strum-time order.
    EXPECT_EQ(state->unspawnNotes.size(), chartNoteCount(*PlayState::SONG));
    // The comparison is strict, so notes with the same strum time, as in a chord, still count as
    // sorted.
    EXPECT_TRUE(
        std::is_sorted(state->unspawnNotes.begin(), state->unspawnNotes.end(),
                       [](const auto& a, const auto& b) { return a->strumTime < b->strumTime; }));
    // The fixture sets the clock to 0 before each test, so this value can only come from the
    // session's set-up.
    EXPECT_EQ(Conductor::songPosition, -5000);
    EXPECT_EQ(PlayState::strumLineNotes->length(), 8);
    EXPECT_EQ(PlayState::cpuStrums->length(), 4);
    EXPECT_EQ(PlayState::playerStrums->length(), 4);
    ASSERT_TRUE(engine::G::sound().music());
    EXPECT_FALSE(engine::G::sound().music()->playing());
    // `songLength` is in seconds and the sound's length in milliseconds, hence the factor; the
    // tolerance only absorbs rounding.
    EXPECT_NEAR(state->songLength * 1000, engine::G::sound().music()->length(), 1e-6);
    EXPECT_EQ(DiscordClient::lastPresence()->details, "Freeplay Warmup (Normal) N/A");
}

TEST_F(SessionTest, CountdownStartsTheSongInTimeWithTheMusic) {
    chooseSong("warmup");
    const auto state = start();
    // Length of a beat in milliseconds: at 120 bpm it is 500, and the clock would start at -2500.
    const double crochet = 60000 / PlayState::SONG->bpm;

    // The intro timer waits one second, then the clock starts five beats before the song.
    ASSERT_TRUE(stepUntil([&] { return state->startedCountdown; }));
    // `stepUntil` notices the start only after a whole frame, so the clock may already have moved
    // by up to one frame, 16.7 ms.
    EXPECT_NEAR(Conductor::songPosition, -5 * crochet, 1000.0 / 60 + 1e-6);
    ASSERT_TRUE(state->startTimer);

    // Pausing is possible only from the fifth tick on.
    int frames = 0;
    // The frame limit ends the loop if the timer stalls. The check follows the step, so the frame
    // in which the fourth tick falls is covered too.
    while (state->startTimer->elapsedLoops() < 4 && frames++ < 1000) {
        game->step(1.0 / 60);
        EXPECT_FALSE(state->canPause);
    }
    ASSERT_TRUE(stepUntil([&] { return state->startTimer->finished(); }));
    EXPECT_TRUE(state->canPause);
    EXPECT_EQ(engine::G::sound().music()->volume(), 1);

    // The music starts when the clock reaches zero.
    ASSERT_TRUE(stepUntil([&] { return state->songStarted; }));
    EXPECT_FALSE(state->startingSong);
    EXPECT_TRUE(engine::G::sound().music()->playing());
    EXPECT_TRUE(state->vocals->playing());
    EXPECT_NEAR(Conductor::songPosition, 0, 20);

    // A second into the song, clock, music and vocals agree and the first notes are out.
    game->steps(60);
    const auto& music = engine::G::sound().music();
    EXPECT_NEAR(music->time(), 1000, 40);
    // The clock has to match the music's time up to rounding, while the vocals, a sound of their
    // own, may drift by 25 ms.
    EXPECT_NEAR(Conductor::songPosition, music->time(), 1e-6);
    EXPECT_NEAR(state->vocals->time(), music->time(), 25);
    EXPECT_GT(state->notes->length(), 0);
    // Notes leave the waiting list as they come into play, so it must now be shorter than the full
    // chart.
    EXPECT_LT(state->unspawnNotes.size(), chartNoteCount(*PlayState::SONG));

    // The resync rule: vocals more than 20 ms off are put back on the music's time.
    state->vocals->setTime(music->time() + 300);
    // The vocals are 300 ms off in both halves; only the clock differs. At 21 ms from the music
    // `stepHit` puts clock and vocals back, at exactly 20 ms it leaves the vocals alone.
    Conductor::songPosition = music->time() + 21;
    state->stepHit();
    EXPECT_NEAR(state->vocals->time(), music->time(), 1e-6);
    EXPECT_NEAR(Conductor::songPosition, music->time(), 1e-6);
    state->vocals->setTime(music->time() + 300);
    Conductor::songPosition = music->time() + 20;
    state->stepHit();
    EXPECT_NEAR(state->vocals->time(), music->time() + 300, 1e-6);
}

TEST_F(SessionTest, PauseDuringTheCountdownLetsItFinishAfterResuming) {
    chooseSong("warmup");
    const auto state = start();
    ASSERT_TRUE(stepUntil([&] { return state->startedCountdown; }));
    game->step(1.0 / 60);

    // Losing focus opens the pause menu and holds the countdown.
    state->focusOut();
    game->step(1.0 / 60);
    ASSERT_TRUE(state->subState());
    EXPECT_TRUE(state->paused);
    EXPECT_FALSE(state->startTimer->active);
    // `rfind` with position 0 can only match at the start, so this is a prefix test and ignores
    // what follows the song name.
    EXPECT_EQ(DiscordClient::lastPresence()->details.rfind("PAUSED on Warmup", 0), 0u);
    state->focusOut(); // already paused: nothing
    // A second of frames under the open menu: a countdown that was still running would get closer
    // to allowing the pause.
    game->steps(60);
    EXPECT_FALSE(state->canPause);

    state->subState()->close();
    game->step(1.0 / 60);
    EXPECT_FALSE(state->subState());
    EXPECT_FALSE(state->paused);
    EXPECT_TRUE(state->startTimer->active);
    // Pausing becomes possible at the end of the countdown, before the music starts, so the two
    // waits run in this order.
    ASSERT_TRUE(stepUntil([&] { return state->canPause; }));
    ASSERT_TRUE(stepUntil([&] { return state->songStarted; }));
}

TEST_F(SessionTest, PauseMenuStopsAndResumesTheSong) {
    chooseSong("warmup");
    const auto state = start();
    ASSERT_TRUE(stepUntil([&] { return state->songStarted; }));
    game->steps(30);
    const double before = engine::G::sound().music()->time();

    // The test raises the pause flags itself before opening the menu, which skips the key press
    // and focus paths.
    state->persistentUpdate = false;
    state->paused = true;
    state->openPauseMenu();
    game->steps(30);
    EXPECT_TRUE(state->subState());
    EXPECT_FALSE(engine::G::sound().music()->playing());
    EXPECT_FALSE(state->vocals->playing());
    // Thirty frames are 500 ms, far beyond the 40 ms allowed, so music that had kept playing would
    // fail here.
    EXPECT_NEAR(engine::G::sound().music()->time(), before, 40);

    state->subState()->close();
    game->steps(2);
    EXPECT_TRUE(engine::G::sound().music()->playing());
    EXPECT_TRUE(state->vocals->playing());
    EXPECT_NEAR(state->vocals->time(), engine::G::sound().music()->time(), 25);
    EXPECT_GT(DiscordClient::lastPresence()->startTimestamp, 0);
}

TEST_F(SessionTest, SessionWithoutAChartPlaysTheWarmUp) {
    // No song is chosen and the fixture has emptied `SONG`, so `start()` has to supply the chart
    // itself.
    const auto state = start();
    ASSERT_TRUE(PlayState::SONG);
    EXPECT_EQ(PlayState::SONG->song, "Warmup");
    EXPECT_EQ(state->songLowercase, "warmup");
    EXPECT_FALSE(state->unspawnNotes.empty());
}

TEST_F(SessionTest, SongKeysChooseSpeedStageAndOpponent) {
    struct Case {
        const char* song;
        // A negative speed in the table means that the song keeps the speed of its chart.
        double speed;
        const char* stage;
        const char* opponent;
    };
    for (const Case c : {Case{"volatile", 2, "sidewalk", "quorvane"},
                         Case{"relinked", 1.6, "sidewalk", "quorvane"},
                         Case{"skirmish", -1, "jesterbg", "drevonna"},
                         Case{"iron-will", 3, "sidehell", "qorcrazy"}}) {
        SCOPED_TRACE(c.song);
        chooseSong(c.song);
        // Read before `start()`, because set-up may overwrite the speed in the shared chart.
        const double chartSpeed = PlayState::SONG->speed;
        const auto state = start();
        EXPECT_DOUBLE_EQ(PlayState::SONG->speed, c.speed < 0 ? chartSpeed : c.speed);
        EXPECT_EQ(PlayState::Stage->curStage, c.stage);
        EXPECT_EQ(PlayState::rival->curCharacter, c.opponent);
        // The old game goes before the next row builds its own; the assignment in `start()` alone
        // would destroy it only after the new one exists. Its timers and tweens sit in global
        // managers and would otherwise run on into the next row.
        game.reset();
        engine::Timer::globalManager().clear();
        engine::Tween::globalManager().clear();
    }
    EXPECT_TRUE(save()["seenjester"].toBool());
}

TEST_F(SessionTest, ReplayPlaybackTurnsBotPlayOnAndShowsReplayLabel) {
    chooseSong("warmup");
    // Has to be set before `start()`, since set-up decides on bot play and the label. `rep` stays
    // empty here: the flag alone is enough.
    PlayState::loadRep = true;
    const auto state = start();
    EXPECT_TRUE(PlayStateChangeables::botPlay);
    EXPECT_GE(indexIn(*state, state->replayTxt), 0);
    EXPECT_LT(indexIn(*state, state->botPlayState), 0);
}
