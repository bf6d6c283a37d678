/*
 * Checks the jukebox screen: which songs it lists, how song and difficulty are chosen, and how its
 * two tracks play. Small-pack tests write their list, charts and tracks before openSmallPack(),
 * because opening the screen reads them. Charts of listed songs go to FreeplayState::songData and
 * those of StepMania songs to Jukebox::songData, each indexed by difficulty. Enter starts vocals
 * and inst together, and the tick box only changes which of them has volume. Selection and
 * difficulty are statics, so a test can set them before opening.
 */
#include "engine/audio/sound.hpp"
#include "engine/fx/checkbox.hpp"
#include "engine/input/gamepad_button.hpp"
#include "engine/text/text.hpp"
#include "extras_fixture.hpp"
#include "game/actors/HealthIcon.hpp"
#include "game/shell/Alphabet.hpp"
#include "game/shell/SongData.hpp"

#include <algorithm>

namespace {

using extras_test::ExtrasTest;
using menus_test::SmallPack;

std::vector<std::string> songNames() {
    std::vector<std::string> names;
    for (const auto& song : Jukebox::songs) {
        names.push_back(song->songName);
    }
    return names;
}

// Gives an empty name for a missing sound or one without data, so a search in it fails as an
// ordinary expectation instead of crashing the test.
std::string soundName(const std::shared_ptr<engine::Sound>& sound) {
    return sound && sound->data() ? sound->data()->name() : "";
}

class JukeboxTest : public ExtrasTest {
protected:
    void open() {
        screen = start<Jukebox>();
        ASSERT_TRUE(screen);
    }
    // A pack of the test's own: a list file, charts copied from the demo pack, and the tracks
    // of one demo song under the names the list uses.
    void useSmallPack(const std::string& list) {
        pack.tree.write("assets/data/juke.txt", list);
        pack.tree.mkdir("assets/sm");
        startPlayers();
    }
    // The suffix picks the difficulty, and an empty one stands for Normal. For folder Pair,
    // "-easy" writes Pair/Pair-easy.json. Each file is the same demo chart, since these tests care
    // about which charts exist and not about their notes.
    void addCharts(const std::string& folder, std::initializer_list<const char*> suffixes) {
        for (const char* suffix : suffixes) {
            pack.copyFromPack("assets/data/warmup/warmup.json",
                              "assets/data/" + folder + "/" + folder + suffix + ".json");
        }
    }
    // The folder has to be the lower-case, dashed form of the song's name, as that is where the
    // screen looks for tracks.
    void addTracks(const std::string& folder) {
        for (const char* file : {"juke.ogg", "Inst.ogg"}) {
            pack.copyFromPack(std::string("assets/songs/relinked/") + file,
                              "assets/songs/" + folder + "/" + file);
        }
    }
    void openSmallPack() {
        useGameFolder(pack.tree.root());
        open();
    }
    // Aims at the centre of the box, so the click still hits if the layout moves.
    void clickVocalsBox() {
        const engine::Rect area = screen->vocalsBox->boxArea();
        click(int(area.x + area.width / 2), int(area.y + area.height / 2));
    }

    SmallPack pack;
    std::shared_ptr<Jukebox> screen;
};

TEST_F(JukeboxTest, ListsTheJukeboxSongsThenTheStepManiaSongs) {
    useDemoPack();
    open();
    EXPECT_EQ(songNames(), (std::vector<std::string>{"relinked", "volatile", "xbeat", "iron-will",
                                                     "skirmish", "warmup-remix", "demo"}));
    EXPECT_TRUE(alerts.empty());
    // Icons are matched to songs by index, so the two lists must have the same length.
    ASSERT_EQ(screen->iconArray.size(), Jukebox::songs.size());
    EXPECT_EQ(screen->iconArray[3]->char_, "qorcrazy");
    EXPECT_EQ(screen->iconArray[6]->char_, "sm");
    EXPECT_EQ(Jukebox::songs[6]->path, "assets/sm/demo");
    EXPECT_TRUE(Jukebox::songs[6]->sm);
    // The listed songs' charts go to the freeplay store, the StepMania ones stay here.
    for (const char* song : {"relinked", "warmup-remix"}) {
        ASSERT_TRUE(FreeplayState::songData.count(song)) << song;
        // Slot 1 is Normal. The entry has to hold a loaded chart and not just exist.
        EXPECT_TRUE(FreeplayState::songData.at(song)[1]) << song;
    }
    ASSERT_TRUE(Jukebox::songData.count("demo"));
    EXPECT_EQ(Jukebox::songData.at("demo").size(), 3u);
    EXPECT_EQ(DiscordClient::lastPresence()->details, "listening to cool beats");
    EXPECT_EQ(Conductor::songPosition, -5000);
    EXPECT_TRUE(engine::G::mouse().visible());
    EXPECT_FALSE(screen->vocalsBox->checked());
    EXPECT_EQ(screen->aaa->text(), "Vocals");
    // The personal best is kept but not shown.
    const auto& members = screen->members();
    EXPECT_EQ(std::find(members.begin(), members.end(), screen->scoreText), members.end());
    EXPECT_EQ(screen->scoreText->text().rfind("PERSONAL BEST:", 0), 0u);
    // Nothing plays before Enter.
    EXPECT_FALSE(screen->vocals);
    EXPECT_FALSE(screen->inst);
}

TEST_F(JukeboxTest, SelectionWrapsAndTheSelectedLineStandsOut) {
    useDemoPack();
    // The selection outlives the screen, so it can point past the end of a shorter list. Opening
    // has to bring it back to 0 before anything is indexed with it.
    Jukebox::curSelected = 40; // stale from a longer list
    open();
    EXPECT_EQ(Jukebox::curSelected, 0);
    tap({engine::Key::UP});
    const int32_t last = int32_t(Jukebox::songs.size()) - 1;
    EXPECT_EQ(Jukebox::curSelected, last);
    const auto& lines = screen->grpSongs->members();
    for (int32_t k = 0; k <= last; ++k) {
        EXPECT_EQ(lines[size_t(k)]->targetY, k - last);
        EXPECT_EQ(lines[size_t(k)]->alpha(), k == last ? 1 : 0.6) << k;
        EXPECT_EQ(screen->iconArray[size_t(k)]->alpha(), k == last ? 1 : 0.6) << k;
    }
    tap({engine::Key::DOWN});
    EXPECT_EQ(Jukebox::curSelected, 0);
    connectPad(0);
    tapButton(0, engine::GamepadButton::DPAD_DOWN);
    EXPECT_EQ(Jukebox::curSelected, 1);
    tapButton(0, engine::GamepadButton::DPAD_UP);
    EXPECT_EQ(Jukebox::curSelected, 0);
    // No sound for a move.
    EXPECT_EQ(soundsPlaying("scrollMenu"), 0);
}

TEST_F(JukeboxTest, EnterPlaysTheMixAndTheInstrumentalAndTheBoxChoosesWhichIsHeard) {
    useDemoPack();
    open();
    tap({engine::Key::DOWN});
    tap({engine::Key::ENTER});
    ASSERT_TRUE(screen->vocals);
    ASSERT_TRUE(screen->inst);
    EXPECT_EQ(Jukebox::jukeboxTrackPath("volatile"), "songs:assets/songs/volatile/juke.ogg");
    EXPECT_EQ(Jukebox::instrumentalTrackPath("Iron Will"), Paths::instrumentalPath("Iron Will"));
    EXPECT_NE(soundName(screen->vocals).find("volatile/juke"), std::string::npos);
    EXPECT_NE(soundName(screen->inst).find("volatile/Inst"), std::string::npos);
    // Both tracks run at the same time and differ only in volume, which is what lets the box
    // switch between them without losing the position.
    for (const auto& track : {screen->vocals, screen->inst}) {
        EXPECT_TRUE(track->playing());
        EXPECT_TRUE(track->looped());
    }
    // Unticked: the instrumental is heard.
    EXPECT_EQ(screen->vocals->volume(), 0);
    EXPECT_EQ(screen->inst->volume(), 1);
    // Menu music may or may not exist at this point. If it does, it has to be silent under the
    // tracks.
    if (const auto& music = engine::G::sound().music()) {
        EXPECT_EQ(music->volume(), 0);
    }

    wait(0.5);
    // Kept as a reference: a switch must not bring the time below it, and a restart must.
    const double heard = screen->inst->time();
    EXPECT_GT(heard, 0);
    clickVocalsBox();
    EXPECT_TRUE(screen->playvocals);
    EXPECT_EQ(screen->vocals->volume(), 1);
    EXPECT_EQ(screen->inst->volume(), 0);
    // Switching does not restart them.
    EXPECT_GE(screen->inst->time(), heard);
    clickVocalsBox();
    EXPECT_FALSE(screen->playvocals);
    EXPECT_EQ(screen->inst->volume(), 1);

    // Enter again restarts the tracks of the song now selected.
    auto before = screen->inst;
    tap({engine::Key::UP});
    tap({engine::Key::ENTER});
    EXPECT_FALSE(before->playing());
    EXPECT_NE(soundName(screen->inst).find("relinked/Inst"), std::string::npos);
    EXPECT_LT(screen->inst->time(), heard);
}

TEST_F(JukeboxTest, BackStopsTheTracksAndReturnsToTheMainMenu) {
    useDemoPack();
    open();
    tap({engine::Key::ENTER});
    // Copies keep the two tracks within reach after the screen has let go of them.
    auto vocals = screen->vocals, inst = screen->inst;
    ASSERT_TRUE(vocals && inst);
    tap({engine::Key::ESCAPE});
    // Checked before the extra frame, so the tracks have to stop on the key press itself and not
    // only when the next screen appears.
    EXPECT_FALSE(vocals->playing());
    EXPECT_FALSE(inst->playing());
    game->step();
    EXPECT_TRUE(current<MainMenuState>());
}

TEST_F(JukeboxTest, SongsWithoutChartsAreReportedAndLeftOut) {
    // One line for each case: a name with a space and all charts, a song with no chart, a line
    // with only a name, and a chart that cannot be parsed.
    useSmallPack("Iron Will:qorcrazy:1\nLost:hero:1\nPlain\nBroken:pal:2\n");
    // Charts of a spaced name lie in a dashed folder that keeps its capitals, unlike the folder of
    // the tracks.
    addCharts("Iron-Will", {"-easy", "", "-hard"});
    addCharts("Plain", {""});
    pack.tree.write("assets/data/Broken/Broken-hard.json", "{ not a chart");
    addTracks("iron-will");
    openSmallPack();
    EXPECT_EQ(songNames(), (std::vector<std::string>{"Iron Will", "Plain", "Broken"}));
    EXPECT_EQ(alerts,
              (std::vector<std::string>{"Lost Chart: No difficulties found for chart, skipping."}));
    // Charts in the order Easy, Normal, Hard.
    EXPECT_EQ(Jukebox::songs[0]->diffs, (std::vector<std::string>{"Hard", "Easy", "Normal"}));
    // The store is ordered by difficulty index, while diffs lists Hard, Easy, Normal. A position
    // in diffs is therefore not an index into the store.
    for (const auto& chart : FreeplayState::songData.at("Iron Will")) {
        EXPECT_TRUE(chart);
    }
    // A line with only a name: the default icon and week 0.
    EXPECT_EQ(Jukebox::songs[1]->week, 0);
    EXPECT_EQ(screen->iconArray[1]->char_, "hero");
    // A chart that does not load keeps its difficulty and loads nothing.
    EXPECT_EQ(Jukebox::songs[2]->diffs, (std::vector<std::string>{"Hard"}));
    // Slot 2 is Hard. The existing file puts the difficulty in diffs, but the slot is null, so
    // readers of the store have to test the pointer.
    EXPECT_FALSE(FreeplayState::songData.at("Broken")[2]);

    // The tracks of a spaced name come from the lower-case folder.
    tap({engine::Key::ENTER});
    EXPECT_NE(soundName(screen->inst).find("iron-will/Inst"), std::string::npos);
    EXPECT_TRUE(screen->inst->loaded());
}

TEST_F(JukeboxTest, DifficultyMovesOnlyToANeighbourTheSongHas) {
    useSmallPack("Pair:hero:1\nFull:hero:1\n");
    addCharts("Pair", {"-easy", "-hard"});
    addCharts("Full", {"-easy", "", "-hard"});
    // 0 is Easy, 1 Normal and 2 Hard. Set before opening, so that the screen starts on a
    // difficulty the first song has.
    Jukebox::curDifficulty = 0;
    openSmallPack();
    EXPECT_EQ(Jukebox::songs[0]->diffs, (std::vector<std::string>{"Hard", "Easy"}));
    // Normal is missing, so Hard cannot be reached from Easy.
    tap({engine::Key::RIGHT});
    EXPECT_EQ(Jukebox::curDifficulty, 0);

    tap({engine::Key::DOWN});
    // This song has all three charts, so the same key now moves from 0 to 1.
    tap({engine::Key::RIGHT});
    EXPECT_EQ(Jukebox::curDifficulty, 1);
    press({engine::Key::SHIFT});
    tap({engine::Key::RIGHT});
    tap({engine::Key::LEFT});
    release({engine::Key::SHIFT});
    EXPECT_EQ(Jukebox::curDifficulty, 1);
    // Two presses from 1 still end at 2: Hard is the last difficulty and does not wrap round to
    // Easy.
    tap({engine::Key::RIGHT});
    tap({engine::Key::RIGHT});
    EXPECT_EQ(Jukebox::curDifficulty, 2);
    connectPad(0);
    tapButton(0, engine::GamepadButton::DPAD_LEFT);
    EXPECT_EQ(Jukebox::curDifficulty, 1);
    // The personal best read for the song is stored as none yet.
    EXPECT_EQ(screen->intendedScore, 0);
}

TEST_F(JukeboxTest, TheShownBestReachesAStoredBestFarAway) {
    useDemoPack();
    open();
    // A hand-edited save may hold bests of any size and sign.
    screen->lerpScore = -2000000000;
    // Each end fits a signed 32-bit integer, but the distance of 4000000000 does not, so it has to
    // be worked out in a wider type.
    screen->intendedScore = 2000000000;
    game->steps(60);
    // The shown score has to arrive exactly within 60 frames and not stop just short of it through
    // rounding.
    EXPECT_EQ(screen->lerpScore, 2000000000);
}

TEST_F(JukeboxTest, AnEmptyListLeavesTheScreenUsable) {
    useSmallPack("");
    keepLog();
    openSmallPack();
    EXPECT_TRUE(Jukebox::songs.empty());
    // The empty file still gives one line with an empty name. It has no charts and is reported
    // like any other song, hence the space at the start of the message.
    EXPECT_EQ(alerts,
              (std::vector<std::string>{" Chart: No difficulties found for chart, skipping."}));
    // With no songs there is no valid index, so each of these keys has to return before it touches
    // the list.
    tap({engine::Key::DOWN});
    tap({engine::Key::UP});
    tap({engine::Key::RIGHT});
    tap({engine::Key::ENTER});
    EXPECT_EQ(Jukebox::curSelected, 0);
    EXPECT_FALSE(screen->vocals);
    // No tracks exist yet, so the box has to cope with null pointers.
    clickVocalsBox();
    tap({engine::Key::ESCAPE});
    game->step();
    EXPECT_TRUE(current<MainMenuState>());
}

TEST_F(JukeboxTest, ASongWithoutItsMixStillPlaysSafely) {
    useDemoPack();
    open();
    // Up from the first song wraps to the last one, where the StepMania songs stand.
    tap({engine::Key::UP}); // the StepMania song, which has no jukebox mix
    ASSERT_EQ(Jukebox::songs[size_t(Jukebox::curSelected)]->songName, "demo");
    tap({engine::Key::ENTER});
    ASSERT_TRUE(screen->vocals && screen->inst);
    // The sound object exists but holds no audio, so a non-null pointer does not mean that the
    // track can be heard.
    EXPECT_FALSE(screen->vocals->loaded());
    clickVocalsBox();
    // Runs a few frames with the unloaded track chosen as the audible one, to show that updating
    // it leaves the screen running.
    game->steps(3);
    EXPECT_TRUE(current<Jukebox>());
}

} // namespace
