// Songs that could never start (music that does not play, a tempo too slow to get through the
// countdown) are refused at the level switch every road into a song passes, with an alert naming
// the file, and the player goes back to where the song was chosen.
#include "game/gameplay/DirectSongStart.hpp"
#include "game/menus/LoadingState.hpp"
#include "game/menus/SongRefusal.hpp"
#include "game/menus/StoryMenuState.hpp"
#include "game/overlays/LoadReplayState.hpp"
#include "game/overlays/Replay.hpp"
#include "game/shell/SongData.hpp"
#include "menu_fixture.hpp"

#include <filesystem>
#include <sstream>

namespace {

using menus_test::MenuTest;
using menus_test::SmallPack;

// Returns a chart fixture's whole text, or an empty string when the file cannot be opened.
std::string chartFixture(const std::string& name) {
    std::ifstream file(std::string(ZESTREL_TEST_DATA_DIR) + "/charts/" + name, std::ios::binary);
    std::ostringstream text;
    text << file.rdbuf();
    return text.str();
}

// Makes a chart without notes. The title matters most, because the song folder is derived from it;
// the default tempo of 120 passes the tempo check, so only the music can be refused unless a test
// passes another value.
std::shared_ptr<SongData> chartNamed(const std::string& title, double bpm = 120) {
    auto song = std::make_shared<SongData>();
    song->song = title;
    song->bpm = bpm;
    song->player1 = "hero";
    song->player2 = "rival";
    return song;
}

// A game folder whose song folders hold the damaged instrumentals of tests/data/songs, and one
// that plays.
class SongRefusalTest : public MenuTest {
protected:
    void SetUp() override {
        MenuTest::SetUp();
        const auto damaged = std::filesystem::path(ZESTREL_TEST_DATA_DIR) / "songs";
        pack.tree.mkdir("assets/songs");
        // Copying a folder onto an existing one places its contents directly inside, so each
        // damaged song ends up as its own folder under assets/songs.
        std::filesystem::copy(damaged, std::filesystem::path(pack.tree.path("assets/songs")),
                              std::filesystem::copy_options::recursive);
        pack.copyFromPack("assets/songs/warmup/Inst.ogg", "assets/songs/good/Inst.ogg");
        // This song has a chart but no Inst.ogg. The chart can be loaded by name, and the refusal
        // then comes from the music alone.
        pack.tree.mkdir("assets/songs/no-music");
        pack.tree.write("assets/data/no-music/no-music.json",
                        R"({"song": {"song": "No Music", "bpm": 120, "notes": []}})");
        useGameFolder(pack.tree.root());
        startPlayers();
    }

    SmallPack pack;
};

TEST_F(SongRefusalTest, MusicThatCannotPlayIsNamedWithItsReason) {
    struct Case {
        const char* title;
        const char* reason; // empty: plays
    };
    const Case cases[] = {
        {"Good", ""},
        {"Empty", "the file is empty"},
        {"Not Vorbis", "not an OGG Vorbis or WAV file"},
        {"Folder", "it is a folder"},
        {"One Hertz", "sample rate of 1 Hz"},
        {"No Music", "the file is missing"},
        {"Nowhere At All", "the file is missing"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.title);
        const auto problem = song_refusal::musicProblem(*chartNamed(c.title));
        // An empty reason has the terminator as its first character, which marks the case that
        // must report no problem.
        if (!*c.reason) {
            EXPECT_EQ(problem, std::nullopt);
            continue;
        }
        ASSERT_TRUE(problem);
        EXPECT_NE(problem->find(c.reason), std::string::npos) << *problem;
        // The message must name the file as well as the reason, with the folder worked out from
        // the title as the game does it.
        const std::string file = "assets/songs/" + Paths::songFolder(c.title) + "/Inst.ogg";
        EXPECT_NE(problem->find(file), std::string::npos) << *problem;
    }
}

TEST_F(SongRefusalTest, ATempoBelowTheFloorIsRefusedWhereverItIs) {
    // The first chart crawls from its start, the second only from a tempo change at beat 8. A
    // check of the opening tempo alone would let the second one through.
    auto whole = Song::conversionChecks(Song::loadFromJsonRAW(chartFixture("crawling-tempo.json")));
    auto later =
        Song::conversionChecks(Song::loadFromJsonRAW(chartFixture("crawling-tempo-change.json")));
    ASSERT_TRUE(whole && later);
    auto problem = song_refusal::tempoProblem(*whole);
    ASSERT_TRUE(problem);
    EXPECT_NE(problem->find("its tempo is 0.0001 bpm"), std::string::npos) << *problem;
    problem = song_refusal::tempoProblem(*later);
    ASSERT_TRUE(problem);
    EXPECT_NE(problem->find("to 0.0001 bpm at beat 8"), std::string::npos) << *problem;
    // A section's own tempo change counts too.
    auto sections = chartNamed("Sections");
    // Sections count from 0 in the message, so the second of these two is "section 1". The chart's
    // own tempo stays at 120.
    sections->notes.resize(2);
    sections->notes[1].changeBPM = true;
    sections->notes[1].bpm = 0.5;
    problem = song_refusal::tempoProblem(*sections);
    ASSERT_TRUE(problem);
    EXPECT_NE(problem->find("section 1 changes tempo to 0.5 bpm"), std::string::npos) << *problem;

    // The floor itself is accepted; only values below it are refused.
    EXPECT_EQ(song_refusal::tempoProblem(*chartNamed("Good", song_refusal::minBpm)), std::nullopt);
    EXPECT_EQ(song_refusal::problem(*chartNamed("Good", 120)), std::nullopt);
    // The music of "Good" plays, so this refusal can come only from the tempo, which shows that
    // problem() combines both checks.
    EXPECT_TRUE(song_refusal::problem(*chartNamed("Good", 0.0001)));
}

TEST_F(SongRefusalTest, TheLevelSwitchSendsARefusedSongBackToItsMenu) {
    struct Case {
        const char* road;
        bool story;
        bool replay;
    };
    for (const Case& c : {Case{"freeplay", false, false}, Case{"story", true, false},
                          Case{"replay", false, true}}) {
        SCOPED_TRACE(c.road);
        alerts.clear();
        // The level switch reads the song and its origin from these static members, so they are
        // set before getNextState(). They also outlive a loop pass, which is why every case
        // assigns all four.
        PlayState::SONG = chartNamed("Empty");
        PlayState::isStoryMode = c.story;
        PlayState::loadRep = c.replay;
        PlayState::rep = c.replay ? std::make_shared<Replay>("r") : nullptr;
        const auto next = LoadingState::getNextState(std::make_shared<PlayState>(), false);
        EXPECT_FALSE(std::dynamic_pointer_cast<PlayState>(next));
        EXPECT_EQ(std::dynamic_pointer_cast<StoryMenuState>(next) != nullptr, c.story);
        EXPECT_EQ(std::dynamic_pointer_cast<LoadReplayState>(next) != nullptr, c.replay);
        // Freeplay is the way back when neither story mode nor a replay led to the song.
        EXPECT_EQ(std::dynamic_pointer_cast<FreeplayState>(next) != nullptr, !c.story && !c.replay);
        ASSERT_EQ(alerts.size(), 1u);
        EXPECT_NE(alerts[0].find("Song not started"), std::string::npos) << alerts[0];
        EXPECT_NE(alerts[0].find("assets/songs/empty/Inst.ogg"), std::string::npos) << alerts[0];
        // A refused replay does not turn the next song into a playback.
        EXPECT_FALSE(PlayState::loadRep);
        EXPECT_FALSE(PlayState::rep);
    }

    // A song that plays, and any other target, passes unchanged.
    alerts.clear();
    PlayState::isStoryMode = false;
    PlayState::SONG = chartNamed("Good");
    auto session = std::make_shared<PlayState>();
    // The comparison is between pointers: the very session passed in must come back, not a new
    // one.
    EXPECT_EQ(LoadingState::getNextState(session, false), session);
    // The current song is one that would be refused, but the target is a menu, so it has no
    // effect.
    PlayState::SONG = chartNamed("Empty");
    auto menu = std::make_shared<FreeplayState>();
    EXPECT_EQ(LoadingState::getNextState(menu, false), menu);
    EXPECT_TRUE(alerts.empty());
}

TEST_F(SongRefusalTest, ASongAskedForOnTheCommandLineWithoutMusicOpensFreeplay) {
    startWith([] { return std::make_shared<engine::State>(); });
    // The request itself succeeds because the chart loads. The missing music is noticed only at
    // the level switch, so the test has to step the game until the menu appears.
    ASSERT_TRUE(direct_song::startSong({"no-music", 1}));
    ASSERT_TRUE(stepUntil([&] { return current<FreeplayState>() != nullptr; }, 3));
    ASSERT_EQ(alerts.size(), 1u);
    EXPECT_NE(alerts[0].find("assets/songs/no-music/Inst.ogg"), std::string::npos) << alerts[0];
    // Some further steps, so that a switch into the song arriving late would still be caught.
    game->steps(30);
    EXPECT_FALSE(current<PlayState>());
}

} // namespace
