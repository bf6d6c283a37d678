// The generated content pack's atlases read cleanly and carry the frames characters ask for.
#include "atlas_fixture.hpp"

#include "engine/assets/assets.hpp"
#include "engine/scene/sprite.hpp"

#include <gtest/gtest.h>

#include <filesystem>

namespace {

namespace fs = std::filesystem;
using anim_test::LogCapture;

// Points the asset system at the real content under a root set at build time. Without an assets
// folder GTEST_SKIP returns from SetUp and the test body does not run, but TearDown still does, so
// it must not rely on the lines after the skip.
class ContentPack : public ::testing::Test {
protected:
    void SetUp() override {
        root = ZESTREL_ROOT_DIR;
        if (!fs::exists(root + "/assets")) {
            GTEST_SKIP() << "no content pack at " << root;
        }
        engine::Assets::reset();
        engine::Assets::setBaseDirectory(root + "/");
        engine::AtlasFrames::clearCache();
    }
    void TearDown() override {
        engine::Assets::reset();
        engine::G::bitmap().clear();
    }
    std::string root;
};

TEST_F(ContentPack, EveryAtlasReadsWithFramesInsideItsImage) {
    int sparrow = 0, packer = 0;
    LogCapture log;
    for (const auto& entry : fs::recursive_directory_iterator(root + "/assets")) {
        const fs::path& p = entry.path();
        // A description belongs to the image beside it with the same stem, as HERO.xml to
        // HERO.png. A PNG maps to itself, passes this check and is dropped by the extension test
        // below.
        fs::path image = fs::path(p).replace_extension(".png");
        if (!entry.is_regular_file() || !fs::exists(image)) {
            continue;
        }
        std::string id = fs::relative(p, root).string();
        std::string imageId = fs::relative(image, root).string();
        std::shared_ptr<engine::FrameCollection> frames;
        if (p.extension() == ".xml") {
            frames = engine::AtlasFrames::fromSparrow(imageId, id);
            ++sparrow;
        } else if (p.extension() == ".txt") {
            frames = engine::AtlasFrames::fromPacker(imageId, id);
            ++packer;
        } else {
            continue;
        }
        ASSERT_TRUE(frames) << id;
        EXPECT_GT(frames->size(), 0) << id;
        // Keeps the walk from holding every sheet of the pack in the cache at once.
        engine::G::bitmap().clear();
    }
    // Lower bounds, so a walk that finds nothing cannot pass.
    EXPECT_GE(sparrow, 70);
    EXPECT_GE(packer, 2);
    // The message is evaluated only on failure, so front() is not called on an empty vector.
    EXPECT_TRUE(log.lines.empty()) << log.lines.front();
}

TEST_F(ContentPack, CharacterPrefixesAndIndices) {
    engine::Sprite hero;
    hero.setFrames(engine::AtlasFrames::fromSparrow("assets/shared/images/characters/HERO.png",
                                                    "assets/shared/images/characters/HERO.xml"));
    auto& a = hero.animation();
    // The trailing 0 meets the start of the frame number; "HERO NOTE UP" alone would also match
    // the miss frames.
    ASSERT_TRUE(a.addByPrefix("singUP", "HERO NOTE UP0", 24, false));
    ASSERT_TRUE(a.addByPrefix("singUPmiss", "HERO NOTE UP MISS", 24, false));
    for (int i : a.getByName("singUP")->frames) {
        EXPECT_EQ(hero.frames()->at(i)->name.find("MISS"), std::string::npos);
    }

    engine::Sprite pal;
    pal.setFrames(
        engine::AtlasFrames::fromSparrow("assets/shared/images/characters/PAL_assets.png",
                                         "assets/shared/images/characters/PAL_assets.xml"));
    // Index 30 comes first, then 0 to 14: 1 + 15 = 16 entries, the count expected below when every
    // index finds its frame.
    std::vector<int> left{30};
    for (int i = 0; i <= 14; ++i) {
        left.push_back(i);
    }
    // This prefix also begins the hair animation's names, so the index must follow it directly for
    // the two to stay apart.
    auto* danceLeft =
        pal.animation().addByIndices("danceLeft", "PAL Dancing Beat", left, "", 24, false);
    ASSERT_TRUE(danceLeft);
    EXPECT_EQ(danceLeft->numFrames(), 16);
    auto* hair = pal.animation().addByIndices("hairBlow", "PAL Dancing Beat Hair blowing",
                                              {0, 1, 2, 3}, "", 24, true);
    ASSERT_TRUE(hair);
    EXPECT_EQ(hair->numFrames(), 4);
    // None of the dance frames is a hair frame.
    for (int i : danceLeft->frames) {
        EXPECT_EQ(pal.frames()->at(i)->name.find("Hair"), std::string::npos);
    }
}

} // namespace
