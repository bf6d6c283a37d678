// Offsets files and atlases as the character loads them, including missing and odd files.
#include "character_fixture.hpp"

#include "game/actors/Character.hpp"
#include "game/actors/CharacterOffsets.hpp"
#include "game/shell/CoolUtil.hpp"

#include "engine/gfx/bitmap_data.hpp"
#include "engine/scene/g.hpp"

namespace {

using Offsets = std::map<std::string, std::array<double, 2>>;

// Keys the parsed lines by name. Assigning through operator[] lets a later line overwrite an
// earlier one, so "idle 1 1" followed by "idle 3 3" leaves {3, 3}; insert() would keep the first.
Offsets stored(const std::string& text) {
    std::map<std::string, std::array<double, 2>> map;
    for (const CharacterOffset& o : CharacterOffsets::parse(CoolUtil::splitLines(text))) {
        map[o.name] = {o.x, o.y};
    }
    return map;
}

TEST(CharacterOffsetLines, ReadNameAndTwoWholeNumbers) {
    struct Case {
        const char* text;
        Offsets want;
    };
    // Numbers are read from the front of a field: 12.5 gives 12, 0x10 is read as hex and gives 16,
    // while "x", "-" and a missing field give 0. Fields after the third are ignored.
    const Case cases[] = {
        {"singLEFT 12 -7", {{"singLEFT", {12, -7}}}},
        {"idle 5 3\r\nsingUP -1 2\r\n", {{"idle", {5, 3}}, {"singUP", {-1, 2}}}},
        // A doubled space makes an empty second field.
        {"idle  5 3", {{"idle", {0, 5}}}},
        {"idle 12.5 0x10 extra fields", {{"idle", {12, 16}}}},
        {"idle x -", {{"idle", {0, 0}}}},
        {"idle", {{"idle", {0, 0}}}},
        {"singUP-alt +4 -0", {{"singUP-alt", {4, 0}}}},
        // A later line for a name wins; names are case-sensitive.
        {"idle 1 1\nIdle 2 2\nidle 3 3", {{"idle", {3, 3}}, {"Idle", {2, 2}}}},
        // An empty file is one empty line.
        {"", {{"", {0, 0}}}},
        {"a 1 1\n\nb 2 2", {{"a", {1, 1}}, {"", {0, 0}}, {"b", {2, 2}}}},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(stored(c.text), c.want) << "file: " << c.text;
    }
}

TEST_F(SmallPackCharacterTest, OffsetsFileOfTheNameIsUsedForEveryPose) {
    copyFromPack("RIVAL_ASSETS.png");
    copyFromPack("RIVAL_ASSETS.xml");
    // The singUP line has one number and then trailing spaces, so its y is expected as 0. singDOWN
    // gets no line at all, which a later step relies on.
    writeCharacterFile("rivalOffsets.txt", "idle -5 10\r\nsingUP 20  \r\nsingLEFT 7 8\r\n");
    writeCharacterFile("otherOffsets.txt", "singLEFT 1 2");
    load();

    Character rival(0, 0, "rival");
    EXPECT_EQ(rival.animOffsets,
              (Offsets{{"idle", {-5, 10}}, {"singUP", {20, 0}}, {"singLEFT", {7, 8}}}));
    EXPECT_EQ(rival.offset, (engine::Point{-5, 10})) << "the first pose takes its offset";
    rival.playAnim("singLEFT");
    EXPECT_EQ(rival.offset, (engine::Point{7, 8}));
    // With no line for this pose the offset must return to zero; keeping {7, 8} from singLEFT
    // would draw the pose out of place.
    rival.playAnim("singDOWN");
    EXPECT_EQ(rival.offset, (engine::Point{0, 0}));

    // Another file read on top replaces only the names it holds.
    rival.loadOffsetFile("other", std::nullopt);
    EXPECT_EQ(rival.animOffsets.at("singLEFT"), (std::array<double, 2>{1, 2}));
    EXPECT_EQ(rival.animOffsets.at("idle"), (std::array<double, 2>{-5, 10}));
}

TEST_F(SmallPackCharacterTest, MissingOffsetsFileLeavesAUsableCharacter) {
    copyFromPack("RIVAL_ASSETS.png");
    copyFromPack("RIVAL_ASSETS.xml");
    load();

    Character rival(0, 0, "rival");
    EXPECT_TRUE(rival.animOffsets.empty());
    EXPECT_EQ(rival.animation().name(), "idle");
    // The logged path shows how the file is found: the character's name plus "Offsets.txt" in the
    // characters folder.
    EXPECT_TRUE(logged("Character \"rival\": no offsets file "
                       "shared:assets/shared/images/characters/rivalOffsets.txt"));
    rival.playAnim("singUP");
    EXPECT_EQ(rival.animation().name(), "singUP");
    EXPECT_EQ(rival.offset, (engine::Point{0, 0}));
}

TEST_F(SmallPackCharacterTest, MissingAtlasLeavesAUsableCharacter) {
    copyFromPack("divaOffsets.txt");
    copyFromPack("RIVAL_ASSETS.xml"); // a description without its image
    load();

    // The offsets file is present but both Diva atlas files are absent. The last argument asks for
    // the player's side, yet flipX stays false because there are no frames to mirror.
    Character diva(5, 6, "diva", true);
    EXPECT_EQ(diva.numFrames(), 0);
    EXPECT_EQ(diva.animation().curAnim(), nullptr);
    EXPECT_FALSE(diva.flipX);
    EXPECT_FALSE(diva.animOffsets.empty()) << "the offsets file is still read";
    EXPECT_TRUE(logged("Character \"diva\": atlas description "
                       "shared:assets/shared/images/characters/Diva_Assets.xml is missing"));
    // With no current animation these calls have nothing to play or advance; they just have to
    // return normally.
    diva.dance();
    diva.update(1);

    // The opposite half of the pair is absent here: the description exists but its image does not,
    // which has its own log message.
    Character rival(0, 0, "rival");
    EXPECT_EQ(rival.numFrames(), 0);
    EXPECT_TRUE(logged("Character \"rival\": atlas image "
                       "shared:assets/shared/images/characters/RIVAL_ASSETS.png is missing"));
}

TEST_F(SmallPackCharacterTest, DamagedAtlasLeavesAUsableCharacter) {
    copyFromPack("RIVAL_ASSETS.png");
    // The XML stops inside an attribute, so the file exists but cannot be parsed. That is reported
    // differently from a missing file.
    writeCharacterFile("RIVAL_ASSETS.xml", "<TextureAtlas><SubTexture name=");
    copyFromPack("rivalOffsets.txt");
    load();

    Character rival(0, 0, "rival");
    EXPECT_EQ(rival.numFrames(), 0);
    EXPECT_TRUE(logged("Character \"rival\": atlas \"RIVAL_ASSETS\" could not be read"));
    rival.playAnim("singUP");
    rival.update(0.5);
}

// With images preloaded at start-up the atlas takes the preloaded graphic: no image is decoded.
TEST_F(PackCharacterTest, PreloadedImagesAreUsedWhenCachingIsOn) {
    setSetting("cacheImages", true);
    auto bitmap = engine::BitmapData::fromFile((characterFolder() / "RIVAL_ASSETS.png").string());
    ASSERT_NE(bitmap, nullptr);
    auto graphic = engine::G::bitmap().add(bitmap, false, "RIVAL_ASSETS");
    // The cache key is the bare atlas key, without folder or extension. The entry must be stored
    // before the character is built, because the constructor loads the atlas.
    Caching::bitmapData["RIVAL_ASSETS"] = graphic;

    Character rival(0, 0, "rival");
    ASSERT_GT(rival.numFrames(), 0);
    // Comparing the graphic itself proves the preloaded one was taken; a frame count alone would
    // look the same after a read from disk.
    EXPECT_EQ(rival.frames()->parent(), graphic);
    EXPECT_EQ(rival.animation().name(), "idle");
    EXPECT_TRUE(characterLog().empty());

    // A key the loading screen did not store: the image asset is read instead.
    Character diva(0, 0, "diva");
    EXPECT_GT(diva.numFrames(), 0);
    EXPECT_EQ(diva.animation().name(), "idle");
    EXPECT_TRUE(logged("image \"Diva_Assets\" was not preloaded"));
}

} // namespace
