// The song end's branches: freeplay to the results or the song list, the next song of a story
// week, the week's end; scores saved for valid charts only, never for a watched replay.
#include "engine/app/message_box.hpp"
#include "engine/audio/sound_source.hpp"
#include "engine/scene/g.hpp"
#include "game/menus/FreeplayState.hpp"
#include "game/menus/StoryMenuState.hpp"
#include "game/overlays/Replay.hpp"
#include "game/overlays/ResultsScreen.hpp"
#include "session_fixture.hpp"

using namespace session_test;

namespace {

// The menu the game switched to.
std::string standInTitle(zestrel::test::HeadlessGame& game) {
    // Goes by the type of the current state. Any other state, such as a session still running,
    // gives an empty string, so a switch that did not happen shows up as a failed comparison.
    const auto& state = game.game().state();
    if (std::dynamic_pointer_cast<FreeplayState>(state)) {
        return "FREEPLAY";
    }
    return std::dynamic_pointer_cast<StoryMenuState>(state) ? "STORY MODE" : "";
}

} // namespace

class SongEndTest : public SessionTest {
protected:
    // Fakes a played song: one frame of the session runs, then score and accuracy are written in
    // by hand. Statics that set-up reads, such as `loadRep` or `isStoryMode`, must be set before
    // the call; values on the chart or the session must be set after it, because the call loads a
    // fresh chart and builds a new session.
    std::shared_ptr<PlayState> playedSong(const std::string& song, int32_t score) {
        chooseSong(song);
        auto state = start();
        game->step(1.0 / 60);
        state->songScore = score;
        state->accuracy = 100;
        return state;
    }
};

TEST_F(SongEndTest, FreeplayEndSavesTheScoreAndReturnsToTheSongList) {
    save().set("scoreScreen", false);
    const auto state = playedSong("warmup", 1234);
    // Set after `playedSong`, which replaces `SONG` and would discard an earlier value.
    PlayState::SONG->validScore = true;
    state->endSong();
    EXPECT_TRUE(state->endingSong);
    EXPECT_FALSE(state->canPause);
    // Saved under the chart's title as written.
    EXPECT_EQ(Highscore::getScore("Warmup", 1), 1234);
    EXPECT_EQ(Highscore::getCombo("Warmup", 1), "MFC");
    EXPECT_FALSE(engine::G::sound().music()->playing());
    // `endSong` only asks for the new state; the frame carries out the switch.
    game->step(1.0 / 60);
    EXPECT_EQ(standInTitle(*game), "FREEPLAY");
}

TEST_F(SongEndTest, FreeplayEndOpensTheResultsOverTheSession) {
    save().set("scoreScreen", true);
    const auto state = playedSong("warmup", 10);
    state->endSong();
    game->step(1.0 / 60);
    // The results open as a substate, so the session must still be the current state beneath them.
    EXPECT_EQ(game->game().state(), state);
    EXPECT_TRUE(std::dynamic_pointer_cast<ResultsScreen>(state->subState()));
    EXPECT_FALSE(PlayState::inResults);
    // `inResults` is still false after the first frame. Sixty frames make one second, and one more
    // gets safely past it.
    game->steps(61);
    EXPECT_TRUE(PlayState::inResults);
}

TEST_F(SongEndTest, ScoresAreSavedOnlyForValidChartsThatWereNotWatched) {
    save().set("scoreScreen", false);
    struct Case {
        bool valid;
        bool replay;
        bool saved;
    };
    for (const Case c :
         {Case{true, false, true}, Case{false, false, false}, Case{true, true, false}}) {
        SCOPED_TRACE(testing::Message() << "valid " << c.valid << " replay " << c.replay);
        // Without this the 500 saved by the first row would still be there for the later rows,
        // which expect 0, the score of a song with no entry.
        Highscore::songScores.clear();
        PlayState::loadRep = c.replay;
        const auto state = playedSong("warmup", 500);
        // Validity belongs to the chart and is set after loading, while the replay flag above has
        // to be in place before the session starts.
        PlayState::SONG->validScore = c.valid;
        state->endSong();
        EXPECT_EQ(Highscore::getScore("Warmup", 1), c.saved ? 500 : 0);
        // Ending a watched replay also has to undo the playback settings, or they would carry over
        // to the player's next song.
        if (c.replay) {
            EXPECT_FALSE(PlayStateChangeables::botPlay);
            EXPECT_EQ(PlayStateChangeables::scrollSpeed, 1);
        }
        game.reset();
        engine::Timer::globalManager().clear();
        engine::Tween::globalManager().clear();
    }
}

// Without the results screen, the end of a watched replay is the end of the playback: the next
// song chosen is the player's own game, not the replay again with the bot playing.
TEST_F(SongEndTest, AWatchedReplayEndsWithItsSongWhenNoResultsScreenFollows) {
    save().set("scoreScreen", false);
    PlayState::loadRep = true;
    PlayState::rep = std::make_shared<Replay>("na");
    const auto watched = playedSong("warmup", 100);
    watched->endSong();
    game->step(1.0 / 60);
    EXPECT_EQ(standInTitle(*game), "FREEPLAY");
    EXPECT_FALSE(PlayState::loadRep);
    EXPECT_FALSE(PlayState::rep);

    // Nothing is reset by the test in between, so bot play is off here only if the end of the
    // replay cleared its own flags.
    const auto next = playedSong("warmup", 0);
    EXPECT_FALSE(PlayStateChangeables::botPlay);
    EXPECT_TRUE(PlayState::rep) << "the new song records a replay of its own";
}

TEST_F(SongEndTest, ScoreKeysKeepCaseAndMapTheOldNames) {
    // "Iron Will" shows the plain rule, a hyphen for the space with the case kept. The other two
    // do not follow it: by that rule they would be "Duel-Time" and "Metro-Nice".
    EXPECT_EQ(PlayState::scoreKey("Duel Time"), "Dueltime");
    EXPECT_EQ(PlayState::scoreKey("Metro Nice"), "Metro");
    EXPECT_EQ(PlayState::scoreKey("Iron Will"), "Iron-Will");
}

TEST_F(SongEndTest, StorySongMovesOnToTheNextSongOfTheWeek) {
    save().set("scoreScreen", true);
    PlayState::isStoryMode = true;
    // The playlist starts with the song being played; ending that song takes it off the front.
    PlayState::storyPlaylist = {"xbeat", "volatile", "iron-will"};
    // Starts out false so that the check for true below proves the song end set it.
    PlayState::dia = false;
    const auto state = playedSong("xbeat", 300);
    // Set after the session has started, because set-up puts the miss count back to 0.
    PlayState::misses = 2;
    state->endSong();
    EXPECT_EQ(PlayState::campaignScore, 300);
    EXPECT_EQ(PlayState::campaignMisses, 2);
    state->endSong(); // a second end in the same song loads no further song
    // One entry is gone after two calls; a second advance would have removed "volatile" as well.
    EXPECT_EQ(PlayState::storyPlaylist, (std::vector<std::string>{"volatile", "iron-will"}));
    // The next chart is already in place before the frame that switches states, while the old
    // session is still current.
    EXPECT_EQ(PlayState::SONG->song, "volatile");
    EXPECT_TRUE(PlayState::dia);
    EXPECT_EQ(PlayState::prevCamFollow, state->camFollow);
    game->step(1.0 / 60);
    auto next = game->state<PlayState>();
    ASSERT_TRUE(next);
    EXPECT_NE(next, state);
    EXPECT_EQ(next->songLowercase, "volatile");
}

TEST_F(SongEndTest, ANextSongWhoseMusicCannotPlayEndsTheWeekAtTheStoryMenu) {
    save().set("scoreScreen", false);
    PlayState::isStoryMode = true;
    PlayState::storyPlaylist = {"xbeat", "volatile"};
    PlayState::dia = false;
    const auto state = playedSong("xbeat", 300);
    // The next song's instrumental does not decode.
    engine::setSoundLoader([](const std::string& id) -> std::shared_ptr<const engine::SoundData> {
        // Refuses just this one file and passes every other id to the normal loader. It is
        // installed after `playedSong`, so the first song still loads its music.
        return id.find("volatile/Inst.ogg") != std::string::npos ? nullptr
                                                                 : engine::loadSoundFromAssets(id);
    });
    std::vector<std::string> alerts;
    engine::setMessageBoxHook(
        [&](engine::MessageBoxKind, const std::string& caption, const std::string& text) {
            alerts.push_back(caption + ": " + text);
        });
    state->endSong();
    // Several frames, because the game has to try the next song and then fall back to the menu.
    game->steps(5);
    // Both hooks are global. They are removed before the test ends, as the message box hook refers
    // to the local `alerts`.
    engine::setSoundLoader({});
    engine::setMessageBoxHook({});
    EXPECT_EQ(standInTitle(*game), "STORY MODE");
    // Exactly one message is expected, and the ASSERT also protects the access to `alerts[0]`.
    ASSERT_EQ(alerts.size(), 1u);
    EXPECT_NE(alerts[0].find("assets/songs/volatile/Inst.ogg"), std::string::npos) << alerts[0];
    // The week was not finished: no week score.
    EXPECT_EQ(Highscore::getWeekScore(PlayState::storyWeek, PlayState::storyDifficulty), 0);
}

// The camera a week hands to its next song stays with that song: a week that cannot go on (its
// next chart unreadable, or its music refused at the level switch) leaves none for the song
// played after it, which would otherwise start at the old song's point.
TEST_F(SongEndTest, AWeekThatCannotGoOnHandsItsCameraToNoLaterSong) {
    struct Case {
        const char* what;
        std::vector<std::string> playlist;
        bool refuseMusic;
    };
    for (const Case& c : {Case{"unreadable next chart", {"xbeat", "no-such-song"}, false},
                          Case{"next music refused", {"xbeat", "volatile"}, true}}) {
        SCOPED_TRACE(c.what);
        save().set("scoreScreen", false);
        PlayState::isStoryMode = true;
        PlayState::storyPlaylist = c.playlist;
        // Holding `state` to the end of the row keeps the old session's camera point alive, so a
        // new object cannot get its address and the pointer comparison below stays meaningful.
        const auto state = playedSong("xbeat", 300);
        if (c.refuseMusic) {
            engine::setSoundLoader(
                [](const std::string& id) -> std::shared_ptr<const engine::SoundData> {
                    return id.find("volatile/Inst.ogg") != std::string::npos
                               ? nullptr
                               : engine::loadSoundFromAssets(id);
                });
        }
        // Swallows the messages; this test only looks at where the game ends up.
        engine::setMessageBoxHook(
            [](engine::MessageBoxKind, const std::string&, const std::string&) {});
        state->endSong();
        game->steps(5);
        engine::setSoundLoader({});
        engine::setMessageBoxHook({});
        EXPECT_EQ(standInTitle(*game), "STORY MODE");

        // The later song is played outside the story, with nothing else reset, so a camera point
        // left over from the week would be picked up here.
        PlayState::isStoryMode = false;
        const auto later = playedSong("warmup", 0);
        EXPECT_NE(later->camFollow.get(), state->camFollow.get());
    }
}

TEST_F(SongEndTest, WeekEndSavesTheWeekAndTheDeathlessTrophy) {
    save().set("scoreScreen", false);
    save().set("nodeath", false);
    PlayState::isStoryMode = true;
    PlayState::storyWeek = 1;
    PlayState::storyPlaylist = {"iron-will"};
    // The week so far: 700 plus the 300 of the last song gives the 1000 expected as campaign and
    // week score.
    PlayState::campaignScore = 700;
    // The visit that started the week read a saved count of 1: four weeks unlocked.
    save().set("weekUnlocked", 1);
    // The list is filled by hand to match the saved count of 1. The menu shows three more weeks
    // than the count, so the 4 saved at the end gives 7 entries.
    StoryMenuState::weekUnlocked.assign(4, true);
    const auto state = playedSong("iron-will", 300);
    PlayState::SONG->validScore = true;
    state->endSong();
    EXPECT_EQ(PlayState::campaignScore, 1000);
    EXPECT_EQ(Highscore::getWeekScore(1, 1), 1000);
    EXPECT_TRUE(save()["nodeath"].toBool());
    EXPECT_EQ(save()["weekUnlocked"].toInt(), 4);
    EXPECT_TRUE(state->paused);
    game->step(1.0 / 60);
    EXPECT_EQ(standInTitle(*game), "STORY MODE");
    // The story menu it returns to reads the new count.
    EXPECT_EQ(StoryMenuState::weekUnlocked.size(), 7u);
    // The list is static and outlives the test, so it is cut back to a short one for whatever runs
    // next.
    StoryMenuState::weekUnlocked.assign(2, true);
    ASSERT_TRUE(engine::G::sound().music());
}

TEST_F(SongEndTest, WeekWithADeathEndsWithoutTheTrophy) {
    save().set("scoreScreen", false);
    save().set("nodeath", false);
    PlayState::isStoryMode = true;
    PlayState::storyPlaylist = {"iron-will"};
    const auto state = playedSong("iron-will", 300);
    // The death is recorded after the session has started. `campaigndeaths` begins at 0, so the 1
    // below comes from this value.
    PlayState::storydeaths = 1;
    state->endSong();
    EXPECT_EQ(PlayState::campaigndeaths, 1);
    EXPECT_FALSE(save()["nodeath"].toBool());
}

TEST_F(SongEndTest, StoryPlaylistThatRunsOutEndsTheWeek) {
    save().set("scoreScreen", false);
    PlayState::isStoryMode = true;
    // With a single entry nothing is left once the song has ended, which makes it the end of the
    // week.
    PlayState::storyPlaylist = {"xbeat"};
    const auto state = playedSong("xbeat", 300);
    state->endSong();
    game->step(1.0 / 60);
    EXPECT_EQ(standInTitle(*game), "STORY MODE");
}

TEST_F(SongEndTest, MusicEndingRunsTheSongEndChain) {
    save().set("scoreScreen", false);
    const auto state = playedSong("warmup", 0);
    ASSERT_TRUE(engine::G::sound().music()->onComplete);
    // Calls the music's end callback directly instead of playing the song through; the ASSERT
    // above stops the test if none is set.
    engine::G::sound().music()->onComplete();
    EXPECT_FALSE(state->canPause);
    // A little over two seconds of frames, where a direct `endSong` call needs only one to reach
    // the menu.
    game->steps(125);
    EXPECT_EQ(standInTitle(*game), "FREEPLAY");
}
