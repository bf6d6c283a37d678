/*
 * Pins down how an asset id becomes a file. The id is split into library and path, cleaned, and
 * looked up in the index the library built when it was loaded. A library nobody registered has no
 * index, so its files are read from their folder instead. Ids that would lead outside are refused,
 * either by their text or once a link has been followed. Log counts matter as much as results,
 * since a problem should be reported once per id however often it is asked for.
 */
#include "pack_fixture.hpp"

#include "engine/assets/asset_id.hpp"

#include <thread>

using engine::AssetType;
using testing_assets::LogCapture;
using testing_assets::PackFixture;

namespace {

TEST(AssetIdParse, SplitsLibraryAndNormalisesThePath) {
    struct Case {
        std::string id;
        std::optional<std::string> canonical;
    };
    // "preload" and "default" name the same library, and the canonical form leaves it out. A colon
    // after the first slash belongs to the file name, as in "a:b.txt". Library names that are
    // empty, contain a space or are ".." are refused, as is an empty or absolute path.
    const Case cases[] = {
        {"assets/images/menuBG.png", "assets/images/menuBG.png"},
        {"preload:assets/images/menuBG.png", "assets/images/menuBG.png"},
        {"default:assets/images/menuBG.png", "assets/images/menuBG.png"},
        {"shared:assets/shared/images/menuBG.png", "shared:assets/shared/images/menuBG.png"},
        {"week2:assets//week2/./images/x.png", "week2:assets/week2/images/x.png"},
        {"assets/data/a:b.txt", "assets/data/a:b.txt"},
        {"shared:assets/shared/../../secret", std::nullopt},
        {"..:assets/x.png", std::nullopt},
        {"we ek:assets/x.png", std::nullopt},
        {":assets/x.png", std::nullopt},
        {"shared:", std::nullopt},
        {"shared:/etc/passwd", std::nullopt},
    };
    for (const Case& c : cases) {
        std::optional<engine::AssetId> parsed = engine::parseAssetId(c.id);
        EXPECT_EQ(parsed ? std::optional(parsed->canonical()) : std::nullopt, c.canonical) << c.id;
    }
}

TEST_F(PackFixture, IdentifiersResolveToTheirLibraries) {
    loadAll();
    // Existence and text are expected separately because they can disagree: a file of an
    // unregistered library can be read although exists denies it.
    struct Case {
        std::string id;
        bool exists;
        std::optional<std::string> text;
    };
    const Case cases[] = {
        {"assets/data/notes.dat", true, "plain notes"},
        {"preload:assets/data/notes.dat", true, "plain notes"},
        {"default:assets/data/notes.dat", true, "plain notes"},
        {"assets//data/./notes.dat", true, "plain notes"},
        {"shared:assets/shared/images/characters/HERO.xml", true, "<TextureAtlas/>"},
        {"songs:assets/songs/relinked/Inst.ogg", true, "OggS inst"},
        {"sm:assets/sm/demo/demo.sm", true, "#TITLE:demo;"},
        // The default library leaves out the folders of the other libraries.
        {"assets/shared/images/characters/HERO.xml", false, std::nullopt},
        {"assets/sm/demo/demo.sm", false, std::nullopt},
        {"assets/songs/relinked/Inst.ogg", false, std::nullopt},
        // A named library only holds what lies below its own root.
        {"shared:assets/data/notes.dat", false, std::nullopt},
        {"shared:assets/shared/data/notes.dat", false, std::nullopt},
        {"images/tiny.png", false, std::nullopt},
        // A library nobody registered: unknown to exists, read from its folder on disk.
        {"week2:assets/week2/images/haunt_bg.xml", false, "<week2/>"},
        {"week2:assets/week2/images/none.xml", false, std::nullopt},
        {"week2:assets/shared/images/menuBG.xml", false, std::nullopt},
        // A link inside the base directory is followed.
        {"shared:assets/shared/images/linked.dat", true, "plain notes"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(store.exists(c.id), c.exists) << c.id;
        EXPECT_EQ(store.getText(c.id), c.text) << c.id;
    }
    // getPath puts the base directory in front, and it works for the unregistered week2 as well.
    EXPECT_EQ(store.getPath("assets/videos/intro.mp4"), tree.path("assets/videos/intro.mp4"));
    EXPECT_EQ(store.getPath("week2:assets/week2/images/haunt_bg.xml"),
              tree.path("assets/week2/images/haunt_bg.xml"));
}

TEST_F(PackFixture, IdsThatWouldLeaveTheirFolderAreRefusedAndLogged) {
    loadAll();
    LogCapture log;
    // The length 26 covers the 21 characters of the valid id, the zero byte and ".png". Without it
    // the string would stop at the zero byte and be an ordinary id.
    const std::string refused[] = {
        "assets/../manifest/default.json",
        "shared:assets/shared/../../manifest/default.json",
        "week2:assets/week2/../../manifest/default.json",
        "/etc/passwd",
        "shared:/etc/passwd",
        "assets\\data\\notes.dat",
        std::string("assets/data/notes.dat\0.png", 26),
        "assets/data/no\x1btes.dat",
        "..:assets/data/notes.dat",
        // Links that point outside the base directory.
        "assets/data/escape.txt",
        "assets/data/escape-folder/inner.txt",
        "week2:assets/week2/escape.txt",
    };
    // Four different calls are made per id, and all of them must refuse it.
    for (const std::string& id : refused) {
        EXPECT_FALSE(store.exists(id)) << id;
        EXPECT_EQ(store.getText(id), std::nullopt) << id;
        EXPECT_EQ(store.getBytes(id), std::nullopt) << id;
        EXPECT_EQ(store.getPath(id), std::nullopt) << id;
    }
    // Nine of the twelve ids are bad by their text alone, and the other three are links. Four
    // calls on each id still leave one line apiece.
    EXPECT_EQ(log.count("refused asset id"), 9u);
    // Links out of the default library were left out of its index; the one in an unregistered
    // folder is caught when it is read.
    EXPECT_EQ(log.count("leads outside the asset folders"), 1u);
    // Index keys leave out the "assets/" in front, so the link would have been listed as
    // "data/escape.txt".
    EXPECT_EQ(store.getLibrary("default")->entries().count("data/escape.txt"), 0u);
}

TEST_F(PackFixture, LinksOutOfTheRootAreLeftOutOfTheScanAndLogged) {
    // The capture has to start before loadAll because the scan writes these lines. Tests that
    // count lines from lookups start theirs afterwards, which keeps the scan out of their counts.
    LogCapture log;
    loadAll();
    // Two in the data folder, one in the week folder (which belongs to no other library).
    EXPECT_EQ(log.count("links outside the asset folders"), 3u);
}

TEST_F(PackFixture, LetterCaseIsForgivenWhenTheMatchIsUnique) {
    // Both files must exist before loadAll, since the index is built from what the scan finds.
    tree.write("assets/data/Dup.txt", "upper");
    tree.write("assets/data/dup.txt", "lower");
    loadAll();
    LogCapture log;
    EXPECT_TRUE(store.exists("songs:assets/songs/Relinked/inst.ogg", AssetType::Sound));
    EXPECT_EQ(store.getText("songs:assets/songs/RELINKED/INST.OGG"), "OggS inst");
    EXPECT_EQ(store.getText("assets/fonts/casual.ttf"), "font");
    // Case is also forgiven for week2, which has no index and is matched on disk.
    EXPECT_EQ(store.getText("week2:assets/week2/IMAGES/Haunt_BG.xml"), "<week2/>");

    EXPECT_EQ(store.getText("assets/data/Dup.txt"), "upper");
    EXPECT_EQ(store.getText("assets/data/dup.txt"), "lower");
    // "DUP.txt" fits both files, so neither is chosen and the asset counts as missing.
    EXPECT_FALSE(store.exists("assets/data/DUP.txt"));
    EXPECT_EQ(store.getText("assets/data/DUP.txt"), std::nullopt);
    EXPECT_GE(log.count("letter case differs"), 3u);
    EXPECT_GE(log.count("several files match"), 1u);
}

TEST_F(PackFixture, ExistsAnswersByType) {
    loadAll();
    struct Case {
        std::string id;
        std::optional<AssetType> type;
        bool expected;
    };
    // Sound and Music stand in for each other, and an image also passes as Binary. The video
    // passes as Text while images and fonts don't. Leaving the type out accepts any. The week2
    // file is false because its library isn't registered, not because of its type.
    const Case cases[] = {
        {"assets/images/tiny.png", AssetType::Image, true},
        {"assets/images/tiny.png", AssetType::Text, false},
        {"assets/images/tiny.png", AssetType::Binary, true},
        {"assets/images/tiny.png", std::nullopt, true},
        {"assets/sounds/confirmMenu.ogg", AssetType::Music, true},
        {"assets/music/menuTheme.ogg", AssetType::Sound, true},
        {"assets/music/menuTheme.ogg", AssetType::Image, false},
        {"assets/videos/intro.mp4", AssetType::Text, true},
        {"assets/videos/intro.mp4", AssetType::Image, false},
        {"assets/data/notes.dat", AssetType::Text, true},
        {"assets/fonts/CASUAL.TTF", AssetType::Font, true},
        {"assets/fonts/CASUAL.TTF", AssetType::Text, false},
        {"week2:assets/week2/images/haunt_bg.xml", AssetType::Text, false},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(store.exists(c.id, c.type), c.expected)
            << c.id << " as " << (c.type ? engine::assetTypeName(*c.type) : "any");
    }
}

TEST_F(PackFixture, MissingAssetsAreLoggedOncePerId) {
    loadAll();
    LogCapture log;
    EXPECT_FALSE(store.exists("assets/data/missing.txt"));
    EXPECT_EQ(log.lines().size(), 0u); // a probe is not an error
    for (int i = 0; i < 3; ++i) {
        EXPECT_EQ(store.getText("assets/data/missing.txt"), std::nullopt);
        EXPECT_EQ(store.getImage("assets/images/missing.png"), nullptr);
        EXPECT_EQ(store.getSoundBytes("preload:assets/sounds/missing.ogg"), nullptr);
    }
    // Three ids asked for three times each give three lines, whichever getter was used.
    EXPECT_EQ(log.count("not found"), 3u);
    // The logged id is the canonical one, so "preload:" is gone from it.
    EXPECT_EQ(log.count("\"assets/sounds/missing.ogg\""), 1u);
}

// The answer of exists comes from the index made at load time, so it stays true after the file is
// deleted. A true result is therefore no promise that reading works, and callers still have to
// handle the empty one.
TEST_F(PackFixture, FilesRemovedAfterTheScanGiveAnEmptyResult) {
    loadAll();
    std::filesystem::remove(tree.path("assets/data/notes.dat"));
    LogCapture log;
    EXPECT_TRUE(store.exists("assets/data/notes.dat"));
    EXPECT_EQ(store.getText("assets/data/notes.dat"), std::nullopt);
    EXPECT_EQ(log.count("not found"), 1u);
}

} // namespace
