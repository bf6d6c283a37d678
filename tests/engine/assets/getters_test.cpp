/*
 * Covers what an asset store hands out for an id: text, images, sound bytes and futures, and which
 * of them it keeps. Comparing shared pointers tells a kept object from one loaded again, and
 * changing files on disk does the same for text. Futures settle when the Input phase of the frame
 * hooks runs, not inside the load call. Worker threads ask one store at the same time to show that
 * they share its cache. The fixture supplies the store and a tree of sample files, and most tests
 * begin by loading the libraries.
 */
#include "pack_fixture.hpp"

#include "engine/app/hooks.hpp"
#include "engine/assets/assets.hpp"

#include <thread>

using engine::AssetType;
using testing_assets::LogCapture;
using testing_assets::PackFixture;

namespace {

// The mark is the three bytes that open a UTF-8 file. getText strips them while getBytes keeps
// them, so the sizes are 18 and 21.
TEST_F(PackFixture, TextDropsTheByteOrderMarkAndKeepsLineEnds) {
    loadAll();
    EXPECT_EQ(store.getText("assets/data/introText.txt"), "line one\r\nline two");
    auto bytes = store.getBytes("assets/data/introText.txt");
    ASSERT_TRUE(bytes);
    EXPECT_EQ(bytes->size(), 3 + std::string("line one\r\nline two").size());
}

TEST_F(PackFixture, ImagesDecodeOnceAndAreShared) {
    loadAll();
    auto image = store.getImage("assets/images/tiny.png");
    ASSERT_NE(image, nullptr);
    EXPECT_EQ(image->width(), 2);
    EXPECT_EQ(image->height(), 1);
    EXPECT_EQ(image->getPixel32(0, 0), 0xFFFF0000u);
    EXPECT_EQ(image->getPixel32(1, 0), 0x8000FF00u);
    EXPECT_TRUE(store.cache().hasImage("preload:assets/images/tiny.png"));
    // These compare pointers, not pixels: the prefixed id and the wrongly cased one lead to the
    // very same object.
    EXPECT_EQ(store.getImage("preload:assets/images/tiny.png"), image);
    EXPECT_EQ(store.getImage("assets/images/TINY.png"), image);

    // Passing false goes past the kept image and gives a separate one.
    auto fresh = store.getImage("assets/images/tiny.png", false);
    ASSERT_NE(fresh, nullptr);
    EXPECT_NE(fresh, image);

    // The scene drops images it no longer needs; the next request decodes again.
    EXPECT_TRUE(store.cache().removeImage("assets/images/tiny.png"));
    auto again = store.getImage("assets/images/tiny.png");
    ASSERT_NE(again, nullptr);
    // The old image is still held here, so the new one can't happen to get the same address and
    // the comparison means something.
    EXPECT_NE(again, image);
}

TEST_F(PackFixture, ACorruptImageIsNullAndLoggedOnce) {
    loadAll();
    LogCapture log;
    for (int i = 0; i < 3; ++i) {
        EXPECT_EQ(store.getImage("assets/images/broken.png"), nullptr);
    }
    // The failure is logged for the first request alone, and the broken file never gets a cache
    // entry.
    EXPECT_EQ(log.count("assets/images/broken.png"), 1u);
    EXPECT_FALSE(store.cache().hasImage("assets/images/broken.png"));
    // Text that is not an image is no image either.
    EXPECT_EQ(store.getImage("assets/data/notes.dat"), nullptr);
}

TEST_F(PackFixture, WorkersShareOneDecodedImage) {
    loadAll();
    constexpr int kThreads = 8;
    std::vector<std::shared_ptr<const engine::Image>> seen(kThreads);
    std::vector<std::thread> workers;
    for (int i = 0; i < kThreads; ++i) {
        // The loop variable is captured by value because it moves on while the thread runs. Each
        // thread writes just its own slot of seen, so the vector needs no lock.
        workers.emplace_back([&, i] {
            seen[i] = store.getImage("assets/images/tiny.png");
            store.getSoundBytes(i % 2 ? "songs:assets/songs/relinked/Inst.ogg"
                                      : "songs:assets/songs/relinked/Voices.ogg");
        });
    }
    for (auto& worker : workers) {
        // All threads have to finish before seen is read.
        worker.join();
    }
    for (const auto& image : seen) {
        ASSERT_NE(image, nullptr);
        // Had two threads each kept their own decoded copy, their pointers would differ.
        EXPECT_EQ(image, seen[0]);
    }
    EXPECT_TRUE(store.cache().hasSound("songs:assets/songs/relinked/Inst.ogg"));
    EXPECT_TRUE(store.cache().hasSound("songs:assets/songs/relinked/Voices.ogg"));
}

TEST_F(PackFixture, SoundsKeepTheirCompressedBytes) {
    loadAll();
    EXPECT_FALSE(store.cache().hasSound("assets/sounds/confirmMenu.ogg"));
    engine::SoundBytes bytes = store.getSoundBytes("assets/sounds/confirmMenu.ogg");
    ASSERT_NE(bytes, nullptr);
    // The sample is not valid Ogg data, so getting it back shows that nothing is decoded at this
    // point.
    EXPECT_EQ(std::string(bytes->begin(), bytes->end()), "OggS confirm");
    EXPECT_TRUE(store.cache().hasSound("preload:assets/sounds/confirmMenu.ogg"));
    EXPECT_EQ(store.getSoundBytes("assets/sounds/confirmMenu.ogg"), bytes);
    // Asking twice adds one entry to the total, here the 12 bytes of "OggS confirm".
    EXPECT_EQ(store.cache().soundBytesTotal(), bytes->size());
    EXPECT_NE(store.getSoundBytes("assets/sounds/confirmMenu.ogg", false), bytes);
    // Stage sounds of a week folder are read from disk as well.
    tree.write("assets/week3/sounds/train_passes.ogg", "OggS train");
    // The file was written after the libraries were loaded, so no index lists it. It is found by
    // looking in its folder on disk.
    EXPECT_NE(store.getSoundBytes("week3:assets/week3/sounds/train_passes.ogg"), nullptr);
}

TEST_F(PackFixture, FuturesCompleteOnTheNextFrame) {
    int completed = 0;
    std::string error;
    auto shared = store.loadLibrary("shared");
    shared.onComplete([&](const engine::LibraryPtr& library) {
        // Adds one just when the right library arrives, so a null or wrong one would leave the
        // count at 0.
        completed += library && library->name() == "shared";
    });
    store.loadLibrary("week9").onError([&](const std::string& message) { error = message; });
    // An XML file serves as a sound here because loading doesn't look at what the bytes contain.
    auto sound = store.loadSound("shared:assets/shared/images/menuBG.xml");
    auto missing = store.loadSound("assets/sounds/none.ogg");
    // Nothing is reported before a frame has run, so handlers can still be attached after the load
    // call.
    EXPECT_FALSE(shared.isComplete());
    EXPECT_EQ(completed, 0);

    engine::runFrameHooks(engine::FramePhase::Input, 1.0 / 60);
    EXPECT_EQ(completed, 1);
    EXPECT_TRUE(shared.isComplete());
    EXPECT_NE(error.find("week9"), std::string::npos);
    EXPECT_TRUE(sound.isComplete());
    EXPECT_TRUE(missing.isError());
    // A handler added once the outcome is known runs at once.
    shared.onComplete([&](const engine::LibraryPtr&) { ++completed; });
    EXPECT_EQ(completed, 2);
    engine::runFrameHooks(engine::FramePhase::Input, 1.0 / 60);
    // Handlers run once: another frame calls neither the early one nor the late one again.
    EXPECT_EQ(completed, 2);
}

TEST_F(PackFixture, TheGlobalStoreIsReachedThroughAssets) {
    // The global store outlives a single test, so it is cleared before and after use.
    engine::Assets::reset();
    engine::Assets::setBaseDirectory(tree.root());
    for (const char* name : testing_assets::kLibraryOrder) {
        engine::Assets::registerLibrary(name, engine::AssetStore::manifestPath("./", name));
        engine::Assets::loadLibraryNow(name);
    }
    EXPECT_TRUE(engine::Assets::exists("assets/images/tiny.png", AssetType::Image));
    EXPECT_EQ(engine::Assets::getText("shared:assets/shared/images/menuBG.xml"), "<shared/>");
    engine::Assets::getSoundBytes("songs:assets/songs/relinked/Inst.ogg");
    EXPECT_TRUE(engine::Assets::cache().hasSound("songs:assets/songs/relinked/Inst.ogg"));
    engine::Assets::reset();
    EXPECT_FALSE(engine::Assets::exists("assets/images/tiny.png"));
    EXPECT_EQ(engine::Assets::baseDirectory(), "");
}

TEST_F(PackFixture, TheWorkingDirectoryIsTheDefaultBase) {
    // This store gets no base directory, so the working directory decides where its files are
    // found.
    engine::AssetStore relative;
    std::filesystem::path before = std::filesystem::current_path();
    std::filesystem::current_path(tree.root());
    relative.registerLibrary("default", engine::AssetStore::manifestPath("./", "default"));
    relative.loadLibraryNow("default");
    EXPECT_EQ(relative.getText("assets/data/notes.dat"), "plain notes");
    // The path comes back relative, so it holds just as long as the working directory stays the
    // same.
    EXPECT_EQ(relative.getPath("assets/data/notes.dat"), "assets/data/notes.dat");
    std::filesystem::current_path(before);
}

TEST_F(PackFixture, TextAssetsOfLoadedLibrariesAreReadOnceForTheRun) {
    loadAll();
    const std::string atlas = "shared:assets/shared/images/characters/HERO.xml";
    // These first reads decide what is kept. The files are then changed on disk, so a later answer
    // shows whether it came from memory or from the file.
    EXPECT_EQ(store.getText(atlas), "<TextureAtlas/>");
    EXPECT_EQ(store.getText("assets/data/introText.txt"), "line one\r\nline two");
    EXPECT_EQ(store.getText("week2:assets/week2/images/haunt_bg.xml"), "<week2/>");
    EXPECT_EQ(store.getText("assets/videos/intro.mp4"), "video");
    tree.write("assets/shared/images/characters/HERO.xml", "<changed/>");
    tree.write("assets/data/introText.txt", "changed");
    tree.write("assets/week2/images/haunt_bg.xml", "<changed/>");
    tree.write("assets/videos/intro.mp4", "changed");

    // Every spelling of a kept text finds the one read.
    for (const std::string& id :
         {atlas, std::string("shared:assets/shared/images/characters/hero.xml"),
          std::string("shared:assets/shared//images/characters/HERO.xml")}) {
        EXPECT_EQ(store.getText(id), "<TextureAtlas/>") << id;
    }
    EXPECT_EQ(store.getText("preload:assets/data/introText.txt"), "line one\r\nline two");
    // The id asked for is stored in a normal form, which is why a doubled slash or another letter
    // case still finds it.
    EXPECT_TRUE(store.cache().hasText(atlas));
    // Files outside a loaded library's index, and assets of another type, are read each time.
    EXPECT_EQ(store.getText("week2:assets/week2/images/haunt_bg.xml"), "<changed/>");
    EXPECT_EQ(store.getText("assets/videos/intro.mp4"), "changed");
    EXPECT_FALSE(store.cache().hasText("assets/videos/intro.mp4"));

    // Workers share the kept text.
    std::vector<std::optional<std::string>> seen(8);
    std::vector<std::thread> workers;
    for (size_t i = 0; i < seen.size(); ++i) {
        workers.emplace_back([&, i] { seen[i] = store.getText("assets/data/notes.dat"); });
    }
    for (auto& worker : workers) {
        worker.join();
    }
    for (const auto& text : seen) {
        EXPECT_EQ(text, "plain notes");
    }

    // A fresh store reads the files as they are now.
    engine::AssetStore fresh;
    // Kept texts belong to one store, so a second store on the same folder sees the changed file.
    fresh.setBaseDirectory(tree.root());
    fresh.registerLibrary("shared", engine::AssetStore::manifestPath("./", "shared"));
    ASSERT_NE(fresh.loadLibraryNow("shared"), nullptr);
    EXPECT_EQ(fresh.getText(atlas), "<changed/>");
}

TEST_F(PackFixture, KeptTextsStillRefuseUnsafeIdsAndLogMissingOnce) {
    loadAll();
    // The text is already kept when the odd spellings follow, so a refusal shows that an id is
    // checked before the cache can answer.
    ASSERT_EQ(store.getText("assets/data/notes.dat"), "plain notes");
    LogCapture log;
    const std::string refused[] = {"assets/data/../data/notes.dat", "assets\\data\\notes.dat",
                                   "/assets/data/notes.dat"};
    for (int round = 0; round < 3; ++round) {
        for (const std::string& id : refused) {
            EXPECT_EQ(store.getText(id), std::nullopt) << id;
        }
        EXPECT_EQ(store.getText("assets/data/escape.txt"), std::nullopt);
        EXPECT_EQ(store.getText("assets/data/missing.txt"), std::nullopt);
    }
    // Three ids are asked for in three rounds, nine requests in all, but each is logged once.
    EXPECT_EQ(log.count("refused asset id"), 3u);
    EXPECT_EQ(log.count("escape.txt"), 1u);
    EXPECT_EQ(log.count("\"assets/data/missing.txt\" not found"), 1u);
    EXPECT_FALSE(store.cache().hasText("assets/data/escape.txt"));
}

} // namespace
