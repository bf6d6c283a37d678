/*
 * Checks how the asset store turns a manifest and a folder on disk into a library, and which asset
 * ids can be found afterwards. Tests that change the pack edit the temporary tree before calling
 * loadAll(), because files are listed at load time and a loaded library is not scanned again. An
 * id with a prefix such as "songs:" is looked up in that library, and one without a prefix in the
 * default library. The default root "assets/" contains the other roots, so several checks turn on
 * what the default library leaves out.
 */
#include "pack_fixture.hpp"

#include "engine/assets/library_manifest.hpp"

using engine::AssetType;
using testing_assets::LogCapture;
using testing_assets::PackFixture;

namespace {

// An extension alone yields Sound for ".OGG" even under music/, since Music has to come from a
// manifest. Unknown extensions and names without one end up as Binary. In "data.d/noextension" the
// dot belongs to the folder, so it must not count as the start of an extension.
TEST(AssetTypes, FollowTheExtensionIgnoringCase) {
    struct Case {
        const char* path;
        AssetType type;
    };
    const Case cases[] = {
        {"images/menuBG.png", AssetType::Image},     {"sounds/confirmMenu.ogg", AssetType::Sound},
        {"music/menuTheme.OGG", AssetType::Sound},   {"data/introText.txt", AssetType::Text},
        {"images/a.xml", AssetType::Text},           {"data/song/song.json", AssetType::Text},
        {"data/song/modchart.lua", AssetType::Text}, {"sm/demo/demo.sm", AssetType::Text},
        {"shaders/a.frag", AssetType::Text},         {"shaders/a.vert", AssetType::Text},
        {"fonts/CASUAL.TTF", AssetType::Font},       {"fonts/aaa.otf", AssetType::Font},
        {"videos/intro.mp4", AssetType::Binary},     {"videos/x.webm", AssetType::Binary},
        {"data/song/12.offset", AssetType::Binary},  {"data/README", AssetType::Binary},
        {"data.d/noextension", AssetType::Binary},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(engine::assetTypeForPath(c.path), c.type) << c.path;
    }
}

TEST_F(PackFixture, ManifestTypesOverrideTheExtension) {
    loadAll();
    // The fixture's default manifest marks this file "MUSIC"; by its extension it would be Sound,
    // as confirmMenu.ogg on the next line still is.
    EXPECT_EQ(store.typeOf("assets/music/menuTheme.ogg"), AssetType::Music);
    EXPECT_EQ(store.typeOf("assets/sounds/confirmMenu.ogg"), AssetType::Sound);
    EXPECT_EQ(store.typeOf("assets/data/notes.dat"), AssetType::Text);
    EXPECT_EQ(store.typeOf("assets/videos/intro.mp4"), AssetType::Binary);
    // The file exists on disk, but week2 is not a registered library, so the prefixed id has no
    // type at all.
    EXPECT_EQ(store.typeOf("week2:assets/week2/images/haunt_bg.xml"), std::nullopt);
}

TEST_F(PackFixture, LibrariesLoadInTheCallersOrderAndScanTheirRoots) {
    loadAll();
    EXPECT_EQ(store.registeredLibraries(),
              (std::vector<std::string>{"songs", "shared", "sm", "default"}));
    auto songs = store.getLibrary("songs");
    ASSERT_NE(songs, nullptr);
    EXPECT_TRUE(songs->fromManifest());
    EXPECT_EQ(songs->root(), "assets/songs/");
    EXPECT_EQ(songs->entries().size(), 2u);
    // The sum is over file sizes: 9 bytes for "OggS inst" plus 11 for "OggS voices" gives 20.
    EXPECT_EQ(songs->totalBytes(),
              std::string("OggS inst").size() + std::string("OggS voices").size());
    // "preload" is accepted as another name for the default library and must give the same object,
    // not a second copy.
    EXPECT_EQ(store.getLibrary("preload"), store.getLibrary("default"));
    // Loading again hands back the loaded library, it does not scan again.
    tree.write("assets/songs/added/Inst.ogg", "late");
    EXPECT_EQ(store.loadLibraryNow("songs"), songs);
    EXPECT_FALSE(store.exists("songs:assets/songs/added/Inst.ogg"));
}

TEST_F(PackFixture, AReplacedPackIsSeenAtLoadTime) {
    // The manifest knows nothing of these files; the scan finds them.
    tree.write("assets/songs/newsong/Inst.ogg", "OggS new");
    tree.write("assets/images/userArt.png", "png");
    loadAll();
    EXPECT_TRUE(store.exists("songs:assets/songs/newsong/Inst.ogg", AssetType::Sound));
    EXPECT_TRUE(store.exists("assets/images/userArt.png", AssetType::Image));
}

// Each row breaks one library's manifest in a different way, and all four libraries must still
// load from their default roots. The "default" row also shows that a root climbing out with ".."
// is refused and not followed.
TEST_F(PackFixture, BrokenManifestsFallBackToTheFolderOnDisk) {
    struct Case {
        const char* library;
        const char* manifest; // nullptr: no manifest file
        const char* logged;
    };
    const Case cases[] = {
        {"songs", nullptr, "manifest not loaded"},
        {"shared", "{\"name\": \"shared\", \"root\": ", "damaged: it is not valid JSON"},
        {"sm", "[1, 2]", "damaged: it is not a JSON object"},
        {"default", R"({"root": "../../etc/"})", "\"root\" is refused"},
    };
    for (const Case& c : cases) {
        std::string file = std::string("manifest/") + c.library + ".json";
        // The fixture has already written a good manifest, so it is removed first; a row with
        // nullptr then leaves no file behind.
        std::filesystem::remove(tree.path(file));
        if (c.manifest) {
            tree.write(file, c.manifest);
        }
    }
    LogCapture log;
    loadAll();
    for (const Case& c : cases) {
        auto library = store.getLibrary(c.library);
        ASSERT_NE(library, nullptr) << c.library;
        EXPECT_FALSE(library->fromManifest()) << c.library;
        EXPECT_EQ(library->root(), engine::defaultLibraryRoot(c.library));
        // Each message fits one row only, so a count of 1 ties the reason to its library. The
        // shared "from disk instead" line is counted for all four below.
        EXPECT_EQ(log.count(c.logged), 1u) << c.library;
    }
    EXPECT_EQ(log.count("from disk instead"), 4u);
    EXPECT_TRUE(store.exists("songs:assets/songs/relinked/Inst.ogg"));
    EXPECT_TRUE(store.exists("shared:assets/shared/images/characters/HERO.xml"));
    EXPECT_TRUE(store.exists("sm:assets/sm/demo/demo.sm"));
    EXPECT_TRUE(store.exists("assets/data/notes.dat"));
    // The file belongs to the shared library, so the default library leaves it out even when both
    // were built without a manifest.
    EXPECT_FALSE(store.exists("assets/shared/images/characters/HERO.xml"));
    // Without its manifest the ".dat" file has the extension's type again.
    EXPECT_EQ(store.typeOf("assets/data/notes.dat"), AssetType::Binary);
}

// Of the four type entries, one has a path leaving the root and one an unknown type; those two are
// skipped with a log line. The other two are well formed, but one names a file that is not on
// disk.
TEST_F(PackFixture, BadManifestEntriesAreSkippedAndTheRestIsUsed) {
    tree.write("manifest/shared.json", R"({"name": "common", "root": "assets/shared/", "types": {
        "../../data/notes.dat": "TEXT", "images/menuBG.xml": "PICTURE",
        "images/characters/HERO.xml": "BINARY", "images/absent.png": "IMAGE"}})");
    LogCapture log;
    loadAll();
    auto shared = store.getLibrary("shared");
    ASSERT_NE(shared, nullptr);
    EXPECT_TRUE(shared->fromManifest());
    EXPECT_EQ(log.count("names \"common\"; kept as \"shared\""), 1u);
    EXPECT_EQ(log.count("has a refused path or an unknown type"), 2u);
    EXPECT_EQ(store.typeOf("shared:assets/shared/images/characters/HERO.xml"), AssetType::Binary);
    // Its "PICTURE" entry was dropped, so the type falls back to what ".xml" gives.
    EXPECT_EQ(store.typeOf("shared:assets/shared/images/menuBG.xml"), AssetType::Text);
    // A type entry does not create an asset: the file also has to be found by the scan.
    EXPECT_FALSE(store.exists("shared:assets/shared/images/absent.png"));
}

TEST_F(PackFixture, AManifestMayMoveTheRoot) {
    tree.write("manifest/songs.json", R"({"name": "songs", "root": "assets/tracks"})");
    tree.write("assets/tracks/relinked/Inst.ogg", "moved");
    loadAll();
    // The manifest gives the root without a closing slash, and the library stores it with one.
    EXPECT_EQ(store.getLibrary("songs")->root(), "assets/tracks/");
    EXPECT_EQ(store.getText("songs:assets/tracks/relinked/Inst.ogg"), "moved");
    EXPECT_FALSE(store.exists("songs:assets/songs/relinked/Inst.ogg"));
    // The moved root is left out of the default library, the old folder is not.
    EXPECT_FALSE(store.exists("assets/tracks/relinked/Inst.ogg"));
    EXPECT_TRUE(store.exists("assets/songs/relinked/Inst.ogg"));
}

// loadAll() is not called here. A name that was never registered gives null and one log line,
// whether it looks like a folder in the pack or like a path.
TEST_F(PackFixture, UnregisteredNamesDoNotLoad) {
    LogCapture log;
    EXPECT_EQ(store.loadLibraryNow("week2"), nullptr);
    EXPECT_EQ(store.loadLibraryNow("../x"), nullptr);
    EXPECT_EQ(log.count("no asset library registered"), 2u);
    EXPECT_FALSE(store.hasLibrary("week2"));
}

// A root that is not there counts as an empty library, not as a failed load; loadAll() would
// report a null result.
TEST_F(PackFixture, AMissingRootGivesAnEmptyLibrary) {
    std::filesystem::remove_all(tree.path("assets/sm"));
    LogCapture log;
    loadAll();
    EXPECT_TRUE(store.getLibrary("sm")->entries().empty());
    EXPECT_EQ(log.count("not found; the library is empty"), 1u);
}

TEST_F(PackFixture, LinkLoopsEndTheScan) {
    // The link points at the folder that holds it, so a scan that followed it would meet
    // loop/loop/... without end. Files must not be listed a second time through the link either.
    tree.symlink(tree.path("assets/data"), "assets/data/loop");
    loadAll();
    EXPECT_TRUE(store.exists("assets/data/notes.dat"));
    EXPECT_FALSE(store.exists("assets/data/loop/notes.dat"));
}

} // namespace
