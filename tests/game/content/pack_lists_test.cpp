// Text lists, dialogue files, offsets files, fonts and the manifests.
#include "pack_files.hpp"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <cctype>
#include <fstream>
#include <map>
#include <set>
#include <sstream>

namespace {

namespace fs = std::filesystem;

// A final newline adds no empty last element, so line counts are the same with or without it.
// Blank lines in the middle are kept, as is any '\r', and empty text gives an empty vector.
std::vector<std::string> lines(const std::string& text) {
    std::vector<std::string> out;
    std::istringstream in(text);
    std::string l;
    while (std::getline(in, l)) {
        out.push_back(l);
    }
    return out;
}

TEST(TextLists, IntroPairsAreRawLettersWithoutATrailingNewline) {
    std::string intro = pack_test::readText(pack_test::assets("data/introText.txt"));
    ASSERT_FALSE(intro.empty());
    // back() needs a non-empty string, which the ASSERT above guarantees.
    EXPECT_NE(intro.back(), '\n');
    EXPECT_EQ(intro.find('\r'), std::string::npos);
    for (const auto& l : lines(intro)) {
        auto dash = l.find("--");
        ASSERT_NE(dash, std::string::npos) << l;
        // Both halves are checked with only the first "--" cut out. A second separator on the line
        // therefore fails, because '-' is neither a lower-case letter nor a space. A blank line
        // already fails at the ASSERT above.
        for (char c : l.substr(0, dash) + l.substr(dash + 2)) {
            EXPECT_TRUE(std::islower(static_cast<unsigned char>(c)) || c == ' ') << l;
        }
    }
    EXPECT_EQ(lines(pack_test::readText(pack_test::assets("data/weekNames.txt"))).size(), 2u);
    EXPECT_FALSE(pack_test::readText(pack_test::assets("data/extraoptions.txt")).empty());
}

// Each line has the form ":speaker:text", and for some speakers the text is an asset name instead
// of speech.
TEST(TextLists, DialogueLinesNameSpeakersAndAssetsThatExist) {
    const std::set<std::string> speakers = {"qor-christ", "qor-tired", "qor-wah", "qor-devilish",
                                            "qor-talk",   "hero",      "pal",     "bg",
                                            "bgskip",     "hide",      "lol",     "stv"};
    for (const char* file : {"relinked/dialouge", "relinked/lol", "volatile/dialouge",
                             "xbeat/dialouge", "iron-will/dialougeend"}) {
        SCOPED_TRACE(file);
        auto all =
            lines(pack_test::readText(pack_test::assets(std::string("data/") + file + ".txt")));
        ASSERT_FALSE(all.empty());
        for (std::size_t i = 0; i < all.size(); ++i) {
            const auto& l = all[i];
            ASSERT_TRUE(l.size() > 1 && l[0] == ':') << l;
            // The search starts at 1 to skip the opening colon. In ":hero:hi" it finds 5, so who
            // is substr(1, 4) = "hero" and text is "hi". Later colons stay part of the text, and
            // an empty speaker fails the set lookup.
            auto second = l.find(':', 1);
            ASSERT_NE(second, std::string::npos) << l;
            std::string who = l.substr(1, second - 1), text = l.substr(second + 1);
            EXPECT_TRUE(speakers.count(who)) << l;
            if (who == "bg" || who == "bgskip") {
                EXPECT_TRUE(fs::exists(
                    pack_test::assets("shared/images/dialoguestuff/cutscenes/" + text + ".png")))
                    << l;
            }
            // The entry after a "bgskip" line must exist, so the last index is refused.
            if (who == "bgskip") {
                EXPECT_LT(i + 1, all.size()) << "a skipping picture never ends the file";
            }
            if (who == "stv") {
                EXPECT_TRUE(fs::exists(pack_test::assets("sounds/" + text + ".ogg"))) << l;
            }
        }
    }
}

TEST(TextLists, OffsetsFilesForEveryCharacterName) {
    for (const char* name : {"qorcrazy",
                             "quorvane",
                             "hero",
                             "hero-car",
                             "hero-winter",
                             "hero-pixel",
                             "hero-pixel-dead",
                             "rival",
                             "pal",
                             "pal-car",
                             "pal-winter",
                             "pal-pixel",
                             "pal2",
                             "pal2.5",
                             "pal3",
                             "drevonna",
                             "diva",
                             "diva-car",
                             "ghoul",
                             "ghoul-winter",
                             "duo-winter",
                             "ziggy",
                             "idol",
                             "idol-angry",
                             "wraith",
                             "imps"}) {
        SCOPED_TRACE(name);
        auto all = lines(pack_test::readText(
            pack_test::assets(std::string("shared/images/characters/") + name + "Offsets.txt")));
        ASSERT_FALSE(all.empty());
        std::set<std::string> anims;
        for (const auto& l : all) {
            std::istringstream f(l);
            std::string anim;
            int x = 1, y = 1;
            // Each line needs a name followed by two integers. A blank line or a missing number
            // fails the extraction; anything after the second number is ignored.
            ASSERT_TRUE(f >> anim >> x >> y) << l;
            anims.insert(anim);
        }
        if (std::string(name) == "pal") {
            // The pal only sulks on a miss when its offsets know "sad".
            EXPECT_TRUE(anims.count("sad"));
        }
    }
}

TEST(PackFonts, EveryRegisteredFontFileIsAFont) {
    for (const char* file :
         {"aaa.otf", "CASUAL.TTF", "CASUALI.TTF", "battle-hp-font.ttf", "pixel.otf", "retro.ttf"}) {
        std::string bytes = pack_test::readText(pack_test::assets(std::string("fonts/") + file));
        // A missing file reads as an empty string, so it is reported here by name.
        ASSERT_GE(bytes.size(), 4u) << file;
        std::string magic = bytes.substr(0, 4);
        // The accepted signatures are the TrueType version number, "OTTO" for OpenType with CFF
        // outlines, and "true" for Apple's TrueType variant. The explicit length 4 is required:
        // the literal begins with a zero byte, and without a length the string would come out
        // empty.
        EXPECT_TRUE(magic == std::string("\0\1\0\0", 4) || magic == "OTTO" || magic == "true")
            << file;
    }
}

TEST(StepManiaFolder, DemoChartHasTheHeaderTheReaderNeeds) {
    std::string sm = pack_test::readText(pack_test::assets("sm/demo/demo.sm"));
    for (const char* key :
         {"#TITLE:demo;", "#MUSIC:demo.ogg;", "#OFFSET:", "#BPMS:0=120", "dance-single"}) {
        EXPECT_NE(sm.find(key), std::string::npos) << key;
    }
    // Equal first and last positions rule out a second "#NOTES" block.
    EXPECT_EQ(sm.find("#NOTES"), sm.rfind("#NOTES")) << "exactly one chart";
    EXPECT_TRUE(fs::exists(pack_test::assets("songs/demo/Inst.ogg")));
    EXPECT_TRUE(fs::exists(pack_test::assets("songs/demo/Voices.ogg")));
}

TEST(Manifests, ListEveryGeneratedFileOnceWithItsType) {
    // Manifest name to the folder its entries are relative to. The "default" root is a prefix of
    // every other root, which is why that manifest gets an extra check below.
    const std::map<std::string, std::string> roots = {
        {"default", "assets/"},     {"shared", "assets/shared/"}, {"songs", "assets/songs/"},
        {"sm", "assets/sm/"},       {"week2", "assets/week2/"},   {"week3", "assets/week3/"},
        {"week4", "assets/week4/"}, {"week5", "assets/week5/"}};
    std::map<std::string, std::string> listed; // pack path → type
    for (const auto& [name, root] : roots) {
        SCOPED_TRACE(name);
        std::string text = pack_test::readText(pack_test::root() / ("manifest/" + name + ".json"));
        // Stops before the parse, which would throw on the empty text of a missing manifest.
        ASSERT_FALSE(text.empty());
        auto doc = nlohmann::json::parse(text);
        EXPECT_EQ(doc["name"], name);
        EXPECT_EQ(doc["root"], root);
        EXPECT_EQ(doc["preload"], true);
        for (const auto& [rel, type] : doc["types"].items()) {
            std::string path = root + rel;
            EXPECT_TRUE(fs::exists(pack_test::root() / path)) << path;
            // emplace leaves an existing key alone and returns false in second, so a path that two
            // manifests claim is caught here, whatever their types.
            EXPECT_TRUE(listed.emplace(path, type.get<std::string>()).second)
                << path << " is in two manifests";
            if (name == "default") {
                // A file under another manifest's root must not be listed in "default":
                // "assets/songs/relinked/Inst.ogg" belongs to "songs". rfind with position 0 can
                // match only at the start, making it a prefix test.
                for (const auto& [other, otherRoot] : roots) {
                    EXPECT_TRUE(other == "default" || path.rfind(otherRoot, 0) != 0) << path;
                }
            }
        }
    }
    // The stamp lists what the generator wrote; other tests may add files of their own later.
    auto stamp = lines(pack_test::readText(pack_test::root() / "content.stamp"));
    ASSERT_GT(stamp.size(), 1u);
    int checked = 0;
    for (const auto& path : stamp) {
        // Stamp lines outside assets/ have no manifest entry to compare, so they are skipped and
        // not counted.
        if (path.rfind("assets/", 0) != 0) {
            continue;
        }
        ++checked;
        auto it = listed.find(path);
        // Must be an ASSERT, as the iterator is dereferenced below.
        ASSERT_NE(it, listed.end()) << path << " is in no manifest";
        std::string ext = fs::path(path).extension().string();
        // The folder decides how an .ogg is typed, and the prefixes are matched against the full
        // path. "assets/songs/demo/Inst.ogg" is MUSIC, while an .ogg under "assets/sounds/" or
        // "assets/shared/" is SOUND.
        bool music = path.rfind("assets/music/", 0) == 0 || path.rfind("assets/songs/", 0) == 0 ||
                     path.rfind("assets/sm/", 0) == 0;
        // The comparison is case-sensitive, hence both spellings of .ttf. Any extension not named
        // here, such as .mp4, must be listed as BINARY.
        std::string want = ext == ".ogg"   ? (music ? "MUSIC" : "SOUND")
                           : ext == ".png" ? "IMAGE"
                           : (ext == ".txt" || ext == ".xml" || ext == ".json" || ext == ".sm")
                               ? "TEXT"
                           : (ext == ".ttf" || ext == ".TTF" || ext == ".otf") ? "FONT"
                                                                               : "BINARY";
        EXPECT_EQ(it->second, want) << path;
    }
    // Keeps the loop from passing on a stamp that names few or no assets.
    EXPECT_GT(checked, 500);
    EXPECT_EQ(listed.count("assets/songs/relinked/Inst.ogg"), 1u);
    // operator[] inserts an empty type if the path is absent, so a missing entry fails the
    // comparison too.
    EXPECT_EQ(listed["assets/images/alphabet.xml"], "TEXT");
}

} // namespace

namespace {

TEST(PackVideos, ContainersCarryTheirTrack) {
    std::string mp4 = pack_test::readText(pack_test::assets("videos/cutscene.mp4"));
    // Also keeps substr(4, 4) within the string, since substr throws when its start lies past the
    // end.
    ASSERT_GT(mp4.size(), 1000u);
    // An MP4 box starts with a four-byte size followed by its type, so the type of the first box
    // is at offset 4.
    EXPECT_EQ(mp4.substr(4, 4), "ftyp");
    // "moov" holds the track descriptions, "vp09" is the VP9 sample entry, and "mdat" holds the
    // media data. They are searched for anywhere in the file because their offsets vary.
    EXPECT_NE(mp4.find("moov"), std::string::npos);
    EXPECT_NE(mp4.find("vp09"), std::string::npos);
    EXPECT_NE(mp4.find("mdat"), std::string::npos);
    EXPECT_TRUE(fs::exists(pack_test::assets("videos/LMAO.mp4")));
    std::string webm = pack_test::readText(pack_test::assets("videos/daWeirdVid/dontDelete.webm"));
    ASSERT_GT(webm.size(), 1000u);
    // These four bytes are the EBML header ID that opens every Matroska or WebM file. The document
    // type and the codec ID are then looked for as plain text.
    EXPECT_EQ(webm.substr(0, 4), std::string("\x1A\x45\xDF\xA3", 4));
    EXPECT_NE(webm.find("webm"), std::string::npos);
    EXPECT_NE(webm.find("V_VP8"), std::string::npos);
}

} // namespace
