/*
 * Writes real PNG and sheet files into a temporary pack and checks that Paths turns an image key
 * and its description into named frames. Tests start at level "week2" with the frame cache and the
 * preloaded bitmaps emptied. The character test then flips the cacheImages setting, which moves
 * the same key from the disk to the in-memory map.
 */
#include "shell_fixture.hpp"

#include "engine/anim/atlas_frames.hpp"
#include "engine/gfx/bitmap_data.hpp"
#include "engine/gfx/image.hpp"
#include "engine/scene/frame.hpp"
#include "engine/scene/graphic.hpp"
#include "game/menus/Caching.hpp"
#include "game/shell/Paths.hpp"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

const char* const kTwoFrames = R"(<TextureAtlas imagePath="x.png">
  <SubTexture name="idle0000" x="0" y="0" width="2" height="2"/>
  <SubTexture name="idle0001" x="2" y="0" width="2" height="2"/>
</TextureAtlas>)";

class PathsAtlasTest : public PackTest {
protected:
    // PackTest::SetUp() comes first because it writes the manifests and sets the base directory
    // that loadLibraries() depends on.
    void SetUp() override {
        PackTest::SetUp();
        for (const char* image : {"assets/shared/images/menuBG.png", "assets/images/sheet.png",
                                  "assets/shared/images/characters/HERO.png"}) {
            tree.mkdir(std::filesystem::path(image).parent_path());
            // 4x2 pixels hold both 2x2 regions of kTwoFrames side by side: x 0 to 2 and x 2 to 4.
            ASSERT_TRUE(engine::Image(4, 2).savePNG(tree.path(image)));
        }
        tree.write("assets/shared/images/menuBG.xml", kTwoFrames);
        tree.write("assets/shared/images/characters/HERO.xml", kTwoFrames);
        tree.write("assets/images/sheet.txt", "left = 0 0 1 2\nright = 1 0 3 2\n");
        loadLibraries();
        Paths::setCurrentLevel("week2");
        engine::AtlasFrames::clearCache();
        Caching::bitmapData.clear();
    }
    // Both caches are static and outlive the fixture, so a graphic left here could answer a later
    // test's lookup.
    void TearDown() override {
        Caching::bitmapData.clear();
        engine::AtlasFrames::clearCache();
        PackTest::TearDown();
    }

    // A null collection gives an empty list, so a failed load shows up as a failed comparison and
    // not as a null dereference.
    static std::vector<std::string> names(const std::shared_ptr<engine::FrameCollection>& frames) {
        std::vector<std::string> out;
        if (frames) {
            for (const engine::Frame& f : frames->frames()) {
                out.push_back(f.name);
            }
        }
        return out;
    }
};

TEST_F(PathsAtlasTest, BuildsFramesFromImageAndDescription) {
    EXPECT_EQ(names(Paths::sparrowFrames("menuBG")),
              (std::vector<std::string>{"idle0000", "idle0001"}));
    EXPECT_EQ(names(Paths::packerFrames("sheet")), (std::vector<std::string>{"left", "right"}));
    // Only the default library is asked for: the shared files are not there.
    testing_assets::LogCapture logs;
    EXPECT_FALSE(Paths::sparrowFrames("menuBG", "preload"));
    EXPECT_FALSE(Paths::packerFrames("nothing"));
}

TEST_F(PathsAtlasTest, CharacterFolderUsesThePreloadedImageWhileCachingIsOn) {
    save().set("cacheImages", false);
    auto fromDisk = Paths::sparrowFrames("HERO", std::nullopt, true);
    ASSERT_TRUE(fromDisk);
    EXPECT_EQ(fromDisk->size(), 2);

    save().set("cacheImages", true);
    auto preloaded = std::make_shared<engine::Graphic>(
        "HERO", std::make_shared<engine::BitmapData>(8, 8, true, 0xFFFF0000), true);
    Caching::bitmapData["HERO"] = preloaded;
    auto fromCache = Paths::sparrowFrames("HERO", std::nullopt, true);
    ASSERT_TRUE(fromCache);
    // Comparing pointers proves that the stored graphic itself was used, not an equal one loaded
    // from HERO.png.
    EXPECT_EQ(fromCache->parent(), preloaded);

    // A key the caching screen did not store gives no frames.
    testing_assets::LogCapture logs;
    // HERO.png is still on disk, so this miss shows that there is no fall back to the file while
    // cacheImages is on.
    Caching::bitmapData.clear();
    EXPECT_FALSE(Paths::sparrowFrames("HERO", std::nullopt, true));
}

} // namespace
