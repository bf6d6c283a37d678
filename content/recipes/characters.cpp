// Character atlases and their offsets files.
#include "recipes/recipes.hpp"

#include "art/painter.hpp"
#include "art/shapes.hpp"

#include <cctype>
#include <cmath>
#include <sstream>

namespace content {

namespace {

// The trailing slash matters, because the offsets job appends file names directly.
const std::string kDir = "assets/shared/images/characters/";

// Idles get 12 frames: after a miss the player's idle restarts at frame 10.
constexpr int kIdle = 12;

// Shared recipe for the figure atlases in this folder. Only the key and the animations are
// required; the frame is 200x240 unless the caller gives a size. An AnimSpec written with a name
// alone takes its default frame count.
AtlasRecipe sparrow(std::string key, std::vector<AnimSpec> anims, int w = 200, int h = 240) {
    return atlasRecipe(kDir, std::move(key), w, h, Look::Figure, std::move(anims));
}

// Returns a fresh list, so a caller can append to it without changing the other hero atlases. The
// trailing 0 matters to a search by prefix: "HERO NOTE UP" would also match "HERO NOTE UP MISS",
// while "HERO NOTE UP0" does not.
std::vector<AnimSpec> heroBase() {
    return {{"HERO idle dance", kIdle}, {"HERO NOTE UP0"},        {"HERO NOTE LEFT0"},
            {"HERO NOTE RIGHT0"},       {"HERO NOTE DOWN0"},      {"HERO NOTE UP MISS"},
            {"HERO NOTE LEFT MISS"},    {"HERO NOTE RIGHT MISS"}, {"HERO NOTE DOWN MISS"}};
}

// Used by both PAL_assets and palWinter, so a change here reaches both sheets. "PAL Dancing Beat"
// is also the start of the two hair animations, which a search by prefix has to allow for.
std::vector<AnimSpec> palSet() {
    return {{"PAL Cheer"},
            {"PAL left note"},
            {"PAL Right Note"},
            {"PAL Up Note"},
            {"PAL Down Note"},
            {"pal sad", 13},
            {"PAL Dancing Beat", 31},
            {"PAL Dancing Beat Hair blowing", 4},
            {"PAL Dancing Beat Hair Landing", 12},
            {"PAL FEAR"}};
}

// Idle, up, down, left, right: all five are strings, so swapped arguments still compile. Only the
// idle gets kIdle frames.
std::vector<AnimSpec> plainFive(const std::string& idle, const std::string& up,
                                const std::string& down, const std::string& left,
                                const std::string& right) {
    return {{idle, kIdle}, {up}, {down}, {left}, {right}};
}

// The battle heart: a red heart that glows in its volley loop and flashes white when hit.
Canvas battleHeart(int w, int h, const std::string& prefix, int index, int count) {
    Canvas c(w, h);
    // The prefix chooses the drawing, so this text must stay equal to the animation name given to
    // the "orbs" atlas below.
    const bool hurt = prefix == "xbeat";
    // Half a sine wave over the animation: with 6 frames the glow is 0 at frame 0, 1 at frame 3
    // and 0.5 at frame 5. The next step would be 0 again, so the loop closes without a jump.
    const double glow = std::sin(static_cast<double>(index) / count * kPi);
    // When hurt, even frames are red and odd frames white. Otherwise the glow blends from dark to
    // light red.
    Rgba fill = hurt ? (index % 2 ? Rgba{255, 255, 255, 255} : Rgba{255, 70, 70, 255})
                     : mix(Rgba{230, 20, 40, 255}, Rgba{255, 90, 110, 255}, glow);
    outlined(c, heartShape(w / 2.0, h / 2.0 + 0.5, w * 0.88), fill, 1.2);
    // Drawn after the heart, so the highlight lies on top. Sizes are fractions of the frame: at
    // 24x24 the centre is (8.16, 8.64) and the radius 1.92.
    c.fillCircle(w * 0.34, h * 0.36, w * 0.08, {255, 255, 255, 200});
    if (hurt) {
        // A jagged ink line from 30% to 80% of the height, added only to the hurt frames.
        strokePath(
            c, {{w * 0.5, h * 0.3}, {w * 0.42, h * 0.5}, {w * 0.56, h * 0.58}, {w * 0.48, h * 0.8}},
            1.2, ink(), false);
    }
    return c;
}

// The order and length of this list matter: characterAtlases derives each hue from the position
// and the total. An entry inserted in the middle moves all later ones, and any change in the count
// alters nearly every hue.
std::vector<AtlasRecipe> makeAtlases() {
    std::vector<AtlasRecipe> out;
    out.push_back(
        sparrow("pranked_lol", plainFive("quorvane evil idle dance", "quorvane evil sing up",
                                         "quorvane evil sing down", "quorvane evil sing left",
                                         "quorvane evil sing right")));
    out.push_back(sparrow("Quorvane", {{"quorvane idle dance", kIdle},
                                       {"quorvane sing up"},
                                       {"quorvane right sing"},
                                       {"quorvane down sing"},
                                       {"quorvane left sing"},
                                       {"quorvane z oh man"},
                                       {"quorvane z orbs"},
                                       {"quorvane z keep it up"},
                                       {"quorvane z keep up"},
                                       {"quorvane z pranked"},
                                       {"quorvane z ugh"},
                                       {"quorvane z witty"},
                                       {"quorvane tnt", 12},
                                       {"ow OUCH", 44}}));
    // The full hero sheet is the nine base animations plus seven extras. Contact sheet cells and
    // frame order follow this sequence, so extras go at the end.
    auto hero = heroBase();
    // The vector type is spelled out because a nested brace list has no type that a range-for
    // could deduce.
    for (AnimSpec extra : std::vector<AnimSpec>{{"HERO HEY"},
                                                {"hero pre attack"},
                                                {"HERO DOWN SHIELD"},
                                                {"HERO dies", 14},
                                                {"HERO Dead Loop"},
                                                {"HERO Dead confirm"},
                                                {"HERO idle shaking"}}) {
        hero.push_back(extra);
    }
    out.push_back(sparrow("HERO", hero));
    // The car version has just the base nine, with no extras.
    out.push_back(sparrow("heroCar", heroBase()));
    auto winter = heroBase();
    winter.push_back({"HERO HEY"});
    out.push_back(sparrow("heroWinter", winter));
    // Pixel characters are drawn small and enlarged six times in play.
    out.push_back(sparrow("heroPixel",
                          {{"HERO Idle_gif", kIdle},
                           {"HERO Up_gif"},
                           {"HERO Right_gif"},
                           {"HERO Left_gif"},
                           {"HERO Down_gif"},
                           {"HERO Up Oops_gif"},
                           {"HERO Right Oops_gif"},
                           {"HERO Left Oops_gif"},
                           {"HERO Down Oops_gif"},
                           {"HERO Hit_gif"}},
                          60, 72));
    out.push_back(sparrow("heroPixelsDEAD",
                          {{"HERO Dies pixel", 14}, {"Retry Loop"}, {"RETRY CONFIRM"}}, 80, 96));
    out.push_back(sparrow("RIVAL_ASSETS", plainFive("Rival idle dance", "Rival Sing Note UP",
                                                    "Rival Sing Note DOWN", "Rival Sing Note LEFT",
                                                    "Rival Sing Note RIGHT")));
    out.push_back(sparrow("PAL_assets", palSet()));
    out.push_back(sparrow("palCar", {{"PAL Dancing Beat Hair blowing CAR", 31}}));
    out.push_back(sparrow("palWinter", palSet()));
    out.push_back(sparrow("palPixel", {{"palidle", 32}}, 60, 72));
    out.push_back(
        sparrow("pal_quorvane",
                {{"PAL Dance", 29}, {"PAL Dance Arms Crossed", 29}, {"PAL Dance Last Song", 29}}));
    out.push_back(sparrow("JesterPrank",
                          {{"idle dance", 20}, {"Up"}, {"Byebye"}, {"Right"}, {"Down"}, {"Left"}},
                          60, 72));
    out.push_back(sparrow("Diva_Assets", plainFive("Diva Idle", "Diva Up Pose", "DIVA DOWN POSE",
                                                   "Diva Left Pose", "Diva Pose Left")));
    out.push_back(sparrow("divaCar", plainFive("Diva Idle", "Diva Up Pose", "DIVA DOWN POSE",
                                               "Diva Left Pose", "Diva Pose Left")));
    out.push_back(sparrow("Ghoul_Assets", plainFive("ghoul idle", "ghoul up note", "ghoul down",
                                                    "Ghoul left note", "Ghoul Right note")));
    out.push_back(sparrow("ghoulWinter", plainFive("ghoul idle", "ghoul up note", "ghoul down",
                                                   "Ghoul left note", "Ghoul Right note")));
    out.push_back(sparrow("diva_rival_winter_assets", {{"Duo Winter Idle", kIdle},
                                                       {"Duo Up Note Rival"},
                                                       {"Duo Down Note Rival"},
                                                       {"Duo Left Note Rival"},
                                                       {"Duo Right Note Rival"},
                                                       {"Duo Up Note Diva"},
                                                       {"Duo Down Note Diva"},
                                                       {"Duo Left Note Diva"},
                                                       {"Duo Right Note Diva"}}));
    out.push_back(sparrow("Ziggy_Zestrel_assetss", {{"Ziggy Idle Dance", kIdle},
                                                    {"ziggy Up note0"},
                                                    {"Ziggy Down Note0"},
                                                    {"Ziggy NOTE LEFT0"},
                                                    {"Ziggy Note Right0"},
                                                    {"Ziggy NOTE LEFT miss"},
                                                    {"Ziggy Note Right Miss"},
                                                    {"ziggy Up note miss"},
                                                    {"Ziggy Down Note MISS"}}));
    // Both moods share one sheet. The angry names start with "Angry", so a search for "Idol Idle"
    // at the start of a name does not find them.
    out.push_back(sparrow("idol",
                          {{"Idol Idle", kIdle},
                           {"IDOL UP NOTE"},
                           {"IDOL LEFT NOTE"},
                           {"IDOL RIGHT NOTE"},
                           {"IDOL DOWN NOTE"},
                           {"Angry Idol Idle", kIdle},
                           {"Angry Idol UP NOTE"},
                           {"Angry Idol LEFT NOTE"},
                           {"Angry Idol RIGHT NOTE"},
                           {"Angry Idol DOWN NOTE"}},
                          60, 72));
    out.push_back(sparrow("imps_assets", {{"imps UP NOTE"},
                                          {"imps DOWN note"},
                                          {"note sing left"},
                                          {"imps sing right"},
                                          {"imps dance idle", 15}}));
    // The battle heart: small enough to sit inside the battle box's hollow centre.
    out.push_back(
        customAtlas(kDir, "orbs", 24, 24, battleHeart, {{"orbs in a row", 6}, {"xbeat", 6}}));
    // Held in a local because sparrow has no parameter for the packer flag, which must be set
    // before push_back copies the recipe.
    AtlasRecipe wraith = sparrow(
        "wraith", {{"idle wraith_", kIdle}, {"up_"}, {"right_"}, {"left_"}, {"wraith down_"}}, 60,
        72);
    wraith.packer = true;
    out.push_back(wraith);
    return out;
}

// Character name → animation names of its row, for the offsets files.
struct OffsetsRecipe {
    // The start of the offsets file name, not an atlas key: "hero-car" gives
    // "hero-carOffsets.txt".
    std::string name;
    std::vector<std::string> anims;
};

// Built once, on the first call, and then shared by reference. The named lists come before the
// table because its rows copy from them.
const std::vector<OffsetsRecipe>& offsetsTable() {
    static const std::vector<std::string> five = {"idle", "singUP", "singRIGHT", "singDOWN",
                                                  "singLEFT"};
    // The directions run up, left, right, down here but up, right, down, left in five. Lines are
    // written in list order, so swapping the lists would reorder the files.
    static const std::vector<std::string> heroNine = {
        "idle",       "singUP",       "singLEFT",      "singRIGHT",   "singDOWN",
        "singUPmiss", "singLEFTmiss", "singRIGHTmiss", "singDOWNmiss"};
    static const std::vector<std::string> pal = {"cheer",    "singLEFT", "singRIGHT", "singUP",
                                                 "singDOWN", "sad",      "danceLeft", "danceRight",
                                                 "hairBlow", "hairFall", "scared"};
    static const std::vector<std::string> dances = {"danceLeft", "danceRight"};
    static const std::vector<std::string> carDances = {"singUP", "danceLeft", "danceRight"};
    // Takes the base by value, so appending leaves the shared list as it was. The "hero" row
    // becomes 9 + 7 = 16 names.
    auto with = [](std::vector<std::string> base, std::vector<std::string> extra) {
        base.insert(base.end(), extra.begin(), extra.end());
        return base;
    };
    // Rows stand for characters, not sheets: "idol" and "idol-angry" have separate rows, though
    // atlasOfName maps both to the "idol" atlas. Names must be unique, since Pack::write throws
    // when a file is written twice.
    static const std::vector<OffsetsRecipe> table = {
        {"qorcrazy", five},
        {"quorvane", with(five, {"ohman", "orbs", "keepitup", "keepup", "pranked", "ugh", "witty",
                                 "tnt", "owouch", "bruh"})},
        {"hero", with(heroNine,
                      {"hey", "kill", "def", "firstDeath", "deathLoop", "deathConfirm", "scared"})},
        {"hero-car", heroNine},
        {"hero-winter", with(heroNine, {"hey"})},
        {"hero-pixel", with(heroNine, {"hit"})},
        {"hero-pixel-dead", {"singUP", "firstDeath", "deathLoop", "deathConfirm"}},
        {"rival", five},
        {"pal", pal},
        {"pal-car", carDances},
        {"pal-winter", pal},
        {"pal-pixel", carDances},
        {"pal2", dances},
        {"pal2.5", dances},
        {"pal3", dances},
        {"drevonna", with(dances, {"singUP", "cya", "singRIGHT", "singDOWN", "singLEFT"})},
        {"diva", five},
        {"diva-car", five},
        {"ghoul", five},
        {"ghoul-winter", five},
        {"duo-winter", with(five, {"singUP-alt", "singDOWN-alt", "singLEFT-alt", "singRIGHT-alt"})},
        {"ziggy", with(five, {"singRIGHTmiss", "singLEFTmiss", "singUPmiss", "singDOWNmiss"})},
        {"idol", five},
        {"idol-angry", five},
        {"wraith", five},
        {"imps", {"singUP", "singDOWN", "singLEFT", "singRIGHT", "danceLeft", "danceRight"}},
    };
    return table;
}

} // namespace

const std::vector<AtlasRecipe>& characterAtlases() {
    // The lambda runs once, on the first call, even when several threads ask together. Later
    // callers share the same list, so references to its entries stay valid until the program
    // exits.
    static const std::vector<AtlasRecipe> atlases = [] {
        auto list = makeAtlases();
        // Spread the hues so that neighbours in the list, and so in play, never look alike.
        // The figures fill a fraction of their frames: trimmed, a sheet takes far less memory.
        for (std::size_t i = 0; i < list.size(); ++i) {
            list[i].trim = true;
            // With 24 atlases each step turns the hue by 7 * 360 / 24 = 105 degrees: 0, 105, 210,
            // 315, then 60. All hues differ as long as the count is not a multiple of 7; with 28
            // atlases only four hues would remain.
            list[i].hue = static_cast<double>((i * 7) % list.size()) * 360.0 /
                          static_cast<double>(list.size());
        }
        return list;
    }();
    return atlases;
}

// Expects an atlas key, not a character name, and compares it exactly, including case. atlasOfName
// turns a name into a key. A key without an atlas gets a colour from its text alone.
Rgba characterColour(const std::string& atlasKey) {
    for (const auto& atlas : characterAtlases()) {
        if (atlas.key == atlasKey) {
            return atlasColour(atlas);
        }
    }
    return colourOf(atlasKey);
}

// Maps a character name to an atlas key by the first matching prefix, ignoring case. Variants fall
// back to their base sheet: "hero-car" gives "HERO" and "pal2.5" gives "PAL_assets".
std::string atlasOfName(const std::string& name) {
    static const std::vector<std::pair<std::string, std::string>> table = {
        {"hero-pixel", "heroPixel"},
        {"hero", "HERO"},
        {"quorvane", "Quorvane"},
        {"qorcrazy", "pranked_lol"},
        {"drevonna", "JesterPrank"},
        {"pal", "PAL_assets"},
        {"rival", "RIVAL_ASSETS"},
        {"diva", "Diva_Assets"},
        {"ghoul", "Ghoul_Assets"},
        {"duo", "diva_rival_winter_assets"},
        {"ziggy", "Ziggy_Zestrel_assetss"},
        {"idol", "idol"},
        {"wraith", "wraith"},
        {"imps", "imps_assets"}};
    std::string low;
    for (char ch : name) {
        // The cast to unsigned char is needed because tolower is undefined for negative values
        // other than EOF.
        low += static_cast<char>(std::tolower(static_cast<unsigned char>(ch)));
    }
    for (const auto& [prefix, key] : table) {
        if (low.rfind(prefix, 0) == 0) {
            return key;
        }
    }
    // An unknown name comes back with its original case, so an exact atlas key that matches no
    // prefix still works.
    return name;
}

void addCharacterJobs(TaskList& jobs, Pack& pack) {
    addAtlasJobs(jobs, pack, characterAtlases());
    // One job writes all offsets files, and an exception in it leaves the remaining rows
    // unwritten. It keeps a reference to the pack, which must live until the jobs have run.
    jobs.add([&pack] {
        for (const auto& row : offsetsTable()) {
            std::ostringstream text;
            for (std::size_t i = 0; i < row.anims.size(); ++i) {
                // Each animation gets a zero x and y offset. Newlines only separate lines, so the
                // file for "pal2" is "danceLeft 0 0", a newline and "danceRight 0 0", with nothing
                // after it.
                text << row.anims[i] << " 0 0" << (i + 1 < row.anims.size() ? "\n" : "");
            }
            pack.write(kDir + row.name + "Offsets.txt", text.str());
        }
    });
}

} // namespace content
