/*
 * Checks that Sparrow XML and packer text become frame collections with the right regions,
 * offsets, source sizes and order, and that bad input gives a null collection and a log line. The
 * image comes as a graphic, a bitmap or an asset id, the description as literal text or an asset
 * id. Parsed atlases, cached graphics, the log sink and the asset base directory are process-wide,
 * so the fixtures reset the caches and assets around a test, and a log capture lasts for one
 * scope.
 */
#include "atlas_fixture.hpp"

#include "engine/assets/assets.hpp"
#include "engine/gfx/image.hpp"
#include "engine/scene/sprite.hpp"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

namespace {

using anim_test::LogCapture;
using anim_test::sheet;
using engine::AtlasFrames;
using engine::Frame;
using engine::Point;
using engine::Rect;

// Empties the atlas and graphic caches on both sides of a test. The tests reuse the key
// "test-sheet", so an entry left by an earlier one could otherwise be handed back in place of a
// new one.
class Atlas : public ::testing::Test {
protected:
    void SetUp() override {
        AtlasFrames::clearCache();
        engine::G::bitmap().clear();
    }
    void TearDown() override {
        AtlasFrames::clearCache();
        engine::G::bitmap().clear();
    }
};

TEST_F(Atlas, SparrowRegionsTrimsRotationAndOrder) {
    const std::string xml = R"(<?xml version="1.0" encoding="utf-8"?>
<TextureAtlas imagePath="hero.png">
  <SubTexture name="idle0002" x="0" y="0" width="20" height="30"/>
  <SubTexture name="idle0001" x="20" y="0" width="16" height="28" frameX="-2" frameY="-1" frameWidth="20" frameHeight="30"/>
  <SubTexture name="turned" x="40" y="0" width="30" height="20" rotated="true"/>
  <SubTexture name="turnedTrim" x="80" y="0" width="10" height="6" rotated="true" frameX="-3" frameY="-4" frameWidth="12" frameHeight="16"/>
  <SubTexture name="idle0002" x="100" y="0" width="5" height="5"/>
</TextureAtlas>)";
    auto frames = AtlasFrames::fromSparrow(sheet(), xml);
    ASSERT_TRUE(frames);
    // The repeated idle0002 stays a frame of its own, so five lines give five frames in file
    // order, neither sorted nor merged.
    ASSERT_EQ(frames->size(), 5);
    const Frame* f = frames->at(0);
    EXPECT_EQ(f->name, "idle0002");
    EXPECT_EQ(f->region, (Rect{0, 0, 20, 30}));
    EXPECT_EQ(f->offset, (Point{0, 0}));
    EXPECT_EQ(f->sourceSize, (Point{20, 30}));

    // Trim values are negated to give the offset: frameX -2 and frameY -1 put the 16 × 28 region 2
    // right and 1 down inside the 20 × 30 source.
    f = frames->at(1);
    EXPECT_EQ(f->offset, (Point{2, 1}));
    EXPECT_EQ(f->sourceSize, (Point{20, 30}));

    // The sheet holds a rotated region 30 wide and 20 high: the image is 20 × 30.
    f = frames->at(2);
    EXPECT_TRUE(f->rotated);
    EXPECT_EQ(f->region, (Rect{40, 0, 30, 20}));
    EXPECT_EQ(f->sourceSize, (Point{20, 30}));
    EXPECT_EQ(f->drawnWidth(), 20);

    // Trim and rotation together: the 10 × 6 region turns back to 6 × 10, while offset and source
    // size are already upright. Placed at (3, 4) it ends at (9, 14), inside 12 × 16.
    f = frames->at(3);
    EXPECT_EQ(f->offset, (Point{3, 4}));
    EXPECT_EQ(f->sourceSize, (Point{12, 16}));

    // By name the first of a repeated name is found.
    EXPECT_EQ(frames->indexOf("idle0002"), 0);
    EXPECT_EQ(frames->byName("nothing"), nullptr);
}

TEST_F(Atlas, SharedPerImageAndText) {
    auto g = sheet();
    const std::string xml = anim_test::sparrowOf({"a0", "a1"});
    auto first = AtlasFrames::fromSparrow(g, xml);
    auto again = AtlasFrames::fromSparrow(g, xml);
    EXPECT_EQ(first, again);
    // Either difference is enough to separate atlases: other text on the same image, or the same
    // text on an image with another key.
    EXPECT_NE(first, AtlasFrames::fromSparrow(g, anim_test::sparrowOf({"a0", "a1", "a2"})));
    EXPECT_NE(first, AtlasFrames::fromSparrow(sheet(256, 256, "other"), xml));

    // Nothing is kept alive by the sharing: released frames are parsed afresh.
    const Frame* seen = first->at(0);
    // Both owners must let go, as either one alone would keep the collection alive. A new
    // collection may land at the old address, so the content is checked below, not the pointer.
    first.reset();
    again.reset();
    auto fresh = AtlasFrames::fromSparrow(g, xml);
    ASSERT_TRUE(fresh);
    EXPECT_EQ(fresh->size(), 2);
    (void)seen;

    // A bitmap goes through the graphic cache by its key.
    auto bitmap = std::make_shared<engine::BitmapData>(64, 64);
    bitmap->setKey("preloaded");
    auto viaBitmap = AtlasFrames::fromSparrow(bitmap, xml);
    ASSERT_TRUE(viaBitmap);
    // The graphic wraps this very bitmap, not a copy.
    EXPECT_EQ(viaBitmap->parent()->bitmap(), bitmap);
    EXPECT_EQ(viaBitmap, AtlasFrames::fromSparrow(bitmap, xml));
}

TEST_F(Atlas, PackerLinesInFileOrder) {
    // Mixes CRLF and LF endings, a blank line, stray and repeated spaces, an equals sign without
    // spaces, and a last line with no newline.
    const std::string txt =
        "tree_1 = 0 0 20 40\r\n\r\n  tree_0 =  20   0 18 38  \ntree_2=40 0 20 40";
    auto frames = AtlasFrames::fromPacker(sheet(), txt);
    ASSERT_TRUE(frames);
    ASSERT_EQ(frames->size(), 3);
    EXPECT_EQ(frames->at(0)->name, "tree_1");
    EXPECT_EQ(frames->at(1)->name, "tree_0");
    EXPECT_EQ(frames->at(1)->region, (Rect{20, 0, 18, 38}));
    EXPECT_EQ(frames->at(1)->sourceSize, (Point{18, 38}));
    EXPECT_EQ(frames->at(2)->name, "tree_2");
    EXPECT_FALSE(frames->at(2)->rotated);
}

TEST_F(Atlas, DamagedInputGivesNoFramesAndOneClearLine) {
    struct Case {
        const char* what;
        bool sparrow;
        std::string text;
        const char* logged;
    };
    const std::vector<Case> cases{
        {"not XML", true, "<TextureAtlas><SubTexture name=\"a\"", "not valid XML"},
        {"no atlas element", true, "<Atlas><SubTexture name=\"a\"/></Atlas>", "no TextureAtlas"},
        {"missing x", true,
         "<TextureAtlas><SubTexture name=\"a0\" y=\"0\" width=\"4\" height=\"4\"/></TextureAtlas>",
         "SubTexture 0 \"a0\": no \"x\" attribute"},
        {"missing name", true,
         "<TextureAtlas><SubTexture x=\"0\" y=\"0\" width=\"4\" height=\"4\"/></TextureAtlas>",
         "no \"name\" attribute"},
        {"width not a number", true,
         "<TextureAtlas><SubTexture name=\"a0\" x=\"0\" y=\"0\" width=\"wide\" "
         "height=\"4\"/></TextureAtlas>",
         "\"width\" is not a number"},
        {"bad trim", true,
         "<TextureAtlas><SubTexture name=\"a0\" x=\"0\" y=\"0\" width=\"4\" height=\"4\" "
         "frameX=\"?\"/></TextureAtlas>",
         "\"frameX\" is not a number"},
        {"negative size", true,
         "<TextureAtlas><SubTexture name=\"a0\" x=\"0\" y=\"0\" width=\"-4\" "
         "height=\"4\"/></TextureAtlas>",
         "negative size"},
        {"packer line without =", false, "a = 0 0 4 4\nb 0 0 4 4\n", "line 2 \"b 0 0 4 4\""},
        {"packer line with three numbers", false, "a = 0 0 4\n", "expected four numbers"},
        {"packer line with a word", false, "a = 0 0 four 4\n", "not a number"},
        {"packer line with five numbers", false, "a = 0 0 4 4 4\n", "more than four"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // A capture per case keeps the count to that case. The size is asserted before lines[0] is
        // read and before the sprite calls, whose own log lines are therefore not counted.
        LogCapture log;
        auto frames = c.sparrow ? AtlasFrames::fromSparrow(sheet(), c.text)
                                : AtlasFrames::fromPacker(sheet(), c.text);
        EXPECT_FALSE(frames);
        ASSERT_EQ(log.lines.size(), 1u);
        EXPECT_NE(log.lines[0].find(c.logged), std::string::npos) << log.lines[0];
        EXPECT_NE(log.lines[0].find("no frames"), std::string::npos) << log.lines[0];
        // A sprite given the result simply has no frames.
        engine::Sprite s;
        s.setFrames(frames);
        EXPECT_EQ(s.frame(), nullptr);
        EXPECT_EQ(s.animation().addByPrefix("a", "a"), nullptr);
    }
}

TEST_F(Atlas, MissingImageOrDescription) {
    LogCapture log;
    const std::string xml = anim_test::sparrowOf({"a0"});
    EXPECT_FALSE(AtlasFrames::fromSparrow(nullptr, xml));
    EXPECT_TRUE(log.any("no image"));
    EXPECT_FALSE(AtlasFrames::fromSparrow(std::shared_ptr<engine::Graphic>(), xml));
    EXPECT_FALSE(AtlasFrames::fromSparrow(sheet(), ""));
    EXPECT_TRUE(log.any("no description"));
    EXPECT_FALSE(AtlasFrames::fromPacker(nullptr, "a = 0 0 1 1"));
}

// Atlases found through asset ids in a folder laid out like the content pack.
class AtlasAssets : public Atlas {
protected:
    // Calls the base SetUp explicitly, since the override replaces it. The process id in the
    // folder name keeps test processes running at once from sharing files.
    void SetUp() override {
        Atlas::SetUp();
        root =
            std::filesystem::temp_directory_path() / ("zestrel-anim-" + std::to_string(::getpid()));
        std::filesystem::create_directories(root / "assets/images");
        engine::Image image(32, 16, 0xFF00FF00);
        ASSERT_TRUE(image.savePNG((root / "assets/images/pair.png").string()));
        // The temporary stream closes at the end of the statement, so the file is complete before
        // it is read. sparrowOf puts the frames at x 0 and 12, both inside the 32 × 16 image.
        std::ofstream(root / "assets/images/pair.xml")
            << anim_test::sparrowOf({"left0000", "right0000"});
        std::ofstream(root / "assets/images/pair.txt") << "left = 0 0 16 16\nright = 16 0 16 16\n";
        engine::Assets::reset();
        engine::Assets::setBaseDirectory(root.string() + "/");
    }
    // Undoes the setup in reverse: assets are reset before their folder is deleted, and the caches
    // are cleared last.
    void TearDown() override {
        engine::Assets::reset();
        std::filesystem::remove_all(root);
        Atlas::TearDown();
    }
    std::filesystem::path root;
};

TEST_F(AtlasAssets, ImageAndDescriptionByAssetId) {
    auto frames = AtlasFrames::fromSparrow("assets/images/pair.png", "assets/images/pair.xml");
    ASSERT_TRUE(frames);
    EXPECT_EQ(frames->size(), 2);
    EXPECT_EQ(frames->parent()->width(), 32);
    // The image is the cached graphic of that id, so a second atlas on it shares it.
    auto packed = AtlasFrames::fromPacker("assets/images/pair.png", "assets/images/pair.txt");
    ASSERT_TRUE(packed);
    EXPECT_EQ(packed->parent(), frames->parent());
    EXPECT_EQ(packed->at(1)->region, (Rect{16, 0, 16, 16}));

    LogCapture log;
    EXPECT_FALSE(AtlasFrames::fromSparrow("assets/images/none.png", "assets/images/pair.xml"));
    EXPECT_TRUE(log.any("none.png"));
    EXPECT_FALSE(AtlasFrames::fromSparrow("assets/images/pair.png", "assets/images/none.xml"));
    EXPECT_TRUE(log.any("none.xml"));
}

TEST_F(AtlasAssets, SpriteGraphicsFromAssetIds) {
    engine::Sprite a, b, c;
    a.loadGraphic("assets/images/pair.png");
    // Asking for 16 × 16 frames splits the 32 × 16 image in two, yet b still shares a's graphic.
    // The final true in c's call gives c a graphic of its own.
    b.loadGraphic("assets/images/pair.png", true, 16, 16);
    c.loadGraphic("assets/images/pair.png", false, 0, 0, true);
    ASSERT_TRUE(a.graphic());
    EXPECT_EQ(a.graphic(), b.graphic());
    EXPECT_NE(a.graphic(), c.graphic());
    EXPECT_EQ(a.numFrames(), 1);
    EXPECT_EQ(b.numFrames(), 2);
    EXPECT_EQ(a.width, 32);
    EXPECT_EQ(a.pixels()->getPixel32(3, 3), 0xFF00FF00u);

    // A missing id leaves the sprite as it was, with one log line however often it is asked.
    LogCapture log;
    // A nonzero offset makes a reset by the failed load visible.
    a.offset = {3, 4};
    a.loadGraphic("assets/images/missing.png");
    a.loadGraphic("assets/images/missing.png");
    EXPECT_EQ(a.graphic(), b.graphic());
    EXPECT_EQ(a.width, 32);
    EXPECT_EQ(a.offset, (Point{3, 4}));
    EXPECT_EQ(log.lines.size(), 1u);
}

} // namespace
