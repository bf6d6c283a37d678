/*
 * Builds a small game folder on disk, lets FreeplayState discover its songs and checks the
 * resulting entries, charts and alerts. Listed songs come from a text file and its chart files,
 * StepMania songs from folders under assets/sm that are converted during discovery. The lists are
 * static members of FreeplayState, so a test writes its files and flags first, calls discover(),
 * and then reads them. Later tests cover names and links that lead out of the folders, preview
 * music, and the entry records themselves.
 */
#include "engine/util/fs.hpp"
#include "game/extras/Jukebox.hpp"
#include "game/menus/SongPreview.hpp"
#include "game/overlays/stepmania/SMFile.hpp"
#include "game/shell/SongData.hpp"
#include "menu_fixture.hpp"

#include <fstream>

namespace {

using menus_test::MenuTest;
using menus_test::SmallPack;

// Reads a file of the real game folder in binary, so line endings arrive unchanged. A file that
// cannot be opened gives an empty string.
std::string packText(const std::string& relative) {
    std::ifstream in(std::string(ZESTREL_ROOT_DIR) + "/" + relative, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

// The demo StepMania file with another title and music.
std::string stepManiaFile(const std::string& title, const std::string& music = "demo.ogg") {
    std::string text = packText("assets/sm/demo/demo.sm");
    // Replaces from "#KEY:" up to the next ";" and leaves the semicolon in place. The leading "#"
    // keeps TITLE from matching inside a SUBTITLE line. The key must be present, since replace()
    // throws when the position is npos.
    auto replaceLine = [&](const std::string& key, const std::string& value) {
        const size_t at = text.find("#" + key + ":");
        const size_t end = text.find(';', at);
        text.replace(at, end - at, "#" + key + ":" + value);
    };
    replaceLine("TITLE", title);
    replaceLine("MUSIC", music);
    return text;
}

// Fixture with one valid chart reused under many names. Tests may overwrite or add files in the
// pack until they call discover().
class SongDiscoveryTest : public MenuTest {
protected:
    void SetUp() override {
        MenuTest::SetUp();
        // Every valid chart file gets this same text, so a loaded chart reports the title "Warmup"
        // whatever song it was listed under.
        chart = packText("assets/data/warmup/warmup.json");
        auto& t = pack.tree;
        t.write("assets/data/freeplaySonglist.txt", "Alpha:hero:1\n");
        t.write("assets/data/freeplaySonglist2.txt",
                "Alpha:hero:1\nDuel Time:pal:3\nNoColon\nBeta::x\n\nGamma:rival:2\n"
                "Broken:hero:1\nLost:hero:1\n");
        // The suffix selects the difficulty: none is Normal, "-easy" is Easy and "-hard" is Hard.
        // Lost gets no file here and so has no difficulty to offer, and the duel song's folder is
        // written in lower case on purpose.
        for (const char* file :
             {"Alpha/Alpha.json", "Alpha/Alpha-easy.json", "Alpha/Alpha-hard.json",
              "dueltime/dueltime-hard.json", "NoColon/NoColon.json", "Beta/Beta.json",
              "Gamma/Gamma.json", "Gamma/Gamma-hard.json"}) {
            t.write(std::string("assets/data/") + file, chart);
        }
        // The name is right but the content does not parse, which separates finding a chart from
        // loading it.
        t.write("assets/data/Broken/Broken-hard.json", "not a chart at all");
        // A plain file beside the song folders, which the scan of assets/sm has to pass over.
        t.write("assets/sm/readme.txt", "not a folder");
    }
    // The game folder is switched before the list is built, because buildSongList() reads from it.
    // Calling this again rebuilds the static lists rather than adding to them.
    void discover() {
        useGameFolder(pack.tree.root());
        screen = std::make_shared<FreeplayState>();
        screen->buildSongList();
    }
    std::vector<std::string> names() const {
        std::vector<std::string> list;
        for (const auto& song : FreeplayState::songs) {
            list.push_back(song->songName);
        }
        return list;
    }
    // Gives the first entry of that name, or null when discovery left the song out.
    std::shared_ptr<SongMetadata> song(const std::string& name) const {
        for (const auto& song : FreeplayState::songs) {
            if (song->songName == name) {
                return song;
            }
        }
        return nullptr;
    }
    bool fileExists(const std::string& relative) const {
        return std::filesystem::exists(pack.tree.path(relative));
    }

    SmallPack pack;
    std::string chart;
    std::shared_ptr<FreeplayState> screen;
};

TEST_F(SongDiscoveryTest, ListedSongsWithTheChartsFoundOnDisk) {
    discover();
    // Without the "seenjester" flag the second list is the one read.
    EXPECT_EQ(screen->thingy, "freeplaySonglist2");
    EXPECT_EQ(names(), (std::vector<std::string>{"Alpha", "Duel Time", "NoColon", "Beta", "Gamma",
                                                 "Broken"}));
    // The blank line and the song without charts were reported and left out.
    EXPECT_EQ(alerts,
              (std::vector<std::string>{" Chart: No difficulties found for chart, skipping.",
                                        "Lost Chart: No difficulties found for chart, "
                                        "skipping."}));

    auto alpha = song("Alpha");
    EXPECT_EQ(alpha->week, 1);
    EXPECT_EQ(alpha->songCharacter, "hero");
    // Names come in probe order (Hard, Easy, Normal), while the songData slots run Easy, Normal,
    // Hard as 0, 1, 2. An index into one is therefore not an index into the other.
    EXPECT_EQ(alpha->diffs, (std::vector<std::string>{"Hard", "Easy", "Normal"}));
    EXPECT_EQ(alpha->path, "");
    EXPECT_FALSE(alpha->sm);
    for (const auto& loaded : FreeplayState::songData.at("Alpha")) {
        ASSERT_TRUE(loaded);
        // The title comes from the chart's text, not from the line in the song list.
        EXPECT_EQ(loaded->song, "Warmup");
    }
    // The renamed folder, found whatever its letter case.
    EXPECT_EQ(FreeplayState::chartFolderName("Duel Time"), "Dueltime");
    // The folder name follows no single pattern: one name loses its second word, another gets a
    // hyphen, and "Duel Time" above is joined.
    EXPECT_EQ(FreeplayState::chartFolderName("Metro Nice"), "Metro");
    EXPECT_EQ(FreeplayState::chartFolderName("Iron Will"), "Iron-Will");
    EXPECT_EQ(song("Duel Time")->week, 3);
    EXPECT_EQ(song("Duel Time")->diffs, (std::vector<std::string>{"Hard"}));
    EXPECT_TRUE(FreeplayState::songData.at("Duel Time")[2]);

    // No ":" at all: no character, week 0; a third field that is no number: week 0.
    EXPECT_EQ(song("NoColon")->songCharacter, std::nullopt);
    EXPECT_EQ(song("NoColon")->week, 0);
    // "Beta::x" has a second field that is empty, so the character is an empty string, unlike the
    // absent value of a line without any colon.
    EXPECT_EQ(song("Beta")->songCharacter, "");
    EXPECT_EQ(song("Beta")->week, 0);

    // Normal and Hard only: names in probe order, the Easy slot empty.
    EXPECT_EQ(song("Gamma")->diffs, (std::vector<std::string>{"Hard", "Normal"}));
    const auto& gamma = FreeplayState::songData.at("Gamma");
    EXPECT_FALSE(gamma[0]);
    EXPECT_TRUE(gamma[1]);
    EXPECT_TRUE(gamma[2]);
    // A chart file that does not load keeps its name, with an empty slot.
    EXPECT_EQ(song("Broken")->diffs, (std::vector<std::string>{"Hard"}));
    EXPECT_FALSE(FreeplayState::songData.at("Broken")[2]);
}

TEST_F(SongDiscoveryTest, SeenJesterChoosesTheOtherList) {
    // The flag must be set before discover(), since the list is chosen while the songs are built.
    save().set("seenjester", true);
    discover();
    EXPECT_EQ(screen->thingy, "freeplaySonglist");
    EXPECT_EQ(names(), (std::vector<std::string>{"Alpha"}));
}

TEST_F(SongDiscoveryTest, NoLinesAndNoFoldersGiveAnEmptyList) {
    pack.tree.write("assets/data/freeplaySonglist2.txt", "");
    std::filesystem::remove_all(pack.tree.path("assets/sm"));
    keepLog();
    discover();
    // The empty text still has its one empty line.
    EXPECT_TRUE(FreeplayState::songs.empty());
    EXPECT_TRUE(FreeplayState::songData.empty());
    EXPECT_TRUE(logged("No StepMania songs"));
}

// A listed name containing ".." yields no entry and a single alert, even though a valid chart lies
// in a folder next to assets/data.
TEST_F(SongDiscoveryTest, SongNamesCannotProbeOutsideTheDataFolder) {
    pack.tree.write("assets/secret/secret.json", chart);
    pack.tree.write("assets/data/freeplaySonglist2.txt", "../secret:hero:1\n");
    discover();
    EXPECT_TRUE(FreeplayState::songs.empty());
    EXPECT_EQ(alerts.size(), 1u);
}

TEST_F(SongDiscoveryTest, StepManiaFoldersAreConvertedAndListed) {
    pack.tree.write("assets/data/freeplaySonglist2.txt", "Alpha:hero:1\n");
    pack.tree.write("assets/sm/demo/my song.sm", stepManiaFile("Spaced"));
    pack.copyFromPack("assets/sm/demo/demo.ogg");
    discover();
    EXPECT_EQ(names(), (std::vector<std::string>{"Alpha", "Spaced"}));
    // The file with a space was moved to its "_" name first.
    EXPECT_FALSE(fileExists("assets/sm/demo/my song.sm"));
    EXPECT_TRUE(fileExists("assets/sm/demo/my_song.sm"));
    EXPECT_TRUE(fileExists("assets/sm/demo/converted.json"));

    auto spaced = song("Spaced");
    // StepMania entries have no line in the song list, so they carry the fixed character "sm" and
    // week 0.
    EXPECT_EQ(spaced->songCharacter, "sm");
    EXPECT_EQ(spaced->week, 0);
    EXPECT_EQ(spaced->path, "assets/sm/demo");
    ASSERT_TRUE(spaced->sm);
    EXPECT_EQ(spaced->sm->header.TITLE, "Spaced");
    // No difficulty names are recorded, yet all three slots are filled. The comparisons below are
    // between pointers: one converted chart is shared by Easy, Normal and Hard, so changing it
    // through one slot changes it for the others.
    EXPECT_TRUE(spaced->diffs.empty());
    const auto& charts = FreeplayState::songData.at("Spaced");
    ASSERT_TRUE(charts[0]);
    EXPECT_EQ(charts[0], charts[1]);
    EXPECT_EQ(charts[1], charts[2]);
    EXPECT_EQ(charts[0]->song, "Spaced");
    EXPECT_FALSE(charts[0]->notes.empty());

    // Every visit converts again: the file is written anew.
    std::filesystem::remove(pack.tree.path("assets/sm/demo/converted.json"));
    discover();
    EXPECT_TRUE(fileExists("assets/sm/demo/converted.json"));
    EXPECT_EQ(names(), (std::vector<std::string>{"Alpha", "Spaced"}));
}

TEST_F(SongDiscoveryTest, ASpacedNameWhoseTargetExistsKeepsItsName) {
    pack.tree.write("assets/data/freeplaySonglist2.txt", "");
    // Its "_" name would be a_b.sm, which the next line creates as a different song, so a rename
    // would overwrite that file.
    pack.tree.write("assets/sm/clash/a b.sm", stepManiaFile("Spaced One"));
    pack.tree.write("assets/sm/clash/a_b.sm", stepManiaFile("Underscored"));
    keepLog();
    discover();
    // Neither file was lost; both were read, each from its own name.
    EXPECT_EQ(engine::fs::getContent(pack.tree.path("assets/sm/clash/a b.sm")),
              stepManiaFile("Spaced One"));
    EXPECT_EQ(engine::fs::getContent(pack.tree.path("assets/sm/clash/a_b.sm")),
              stepManiaFile("Underscored"));
    EXPECT_EQ(names(), (std::vector<std::string>{"Spaced One", "Underscored"}));
    EXPECT_TRUE(logged("keeps its name"));
}

TEST_F(SongDiscoveryTest, AStepManiaFileThatFailsCostsOnlyItsOwnSong) {
    pack.tree.write("assets/data/freeplaySonglist2.txt", "Alpha:hero:1\n");
    // The conversion cannot write its chart here.
    pack.tree.write("assets/sm/broken/x.sm", stepManiaFile("Broken"));
    // A folder standing where the output file belongs makes the write fail whatever rights the
    // test runs with.
    pack.tree.mkdir("assets/sm/broken/converted.json");
    pack.tree.write("assets/sm/good/g.sm", stepManiaFile("Good"));
    discover();
    EXPECT_EQ(names(), (std::vector<std::string>{"Alpha", "Good"}));
    ASSERT_EQ(alerts.size(), 1u);
    // rfind() with start position 0 can match only at the very beginning, so this is a prefix
    // test.
    EXPECT_EQ(alerts[0].rfind("SM File loading: Failure to load file.\n", 0), 0u) << alerts[0];
    EXPECT_FALSE(FreeplayState::songData.count("Broken"));
}

TEST_F(SongDiscoveryTest, AStepManiaFolderLinkedOutOfTheGameGetsNothingWritten) {
    pack.tree.write("assets/data/freeplaySonglist2.txt", "");
    testing_assets::TempTree outside;
    outside.write("my song.sm", stepManiaFile("Outside"));
    outside.write("other.sm", stepManiaFile("Other"));
    // Two kinds of link are covered: here the whole song folder leads outside, while below only
    // the converted.json of an otherwise ordinary folder does.
    pack.tree.symlink(outside.root(), "assets/sm/elsewhere");
    outside.write("converted.json", "theirs");
    pack.tree.symlink(outside.path("converted.json"), "assets/sm/inside/converted.json");
    pack.tree.write("assets/sm/inside/in.sm", stepManiaFile("Inside"));
    discover();
    // Neither a rename nor a converted chart went through the links; each song is skipped with
    // a message.
    EXPECT_TRUE(std::filesystem::exists(outside.path("my song.sm")));
    EXPECT_FALSE(std::filesystem::exists(outside.path("my_song.sm")));
    EXPECT_EQ(engine::fs::getContent(outside.path("converted.json")), "theirs");
    EXPECT_TRUE(names().empty());
    int refused = 0;
    for (const std::string& alert : alerts) {
        if (alert.starts_with("SM File loading")) {
            ++refused;
            EXPECT_NE(alert.find("Refused to"), std::string::npos) << alert;
        }
    }
    // One message for each of the three songs: "my song.sm" and "other.sm" behind the folder link,
    // and "in.sm" behind the file link.
    EXPECT_EQ(refused, 3);
}

TEST_F(SongDiscoveryTest, PreviewMusicOnlyFromAPlainFileInTheSongsFolder) {
    pack.tree.write("assets/data/freeplaySonglist2.txt", "");
    pack.copyFromPack("assets/sm/demo/demo.ogg", "assets/sm/ok/demo.ogg");
    pack.tree.write("assets/sm/ok/ok.sm", stepManiaFile("Ok"));
    // This playable file is what "../demo.ogg" names from the escape folder. The Escape song is
    // thus refused for its path and not because the music is missing.
    pack.copyFromPack("assets/sm/demo/demo.ogg", "assets/sm/demo.ogg");
    pack.tree.write("assets/sm/escape/e.sm", stepManiaFile("Escape", "../demo.ogg"));
    pack.tree.write("assets/sm/missing/m.sm", stepManiaFile("Missing", "gone.ogg"));
    pack.tree.write("assets/sm/garbage/noise.ogg", "not sound");
    pack.tree.write("assets/sm/garbage/n.sm", stepManiaFile("Garbage", "noise.ogg"));
    discover();
    // The order matches the sorted folder names: escape, garbage, missing, ok.
    ASSERT_EQ(names(), (std::vector<std::string>{"Escape", "Garbage", "Missing", "Ok"}));

    EXPECT_FALSE(stepManiaMusicFile(*song("Escape")));
    EXPECT_EQ(stepManiaMusicFile(*song("Ok")), pack.tree.path("assets/sm/ok/demo.ogg"));

    auto& sound = engine::G::sound();
    playStepManiaPreview(*song("Ok"));
    ASSERT_TRUE(sound.music());
    EXPECT_TRUE(sound.music()->playing());
    EXPECT_DOUBLE_EQ(sound.music()->volume(), 1);
    EXPECT_TRUE(sound.music()->looped());
    for (const char* refused : {"Escape", "Missing", "Garbage"}) {
        // A good preview is started before every refused one. Music that is silent afterwards then
        // proves that the refused song stopped the old preview, instead of letting it play on
        // under another song's name.
        playStepManiaPreview(*song("Ok"));
        ASSERT_TRUE(sound.music()->playing());
        playStepManiaPreview(*song(refused));
        EXPECT_FALSE(sound.music()->playing()) << refused;
    }
}

TEST_F(SongDiscoveryTest, SongEntryRecords) {
    SongMetadata three("Song", 2, "hero");
    EXPECT_EQ(three.path, "");
    EXPECT_FALSE(three.sm);
    SongMetadata absent("Song", 2, std::nullopt);
    EXPECT_EQ(absent.songCharacter, std::nullopt);
    SongMetadata other("Other", 0, "pal");
    three.diffs.push_back("Hard");
    // The difficulty list belongs to each entry; adding to one must not show up in another.
    EXPECT_TRUE(other.diffs.empty());
    SongMetadatab juke("Juke", 1, "pal", nullptr, std::nullopt);
    EXPECT_EQ(juke.path, "");

    // The shared loader appends only what loads.
    useGameFolder(pack.tree.root());
    std::vector<std::shared_ptr<SongData>> charts;
    // Only Alpha adds a chart. Missing has no file and Broken does not parse, and neither leaves
    // an empty slot, so positions in this vector do not tell the difficulty as they do in
    // songData.
    Jukebox::loadDiff(0, "Alpha", "Alpha", charts);
    Jukebox::loadDiff(1, "Missing", "Missing", charts);
    Jukebox::loadDiff(2, "Broken", "Broken", charts);
    EXPECT_EQ(charts.size(), 1u);
}

} // namespace
