// Every atlas the game's tables name carries the frames those tables ask for.
#include "pack_files.hpp"

#include "engine/gfx/image.hpp"

#include <gtest/gtest.h>
#include <pugixml.hpp>

#include <algorithm>
#include <cctype>
#include <map>
#include <set>

namespace {

namespace fs = std::filesystem;
using pack_test::Frame;

// An animation as a table adds it: by prefix (at least `minFrames` frames) or by indices.
struct Need {
    // Not explicit, so a table entry can be written as {"HERO dies", 13}: a prefix and the least
    // number of frames.
    Need(std::string p, int min = 1) : prefix(std::move(p)), minFrames(min) {}
    // For an animation that lists its frames by number. minFrames is 0 because each listed frame
    // is looked up by name instead of being counted.
    Need(std::string p, std::vector<int> idx)
        : prefix(std::move(p)), minFrames(0), indices(std::move(idx)) {}
    std::string prefix;
    int minFrames;
    // Decides how the need is checked: filled means by index, empty means by prefix. An index need
    // with an empty list would be taken as a prefix need that even zero frames satisfy.
    std::vector<int> indices;
};

// Both ends are included, so span(0, 12) gives 13 numbers. When first is greater than last the
// list is empty.
std::vector<int> span(int first, int last) {
    std::vector<int> v;
    for (int i = first; i <= last; ++i) {
        v.push_back(i);
    }
    return v;
}

// Forces the index constructor. Written directly as {"ow OUCH", {42}}, the braces would pick the
// int constructor and ask for 42 frames instead of frame number 42.
Need byIndex(std::string prefix, std::vector<int> indices) {
    return Need(std::move(prefix), std::move(indices));
}

// Each name becomes a need for at least one frame, through the default of the first constructor.
std::vector<Need> prefixes(std::initializer_list<const char*> names) {
    std::vector<Need> v;
    for (const char* n : names) {
        v.emplace_back(n);
    }
    return v;
}

std::vector<Need> join(std::vector<Need> a, const std::vector<Need>& b) {
    a.insert(a.end(), b.begin(), b.end());
    return a;
}

// An empty string counts as a failure, so a frame named exactly like its prefix, with no number,
// is rejected. The unsigned char parameter matters because isdigit() is undefined for negative
// values.
bool onlyDigits(const std::string& s) {
    return !s.empty() &&
           std::all_of(s.begin(), s.end(), [](unsigned char c) { return std::isdigit(c); });
}

// Builds the name of a numbered atlas frame: "PAL Dance" with 28 gives "PAL Dance0028". The number
// is padded to four digits but not cut to four, and the buffer has room for seven digits.
std::string padded(const std::string& prefix, int index) {
    char buf[8];
    std::snprintf(buf, sizeof buf, "%04d", index);
    return prefix + buf;
}

// Checks one atlas against its needs; `packer` frames are named prefix + plain index.
void expectFrames(const std::string& label, const std::vector<Frame>& frames,
                  const std::vector<Need>& needs, bool packer = false) {
    // ASSERT leaves just this function, not the test that called it, so a loop over several
    // atlases carries on and reports each one that is missing.
    ASSERT_FALSE(frames.empty()) << label << " has no frames (missing or unreadable)";
    // The set serves the lookups by index. The prefix check below walks the list itself, so that
    // it can count frames.
    std::set<std::string> names;
    for (const auto& f : frames) {
        names.insert(f.name);
    }
    for (const Need& need : needs) {
        if (!need.indices.empty()) {
            for (int i : need.indices) {
                // The two formats number frames differently: for index 3 a packer sheet has
                // "up_3", where the XML atlases have "up_0003".
                std::string want =
                    packer ? need.prefix + std::to_string(i) : padded(need.prefix, i);
                EXPECT_TRUE(names.count(want)) << label << ": no frame " << want;
            }
            // An index need ends here; its prefix may legitimately begin other names too, so the
            // digit check below must not see it.
            continue;
        }
        int count = 0;
        for (const auto& f : frames) {
            // Finds the prefix at the very start of the name. Case and spaces count, so "Diva
            // Down" would not match "DIVA DOWN".
            if (f.name.rfind(need.prefix, 0) == 0) {
                // A prefix must not also pick up the frames of another animation.
                EXPECT_TRUE(onlyDigits(f.name.substr(need.prefix.size())))
                    << label << ": prefix '" << need.prefix << "' also matches " << f.name;
                ++count;
            }
        }
        // This is a lower bound, so an atlas may gain frames without failing; just the strictness
        // about digits limits what a prefix may match.
        EXPECT_GE(count, need.minFrames) << label << ": prefix '" << need.prefix << "'";
    }
}

// Takes the path under the assets folder without its extension, and uses it as the label in
// failure messages too.
void expectSparrow(const std::string& rel, const std::vector<Need>& needs) {
    expectFrames(rel, pack_test::sparrowFrames(pack_test::assets(rel + ".xml")), needs);
}

TEST(CharacterAtlases, CarryEveryAnimationOfTheCharacterTable) {
    const std::string dir = "shared/images/characters/";
    // The 0 that ends "HERO NOTE UP0" is the first digit of the frame number. Without it the
    // prefix would also match "HERO NOTE UP MISS0000", whose rest is not a plain number, and the
    // digit check would fail.
    const auto heroNine =
        join({{"HERO idle dance", 11}},
             prefixes({"HERO NOTE UP0", "HERO NOTE LEFT0", "HERO NOTE RIGHT0", "HERO NOTE DOWN0",
                       "HERO NOTE UP MISS", "HERO NOTE LEFT MISS", "HERO NOTE RIGHT MISS",
                       "HERO NOTE DOWN MISS"}));
    // The dance is asked for by index because "PAL Dancing Beat" is also the start of the two hair
    // animations; as a prefix need it would fail the digit check on their frames.
    const auto pal =
        join(prefixes({"PAL Cheer", "PAL left note", "PAL Right Note", "PAL Up Note",
                       "PAL Down Note", "PAL FEAR"}),
             {byIndex("pal sad", span(0, 12)), byIndex("PAL Dancing Beat", span(0, 30)),
              byIndex("PAL Dancing Beat Hair blowing", span(0, 3)),
              byIndex("PAL Dancing Beat Hair Landing", span(0, 11))});
    // "Diva Left Pose" and "Diva Pose Left" are two separate animations, so neither is a
    // misspelling to be tidied up.
    const auto diva = prefixes(
        {"Diva Idle", "Diva Up Pose", "DIVA DOWN POSE", "Diva Left Pose", "Diva Pose Left"});
    const auto ghoul = prefixes(
        {"ghoul idle", "ghoul up note", "ghoul down", "Ghoul left note", "Ghoul Right note"});
    // The key is the file name shared by the XML and the PNG in the characters folder. The
    // prefixes have to match the atlases letter for letter, with their mixed case and odd
    // spellings. An atlas used by several characters carries the needs of each, as "idol" does for
    // its calm and angry sets.
    const std::map<std::string, std::vector<Need>> table = {
        {"pranked_lol",
         prefixes({"quorvane evil idle dance", "quorvane evil sing up", "quorvane evil sing right",
                   "quorvane evil sing down", "quorvane evil sing left"})},
        {"Quorvane",
         join(
             prefixes({"quorvane idle dance", "quorvane sing up", "quorvane right sing",
                       "quorvane down sing", "quorvane left sing", "quorvane z oh man",
                       "quorvane z orbs", "quorvane z keep it up", "quorvane z keep up",
                       "quorvane z pranked", "quorvane z ugh", "quorvane z witty", "quorvane tnt"}),
             {{"ow OUCH", 43}, byIndex("ow OUCH", {42})})},
        {"HERO",
         join(heroNine, join(prefixes({"HERO HEY", "hero pre attack", "HERO DOWN SHIELD",
                                       "HERO Dead Loop", "HERO Dead confirm", "HERO idle shaking"}),
                             {{"HERO dies", 13}}))},
        {"heroCar", heroNine},
        {"heroWinter", join(heroNine, prefixes({"HERO HEY"}))},
        {"heroPixel", join({{"HERO Idle_gif", 11}},
                           prefixes({"HERO Up_gif", "HERO Right_gif", "HERO Left_gif",
                                     "HERO Down_gif", "HERO Up Oops_gif", "HERO Right Oops_gif",
                                     "HERO Left Oops_gif", "HERO Down Oops_gif", "HERO Hit_gif"}))},
        {"heroPixelsDEAD",
         join({{"HERO Dies pixel", 13}}, prefixes({"Retry Loop", "RETRY CONFIRM"}))},
        {"RIVAL_ASSETS",
         prefixes({"Rival idle dance", "Rival Sing Note UP", "Rival Sing Note RIGHT",
                   "Rival Sing Note DOWN", "Rival Sing Note LEFT"})},
        {"PAL_assets", pal},
        {"palWinter", pal},
        {"palCar", {byIndex("PAL Dancing Beat Hair blowing CAR", span(0, 30))}},
        {"palPixel", {byIndex("palidle", span(0, 31))}},
        {"pal_quorvane",
         {byIndex("PAL Dance", span(0, 28)), byIndex("PAL Dance Arms Crossed", span(0, 28)),
          byIndex("PAL Dance Last Song", span(0, 28))}},
        {"JesterPrank", join({byIndex("idle dance", span(0, 19))},
                             prefixes({"Up", "Byebye", "Right", "Down", "Left"}))},
        {"Diva_Assets", diva},
        {"divaCar", diva},
        {"Ghoul_Assets", ghoul},
        {"ghoulWinter", ghoul},
        {"diva_rival_winter_assets",
         prefixes({"Duo Winter Idle", "Duo Up Note Rival", "Duo Down Note Rival",
                   "Duo Left Note Rival", "Duo Right Note Rival", "Duo Up Note Diva",
                   "Duo Down Note Diva", "Duo Left Note Diva", "Duo Right Note Diva"})},
        {"Ziggy_Zestrel_assetss",
         prefixes({"Ziggy Idle Dance", "ziggy Up note0", "Ziggy Down Note0", "Ziggy NOTE LEFT0",
                   "Ziggy Note Right0", "Ziggy NOTE LEFT miss", "Ziggy Note Right Miss",
                   "ziggy Up note miss", "Ziggy Down Note MISS"})},
        {"idol",
         prefixes({"Idol Idle", "IDOL UP NOTE", "IDOL LEFT NOTE", "IDOL RIGHT NOTE",
                   "IDOL DOWN NOTE", "Angry Idol Idle", "Angry Idol UP NOTE",
                   "Angry Idol LEFT NOTE", "Angry Idol RIGHT NOTE", "Angry Idol DOWN NOTE"})},
        {"imps_assets",
         join(prefixes({"imps UP NOTE", "imps DOWN note", "note sing left", "imps sing right"}),
              {byIndex("imps dance idle", {0, 2, 6, 8, 10, 12, 14})})},
        {"orbs", prefixes({"orbs in a row", "xbeat"})},
    };
    for (const auto& [key, needs] : table) {
        // Adds the key to any failure below, which otherwise would not say which atlas a missing
        // image belongs to.
        SCOPED_TRACE(key);
        expectSparrow(dir + key, needs);
        // The start-up cache keys images by file name, so the PNG must carry the atlas key.
        EXPECT_TRUE(fs::exists(pack_test::assets(dir + key + ".png")));
    }
    // This character comes from a text sheet instead of XML, so it stands outside the map and
    // passes true for unpadded numbers. Its prefixes end in the underscore that precedes the
    // number.
    expectFrames("wraith", pack_test::packerFrames(pack_test::assets(dir + "wraith.txt")),
                 prefixes({"idle wraith_", "up_", "right_", "left_", "wraith down_"}), true);
}

TEST(StageAtlases, CarryTheStageAndDancerAnimations) {
    // The 0 after "haunt bg" keeps the still picture apart from the lightning strike, which starts
    // with the same words.
    expectSparrow("week2/images/haunt_bg", prefixes({"haunt bg0", "haunt bg lightning strike"}));
    expectSparrow("shared/images/retro/bg", prefixes({"Jester_battle_background_gif"}));
    expectSparrow("week4/images/cruiser/bgCruiser", prefixes({"background cruiser pink"}));
    expectSparrow("week4/images/cruiser/cruiserDrive", prefixes({"Cruiser stage"}));
    expectSparrow("week4/images/cruiser/cruiserDancer",
                  {byIndex("bg dancer sketch PINK", span(0, 29))});
    expectSparrow("week5/images/winter/upperBop", prefixes({"Upper Crowd Bob"}));
    expectSparrow("week5/images/winter/bottomBop", prefixes({"Bottom Level Boppers"}));
    expectSparrow("week5/images/winter/elf", prefixes({"elf idle in fear"}));
    expectSparrow("shared/images/retro/petals", prefixes({"PETALS ALL"}));
    expectSparrow("shared/images/retro/animatedEvilAcademy", prefixes({"background 2"}));
    // Frame 14 is left out: 0 to 13 and 15 to 29 give 29 frames. Both moods of the crowd use the
    // same numbers, so one list serves the two needs.
    auto girls = span(0, 13);
    for (int i : span(15, 29)) {
        girls.push_back(i);
    }
    expectSparrow("shared/images/retro/bgFreaks",
                  {byIndex("BG girls group", girls), byIndex("BG fangirls dissuaded", girls)});
    // "treeLoop" plays frames 0 to 18 of the packer sheet in order.
    EXPECT_GE(
        pack_test::packerFrames(pack_test::assets("shared/images/retro/retroTrees.txt")).size(),
        19u);
}

TEST(StageImages, EveryLayerImageExists) {
    const std::vector<std::string> images = {"shared/images/stageback",
                                             "shared/images/stagefront",
                                             "shared/images/stagecurtains",
                                             "shared/images/sidewalk/thebackgroundthingyidfk",
                                             "shared/images/sidewalk/bg1",
                                             "shared/images/retro/retroSky",
                                             "shared/images/retro/retroAcademy",
                                             "shared/images/retro/retroStreet",
                                             "shared/images/retro/retroTreesBack",
                                             "shared/images/retro/retroTrees",
                                             "week3/images/metro/sky",
                                             "week3/images/metro/city",
                                             "week3/images/metro/behindTrain",
                                             "week3/images/metro/train",
                                             "week3/images/metro/street",
                                             "week3/images/metro/win0",
                                             "week3/images/metro/win4",
                                             "week4/images/cruiser/cruiserSunset",
                                             "week4/images/cruiser/fastCarLol",
                                             "week5/images/winter/bgWalls",
                                             "week5/images/winter/bgEscalator",
                                             "week5/images/winter/winterTree",
                                             "week5/images/winter/fgSnow",
                                             "week5/images/winter/evilBG",
                                             "week5/images/winter/evilTree",
                                             "week5/images/winter/evilSnow"};
    for (const auto& key : images) {
        // Decoding the image finds a damaged file too, which a test for existence would miss. A
        // failed load gives a null result, so that is tested before empty() is called.
        auto image = engine::Image::load(pack_test::assets(key + ".png").string());
        EXPECT_TRUE(image && !image->empty()) << key;
    }
    EXPECT_TRUE(fs::exists(pack_test::assets("week3/sounds/train_passes.ogg")));
}

TEST(NoteSkins, CarryNotesStatusNotesAndReceptors) {
    std::vector<Need> needs;
    // Four colours with three parts each give 12 prefixes. The leading space in each part belongs
    // to the frame name, as in "purple alone".
    for (const char* c : {"purple", "blue", "green", "red"}) {
        for (const char* part : {" alone", " hold", " tail"}) {
            needs.emplace_back(std::string(c) + part);
        }
    }
    needs = join(needs, prefixes({"lNote Left", "lNote Down", "lNote UP", "lNote Right"}));
    std::vector<Need> receptors = prefixes({"arrowLEFT", "arrowDOWN", "arrowUP", "arrowRIGHT"});
    // Resting arrows are named in capitals after "arrow", while pressed and confirmed ones start
    // with the direction in lower case. That makes 4 + 8 = 12 receptor needs.
    for (const char* d : {"left", "down", "up", "right"}) {
        receptors.emplace_back(std::string(d) + " press");
        receptors.emplace_back(std::string(d) + " confirm");
    }
    // These are the noteSkin values found in the character table, so a character with a new skin
    // needs its atlas added here. A skin carries 28 needs: 12 note parts, 4 status notes and 12
    // receptors.
    for (const char* skin : {"normal", "heronotes", "quorvnotes", "jester-pixels"}) {
        SCOPED_TRACE(skin);
        expectSparrow(std::string("shared/images/notetypes/") + skin, join(needs, receptors));
    }
    // This sheet is checked for receptors alone, so it need not carry any of the note prefixes.
    expectSparrow("shared/images/NOTE_assets", receptors);

    // Pixel sheets are cut into fixed cells: 17×17 in 4 × 5, ends 7×6 in 4 × 2.
    const std::vector<std::tuple<std::string, int, int>> sheets = {{"arrows-pixels", 68, 85},
                                                                   {"jester-pixels", 68, 85},
                                                                   {"arrowEnds", 28, 12},
                                                                   {"jesterEnds", 28, 12}};
    for (const auto& [name, w, h] : sheets) {
        auto image = engine::Image::load(
            pack_test::assets("shared/images/retro/pixelUI/" + name + ".png").string());
        ASSERT_TRUE(image) << name;
        // The sizes are exact because cells are found by position: 4 columns of 17 make 68 and 5
        // rows make 85, while 4 columns of 7 make 28 and 2 rows of 6 make 12. A sheet of another
        // size would shift the cells.
        EXPECT_EQ(image->width(), w) << name;
        EXPECT_EQ(image->height(), h) << name;
    }
}

TEST(LetterAtlas, HoldsEveryGlyphWithinTheLineHeight) {
    std::vector<Need> needs;
    for (char c = 'A'; c <= 'Z'; ++c) {
        needs.emplace_back(std::string(1, c) + " bold");
        needs.emplace_back(std::string(1, c) + " capital");
        // Moves the letter to the same place in the lower case alphabet: 'C' is 2 after 'A' and so
        // becomes 'c'. The arithmetic yields an int, hence the cast back to char.
        needs.emplace_back(std::string(1, static_cast<char>(c - 'A' + 'a')) + " lowercase");
    }
    needs.emplace_back("; bold");
    needs.emplace_back("; lowercase");
    // A digit's prefix is the bare character with no word after it, so "7" matches a frame such as
    // "70000" and leaves "0000" for the digit check.
    for (char c = '0'; c <= '9'; ++c) {
        needs.emplace_back(std::string(1, c));
    }
    needs =
        join(needs, prefixes({"space", "exclamation point", "\"", "#", "$", "%", "&", "apostraphie",
                              "(", ")", "+", "-", "period", "question mark", "@", "^", "_"}));
    auto frames = pack_test::sparrowFrames(pack_test::assets("images/alphabet.xml"));
    expectFrames("alphabet", frames, needs);
    for (const auto& f : frames) {
        // The limit applies to each frame in the file, including any that no need above mentions.
        EXPECT_LE(f.h, 110) << f.name << " is taller than a line";
    }
}

TEST(HealthIcons, EveryIconIsTwoFacesOf150) {
    for (const char* name : {"hero", "hero-pixel", "hero-old", "quorvane", "qorcrazy", "drevonna",
                             "pal", "pal2", "pal2.5", "pal3", "rival", "diva", "ghoul", "duo",
                             "ziggy", "idol", "wraith", "imps", "sm"}) {
        auto image = engine::Image::load(
            pack_test::assets(std::string("images/icons/icon-") + name + ".png").string());
        ASSERT_TRUE(image) << name;
        // Two square faces of 150 side by side make 300. The size is exact, so an icon with a
        // single face or a margin fails.
        EXPECT_EQ(image->width(), 300) << name;
        EXPECT_EQ(image->height(), 150) << name;
    }
}

// Goes through the pack itself instead of a list, so a new atlas is covered as soon as its file is
// there. This also means that an .xml file of another kind in the pack would fail.
TEST(AllAtlases, FramesLieInsideTheirImageAndNamesAreUnique) {
    int atlases = 0;
    for (const auto& rel : pack_test::packFiles()) {
        fs::path path = pack_test::root() / rel;
        if (path.extension() != ".xml") {
            continue;
        }
        ++atlases;
        SCOPED_TRACE(rel);
        pugi::xml_document doc;
        ASSERT_TRUE(doc.load_file(path.c_str()));
        // pugixml returns an empty handle for a missing node and then an empty string, so a file
        // without this element fails the comparison below instead of crashing.
        std::string imagePath = doc.child("TextureAtlas").attribute("imagePath").as_string();
        fs::path png = path;
        png.replace_extension(".png");
        // The description must name the PNG beside it, by file name alone, with the same base name
        // as the XML.
        EXPECT_EQ(imagePath, png.filename().string());
        auto image = engine::Image::load(png.string());
        ASSERT_TRUE(image);
        std::set<std::string> names;
        for (const auto& f : pack_test::sparrowFrames(path)) {
            // insert() reports false when the name is already there. Frames are looked up by name,
            // so a duplicate would make it unclear which picture is meant.
            EXPECT_TRUE(names.insert(f.name).second) << "duplicate frame " << f.name;
            // A frame may touch the edge: with an image 100 wide, x = 60 and w = 40 end at exactly
            // 100 and pass, while w = 41 fails. A width or height of zero is rejected.
            EXPECT_TRUE(f.x >= 0 && f.y >= 0 && f.w > 0 && f.h > 0 && f.x + f.w <= image->width() &&
                        f.y + f.h <= image->height())
                << f.name;
        }
    }
    // Guards against passing with nothing checked, as the loop would if the file list came back
    // empty or short. Removing atlases from the pack on purpose means lowering this number; adding
    // some does not matter.
    EXPECT_GE(atlases, 72);
}

TEST(SongPieces, FrameCountsTheSongScriptsRelyOn) {
    // The second value is the least number of frames: 76 here and 20 for the attack animation
    // below.
    expectSparrow("shared/images/orbs_lo", {{"orb flash when they", 76}});
    expectSparrow("shared/images/bullets/attackanimation", {{"attackanimation", 20}});
    auto pause = pack_test::sparrowFrames(pack_test::assets("shared/images/pauseAlt/pauseUI.xml"));
    for (const char* prefix : {"bluereplay", "yellowreplay", "bluecancel", "cancelyellow"}) {
        // Exactly one frame may start with each prefix, so a second state of a button would fail
        // as surely as a missing one. No digit check is made here.
        long n = std::count_if(pause.begin(), pause.end(),
                               [&](const Frame& f) { return f.name.rfind(prefix, 0) == 0; });
        EXPECT_EQ(n, 1) << prefix;
    }
    // The battle heart starts at the centre of the box and collides with opaque pixels.
    for (const char* box : {"box", "bigbox"}) {
        auto image = engine::Image::load(
            pack_test::assets(std::string("shared/images/") + box + ".png").string());
        ASSERT_TRUE(image) << box;
        // The top byte of the pixel is its alpha: 0 at the centre leaves the heart free where it
        // starts, and 255 next to the corner gives it a wall to hit. Pixel (1, 1) is tested
        // instead of (0, 0), so the outermost pixels stay unchecked.
        EXPECT_EQ(image->getPixel32(image->width() / 2, image->height() / 2) >> 24, 0u) << box;
        EXPECT_EQ(image->getPixel32(1, 1) >> 24, 255u) << box;
    }
    auto no = engine::Image::load(pack_test::assets("shared/images/bullets/NO.png").string());
    ASSERT_TRUE(no);
    // An upper bound for the width alone; a narrower image passes, and the height is not tested.
    EXPECT_LE(no->width(), 128);
}

} // namespace
