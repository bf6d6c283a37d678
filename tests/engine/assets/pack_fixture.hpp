/*
 * Builds a small content pack in a temporary folder for each test and registers its libraries with
 * a store, without loading them. The gap between SetUp() and loadAll() lets a test change
 * manifests or files first. Tests depend on the exact contents written here, such as byte counts
 * and manifest types, so a change to them can break checks elsewhere.
 */
#pragma once

#include "tests/support/temp_tree.hpp"

#include "engine/assets/asset_store.hpp"
#include "engine/gfx/image.hpp"

#include <gtest/gtest.h>

namespace testing_assets {

inline const char* const kLibraryOrder[] = {"songs", "shared", "sm", "default"};

// A small content pack: the four registered libraries with manifests, a week folder that no
// manifest names, and a folder outside the base directory for links to point at.
class PackFixture : public ::testing::Test {
protected:
    void SetUp() override {
        // Paths under "types" are relative to the root, so "data/notes.dat" is the asset
        // assets/data/notes.dat.
        tree.write("manifest/default.json",
                   R"({"name": "default", "root": "assets/", "preload": true,
            "types": {"music/menuTheme.ogg": "MUSIC", "data/notes.dat": "TEXT"}})");
        tree.write("manifest/shared.json", R"({"name": "shared", "root": "assets/shared/"})");
        tree.write("manifest/songs.json", R"({"name": "songs", "root": "assets/songs/"})");
        tree.write("manifest/sm.json", R"({"name": "sm", "root": "assets/sm/", "preload": true})");

        // The text starts with a UTF-8 byte order mark and has a CRLF line ending.
        tree.write("assets/data/introText.txt", "\xEF\xBB\xBFline one\r\nline two");
        tree.write("assets/data/notes.dat", "plain notes");
        tree.write("assets/music/menuTheme.ogg", "OggS menu");
        tree.write("assets/sounds/confirmMenu.ogg", "OggS confirm");
        tree.write("assets/fonts/CASUAL.TTF", "font");
        tree.write("assets/videos/intro.mp4", "video");
        tree.write("assets/shared/images/characters/HERO.xml", "<TextureAtlas/>");
        tree.write("assets/shared/images/menuBG.xml", "<shared/>");
        tree.write("assets/songs/relinked/Inst.ogg", "OggS inst");
        tree.write("assets/songs/relinked/Voices.ogg", "OggS voices");
        tree.write("assets/sm/demo/demo.sm", "#TITLE:demo;");
        tree.write("assets/week2/images/haunt_bg.xml", "<week2/>");

        engine::Image tiny(2, 1);
        tiny.setPixel32(0, 0, 0xFFFF0000);
        tiny.setPixel32(1, 0, 0x8000FF00);
        tree.mkdir("assets/images");
        ASSERT_TRUE(tiny.savePNG(tree.path("assets/images/tiny.png")));
        // The PNG signature is right but no chunk follows, so a check of the first bytes alone
        // would accept this file.
        tree.write("assets/images/broken.png", "\x89PNG\r\n\x1a\n but nothing else");

        outside.write("secret.txt", "secret");
        outside.write("folder/inner.txt", "inner secret");
        tree.symlink(outside.path("secret.txt"), "assets/data/escape.txt");
        tree.symlink(outside.path("folder"), "assets/data/escape-folder");
        tree.symlink(outside.path("secret.txt"), "assets/week2/escape.txt");
        // A relative link resolves from its own folder: two levels up from assets/shared/images is
        // assets, so it reaches assets/data/notes.dat. That is inside the pack but outside the
        // shared root.
        tree.symlink("../../data/notes.dat", "assets/shared/images/linked.dat");

        store.setBaseDirectory(tree.root());
        for (const char* name : kLibraryOrder) {
            store.registerLibrary(name, engine::AssetStore::manifestPath("./", name));
        }
    }

    // A failed ASSERT_NE returns from this helper alone; the calling test carries on.
    void loadAll() {
        for (const char* name : kLibraryOrder) {
            ASSERT_NE(store.loadLibraryNow(name), nullptr) << name;
        }
    }

    TempTree outside;
    TempTree tree;
    // Members are destroyed in reverse order, so the store goes before the folders it reads.
    engine::AssetStore store;
};

} // namespace testing_assets
