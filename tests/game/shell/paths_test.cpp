/*
 * Checks the asset ids that Paths builds from a file name, the current level and an optional
 * library, and that names holding path syntax cannot reach files elsewhere. The fixture fills a
 * temporary pack with tiny files and keeps a second folder outside it. Most expectations compare
 * id strings; the tests on song names and escaping keys also ask engine::Assets, because an id may
 * be built for something that cannot be loaded. Paths::currentLevel is static state, so tests set
 * it before the lookups that depend on it.
 */
#include "shell_fixture.hpp"

#include "engine/assets/assets.hpp"
#include "game/shell/Paths.hpp"

#include <gtest/gtest.h>

#include <filesystem>
#include <optional>
#include <set>
#include <string>

namespace {

using engine::AssetType;

class PathsTest : public PackTest {
protected:
    void SetUp() override {
        PackTest::SetUp();
        // menuBG.png exists in both the default and the shared library, so the id returned tells
        // which one won. onlyShared.png and onlyDefault.png exist in one library each and show the
        // fall back.
        for (const char* file : {
                 "assets/images/menuBG.png",
                 "assets/shared/images/menuBG.png",
                 "assets/shared/images/onlyShared.png",
                 "assets/images/onlyDefault.png",
                 "assets/sounds/confirmMenu.ogg",
                 "assets/data/introText.txt",
                 "assets/sm/demo/demo.sm",
                 "assets/songs/dueltime/Inst.ogg",
                 "assets/songs/metro/Voices.ogg",
                 "assets/shared/Inst.ogg",
             }) {
            tree.write(file, "x");
        }
        // Lies in a separate temporary folder; EscapingKeysAreMissingAssets builds keys that point
        // at it.
        outside.write("secret.txt", "secret");
        loadLibraries();
    }
};

// One lookup and its expected id. An empty level stands for the time before setCurrentLevel() was
// first called, and an empty library means that the caller named none.
struct ResolveCase {
    std::optional<std::string> level;
    std::string file;
    AssetType type;
    Paths::Library library;
    std::string expected;
};

TEST_F(PathsTest, ResolvesByLibraryLevelAndSharedFallBack) {
    const ResolveCase cases[] = {
        // Before the first level, unqualified lookups never consult "shared".
        {std::nullopt, "images/menuBG.png", AssetType::Image, {}, "assets/images/menuBG.png"},
        {std::nullopt,
         "images/onlyShared.png",
         AssetType::Image,
         {},
         "assets/images/onlyShared.png"},
        // "week2" is no registered library, so the level misses and "shared" is tried.
        {"week2",
         "images/menuBG.png",
         AssetType::Image,
         {},
         "shared:assets/shared/images/menuBG.png"},
        {"week2", "images/onlyDefault.png", AssetType::Image, {}, "assets/images/onlyDefault.png"},
        {"week2", "images/nowhere.png", AssetType::Image, {}, "assets/images/nowhere.png"},
        // The type has to match too.
        {"week2", "images/onlyShared.png", AssetType::Sound, {}, "assets/images/onlyShared.png"},
        // A level that is a loaded library wins.
        {"SM", "demo/demo.sm", AssetType::Text, {}, "sm:assets/sm/demo/demo.sm"},
        // An explicit library is taken without a check.
        {"week2", "images/nowhere.png", AssetType::Image, "shared",
         "shared:assets/shared/images/nowhere.png"},
        {std::nullopt, "images/menuBG.png", AssetType::Image, "default",
         "assets/images/menuBG.png"},
        {std::nullopt, "images/menuBG.png", AssetType::Image, "preload",
         "assets/images/menuBG.png"},
        {std::nullopt, "x.txt", AssetType::Text, "week3", "week3:assets/week3/x.txt"},
    };
    for (const ResolveCase& c : cases) {
        // Without this reset, a row with no level would run at the level of the row before it.
        Paths::currentLevel.reset();
        if (c.level) {
            Paths::setCurrentLevel(*c.level);
        }
        EXPECT_EQ(Paths::getPath(c.file, c.type, c.library), c.expected)
            << c.file << " at level " << c.level.value_or("(none)");
    }
}

TEST_F(PathsTest, LevelNamesAreStoredInLowerCase) {
    Paths::setCurrentLevel("WeeK2");
    EXPECT_EQ(Paths::currentLevel, "week2");
}

TEST_F(PathsTest, FileKindsAndSongFolders) {
    Paths::setCurrentLevel("week1");
    // An id without a prefix belongs to the default library, others start with the library name
    // and a colon. Many of these files do not exist: a file found nowhere still gets its default
    // id, as with menuTheme. For songs the name becomes a folder: "Iron Will" turns into
    // "iron-will", while "Duel-Time" and "duel time" both end as "dueltime".
    const std::pair<std::string, std::string> cases[] = {
        {Paths::sound("confirmMenu"), "assets/sounds/confirmMenu.ogg"},
        {Paths::musicPath("menuTheme"), "assets/music/menuTheme.ogg"},
        {Paths::imagePath("menuBG"), "shared:assets/shared/images/menuBG.png"},
        {Paths::imagePath("menuBG", "preload"), "assets/images/menuBG.png"},
        {Paths::textListPath("introText"), "assets/data/introText.txt"},
        {Paths::videoPath("intro"), "assets/videos/intro.mp4"},
        {Paths::fontPath("retro.ttf"), "assets/fonts/retro.ttf"},
        {Paths::getLibraryPath("a/b.png", "shared"), "shared:assets/shared/a/b.png"},
        {Paths::getLibraryPath("a/b.png"), "assets/a/b.png"},
        {Paths::instrumentalPath("Duel-Time"), "songs:assets/songs/dueltime/Inst.ogg"},
        {Paths::vocalsPath("Metro-Nice"), "songs:assets/songs/metro/Voices.ogg"},
        {Paths::instrumentalPath("Iron Will"), "songs:assets/songs/iron-will/Inst.ogg"},
        // The renames match the whole folder only.
        {Paths::vocalsPath("Metro-Nicer"), "songs:assets/songs/metro-nicer/Voices.ogg"},
        {Paths::vocalsPath("duel time"), "songs:assets/songs/dueltime/Voices.ogg"},
    };
    for (const auto& [got, expected] : cases) {
        EXPECT_EQ(got, expected);
    }
    // The renamed folders match the files written in SetUp(), so these two ids name real audio and
    // are not just well-formed strings.
    EXPECT_TRUE(Paths::exists(Paths::instrumentalPath("Duel-Time")));
    EXPECT_TRUE(Paths::exists(Paths::vocalsPath("Metro-Nice")));
    EXPECT_FALSE(Paths::exists("assets/sounds/none.ogg"));
}

TEST_F(PathsTest, RandomSoundStaysInItsRange) {
    std::set<std::string> seen;
    // With even draws, the chance that 200 of them miss one of the three numbers is about 3 *
    // (2/3)^200, far below anything a test run would meet. The set therefore proves that both
    // ends, 1 and 3, are included and nothing beyond them.
    for (int i = 0; i < 200; ++i) {
        seen.insert(Paths::randomSoundPath("missnote", 1, 3));
    }
    EXPECT_EQ(seen,
              (std::set<std::string>{"assets/sounds/missnote1.ogg", "assets/sounds/missnote2.ogg",
                                     "assets/sounds/missnote3.ogg"}));
}

// Song names come from charts: whatever they hold, the folder is one component below songs/.
TEST_F(PathsTest, SongNamesCannotLeaveTheSongsFolder) {
    testing_assets::LogCapture logs;
    // Separators and control characters become "_", so "../shared" turns into the single component
    // ".._shared". Names that are empty or only dots become "_" as a whole. The explicit length 3
    // keeps the NUL inside "a\0b"; without it the string would end after "a".
    const std::pair<std::string, std::string> cases[] = {
        {"../shared", ".._shared"},
        {"..", "_"},
        {".", "_"},
        {"", "_"},
        {"/etc/passwd", "_etc_passwd"},
        {"..\\..\\x", ".._.._x"},
        {std::string("a\0b", 3), "a_b"},
        {"tab\there", "tab_here"},
    };
    for (const auto& [song, folder] : cases) {
        EXPECT_EQ(Paths::songFolder(song), folder);
        std::string id = Paths::instrumentalPath(song);
        EXPECT_FALSE(engine::Assets::getBytes(id)) << id;
    }
    // Without the rule, "../shared" would have named this file.
    EXPECT_TRUE(tree.has("assets/shared/Inst.ogg"));
    EXPECT_GE(logs.count("is not a plain folder name"), 1u);
}

TEST_F(PathsTest, EscapingKeysAreMissingAssets) {
    // root() ends with a slash, so parent_path() only strips that slash and filename() then gives
    // the folder's own name.
    const std::string outsideName = std::filesystem::path(outside.root()).parent_path().filename();
    // Three steps up from assets/data lead through assets and the pack's root to the folder that
    // holds both temporary trees.
    const std::string key = "../../../" + outsideName + "/secret";
    // The naive disk path of the id really is the outside file.
    ASSERT_TRUE(std::filesystem::exists(tree.root() + "assets/data/" + key + ".txt"));
    for (std::optional<std::string> level :
         {std::optional<std::string>{}, std::optional<std::string>{"week2"}}) {
        // Assigned directly because setCurrentLevel() takes a name and could not express "no level
        // yet".
        Paths::currentLevel = level;
        std::string id = Paths::textListPath(key);
        // The id keeps the key unchanged; it is the asset lookup that refuses it.
        EXPECT_EQ(id, "assets/data/" + key + ".txt");
        EXPECT_FALSE(Paths::exists(id));
        EXPECT_FALSE(engine::Assets::getText(id)) << id;
    }
    // An absolute path used as the key must not be found either.
    EXPECT_FALSE(engine::Assets::getText(Paths::textListPath("/" + outside.root() + "secret")));
}

} // namespace
