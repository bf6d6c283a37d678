/*
 * Builds the table of character rows in memory and looks rows up by name. Small helpers make
 * animation entries and set-up steps; named sets of animations are assembled from them, some
 * shared between rows, and buildRows() joins each set with an atlas key and a list of closing
 * steps. The order of steps in a row is the order in which Character runs them, so it is part of
 * the data. The table is built once, on first use, and the pointers and references given out stay
 * valid for the rest of the run.
 */
#include "game/actors/CharacterTable.hpp"

#include <algorithm>

namespace {

using Kind = CharacterStep::Kind;
using Anims = std::vector<CharacterAnim>;
using Steps = std::vector<CharacterStep>;

CharacterAnim byPrefix(std::string name, std::string prefix, bool looped = false) {
    CharacterAnim a;
    a.name = std::move(name);
    a.prefix = std::move(prefix);
    a.looped = looped;
    return a;
}

CharacterAnim byIndices(std::string name, std::string prefix, std::vector<int> indices,
                        double fps = 24, bool looped = false) {
    CharacterAnim a = byPrefix(std::move(name), std::move(prefix), looped);
    a.indices = std::move(indices);
    a.byIndices = true;
    a.fps = fps;
    return a;
}

// Takes a finished entry and returns it limited to one side, so it can wrap byPrefix or byIndices;
// Character::addAnimations skips entries whose side does not match isPlayer.
CharacterAnim onSide(CharacterAnim a, AnimSide side) {
    a.side = side;
    return a;
}

// first..last, both included.
std::vector<int> span(int first, int last) {
    std::vector<int> v;
    for (int i = first; i <= last; ++i) {
        v.push_back(i);
    }
    return v;
}

// `head` followed by first..last.
std::vector<int> span(int head, int first, int last) {
    // The head frame opens the pose and can come from elsewhere in the strip: span(30, 0, 14)
    // gives 30, then 0 up to 14, sixteen entries.
    std::vector<int> v{head};
    std::vector<int> rest = span(first, last);
    v.insert(v.end(), rest.begin(), rest.end());
    return v;
}

// count must not exceed the size of the set, as the end iterator is not checked.
Anims firstOf(const Anims& set, size_t count) {
    return Anims(set.begin(), set.begin() + static_cast<std::ptrdiff_t>(count));
}

CharacterStep play(std::string anim) {
    return {Kind::Play, std::move(anim)};
}
CharacterStep startOnController(std::string anim) {
    return {Kind::StartOnController, std::move(anim)};
}
CharacterStep size(double factor) {
    return {Kind::Size, {}, factor};
}
const CharacterStep hitbox{Kind::Hitbox, {}};
const CharacterStep flip{Kind::Flip, {}};
const CharacterStep smoothingOff{Kind::SmoothingOff, {}};
// factor doubles as an amount here: runSteps subtracts it from the width, where Size multiplies by
// it.
const CharacterStep shrinkWidth{Kind::ShrinkWidth, {}, 100};
const CharacterStep shrinkHeight{Kind::ShrinkHeight, {}, 100};

const Anims setQC = {
    byPrefix("idle", "quorvane evil idle dance"),
    byPrefix("singUP", "quorvane evil sing up"),
    byPrefix("singRIGHT", "quorvane evil sing right"),
    byPrefix("singDOWN", "quorvane evil sing down"),
    byPrefix("singLEFT", "quorvane evil sing left"),
};

const Anims setQV = {
    byPrefix("idle", "quorvane idle dance"),
    byPrefix("singUP", "quorvane sing up"),
    byPrefix("singRIGHT", "quorvane right sing"),
    byPrefix("singDOWN", "quorvane down sing"),
    byPrefix("singLEFT", "quorvane left sing"),
    byPrefix("ohman", "quorvane z oh man"),
    byPrefix("orbs", "quorvane z orbs"),
    byPrefix("keepitup", "quorvane z keep it up"),
    byPrefix("keepup", "quorvane z keep up"),
    byPrefix("pranked", "quorvane z pranked"),
    byPrefix("ugh", "quorvane z ugh"),
    byPrefix("witty", "quorvane z witty"),
    byPrefix("tnt", "quorvane tnt"),
    byPrefix("owouch", "ow OUCH"),
    byIndices("bruh", "ow OUCH", {42}),
};

// The order matters: firstOf() copies the leading nine entries (idle, four notes, four misses) for
// "hero-car" and a tenth, "hey", for "hero-winter", so new entries belong after those. The 0
// closing the note prefixes is the first digit of the frame number and keeps "HERO NOTE UP0" from
// matching the "HERO NOTE UP MISS" frames.
const Anims setB = {
    byPrefix("idle", "HERO idle dance"),
    byPrefix("singUP", "HERO NOTE UP0"),
    byPrefix("singLEFT", "HERO NOTE LEFT0"),
    byPrefix("singRIGHT", "HERO NOTE RIGHT0"),
    byPrefix("singDOWN", "HERO NOTE DOWN0"),
    byPrefix("singUPmiss", "HERO NOTE UP MISS"),
    byPrefix("singLEFTmiss", "HERO NOTE LEFT MISS"),
    byPrefix("singRIGHTmiss", "HERO NOTE RIGHT MISS"),
    byPrefix("singDOWNmiss", "HERO NOTE DOWN MISS"),
    byPrefix("hey", "HERO HEY"),
    byPrefix("kill", "hero pre attack"),
    byPrefix("def", "HERO DOWN SHIELD"),
    byPrefix("firstDeath", "HERO dies"),
    byPrefix("deathLoop", "HERO Dead Loop", true),
    byPrefix("deathConfirm", "HERO Dead confirm"),
    byPrefix("scared", "HERO idle shaking", true),
};

const Anims setBP = {
    byPrefix("idle", "HERO Idle_gif"),
    byPrefix("singUP", "HERO Up_gif"),
    byPrefix("singRIGHT", "HERO Right_gif"),
    byPrefix("singLEFT", "HERO Left_gif"),
    byPrefix("singDOWN", "HERO Down_gif"),
    byPrefix("singUPmiss", "HERO Up Oops_gif"),
    byPrefix("singRIGHTmiss", "HERO Right Oops_gif"),
    byPrefix("singLEFTmiss", "HERO Left Oops_gif"),
    byPrefix("singDOWNmiss", "HERO Down Oops_gif"),
    byPrefix("hit", "HERO Hit_gif"),
};

const Anims setBD = {
    byPrefix("singUP", "HERO Dies pixel"),
    byPrefix("firstDeath", "HERO Dies pixel"),
    byPrefix("deathLoop", "Retry Loop"),
    byPrefix("deathConfirm", "RETRY CONFIRM"),
};

const Anims setD = {
    byPrefix("idle", "Rival idle dance"),           byPrefix("singUP", "Rival Sing Note UP"),
    byPrefix("singRIGHT", "Rival Sing Note RIGHT"), byPrefix("singDOWN", "Rival Sing Note DOWN"),
    byPrefix("singLEFT", "Rival Sing Note LEFT"),
};

// The two sways share one strip: "danceLeft" runs 30, then 0 to 14, and "danceRight" 15 to 29, so
// each frame is used once. The names starting with "hair" are a contract with danceStep, which
// holds off the sway while one of them is current.
const Anims setG = {
    byPrefix("cheer", "PAL Cheer"),
    byPrefix("singLEFT", "PAL left note"),
    byPrefix("singRIGHT", "PAL Right Note"),
    byPrefix("singUP", "PAL Up Note"),
    byPrefix("singDOWN", "PAL Down Note"),
    byIndices("sad", "pal sad", span(0, 12)),
    byIndices("danceLeft", "PAL Dancing Beat", span(30, 0, 14)),
    byIndices("danceRight", "PAL Dancing Beat", span(15, 29)),
    byIndices("hairBlow", "PAL Dancing Beat Hair blowing", span(0, 3), 24, true),
    byIndices("hairFall", "PAL Dancing Beat Hair Landing", span(0, 11)),
    byPrefix("scared", "PAL FEAR", true),
};

const Anims setGC = {
    byIndices("singUP", "PAL Dancing Beat Hair blowing CAR", {0}),
    byIndices("danceLeft", "PAL Dancing Beat Hair blowing CAR", span(30, 0, 14)),
    byIndices("danceRight", "PAL Dancing Beat Hair blowing CAR", span(15, 29)),
};

// Frames 0 to 31 are shared out evenly: 31 and 0 to 14 make sixteen entries, 15 to 30 another
// sixteen.
const Anims setGP = {
    byIndices("singUP", "palidle", {2}),
    byIndices("danceLeft", "palidle", span(31, 0, 14)),
    byIndices("danceRight", "palidle", span(15, 30)),
};

// A function, since three rows use the same frame split under different prefixes. The sides are
// uneven: 28 and 0 to 14 make sixteen frames, 15 to 27 make thirteen.
Anims setGQ(const std::string& prefix) {
    return {
        byIndices("danceLeft", prefix, span(28, 0, 14)),
        byIndices("danceRight", prefix, span(15, 27)),
    };
}

// Ten frames a side at 36 frames per second take about 0.28 seconds, against 0.42 at the 24 that
// byIndices uses by default.
const Anims setJ = {
    byIndices("danceLeft", "idle dance", span(0, 9), 36),
    byIndices("danceRight", "idle dance", span(10, 19), 36),
    byPrefix("singUP", "Up"),
    byPrefix("cya", "Byebye"),
    byPrefix("singRIGHT", "Right"),
    byPrefix("singDOWN", "Down"),
    byPrefix("singLEFT", "Left"),
};

const Anims setM = {
    byPrefix("idle", "Diva Idle"),           byPrefix("singUP", "Diva Up Pose"),
    byPrefix("singDOWN", "DIVA DOWN POSE"),  byPrefix("singLEFT", "Diva Left Pose"),
    byPrefix("singRIGHT", "Diva Pose Left"),
};

const Anims setMO = {
    byPrefix("idle", "ghoul idle"),
    byPrefix("singUP", "ghoul up note"),
    byPrefix("singDOWN", "ghoul down"),
    byPrefix("singLEFT", "Ghoul left note"),
    byPrefix("singRIGHT", "Ghoul Right note"),
};

// playAnim drops "-alt" when a character lacks the name, so these entries are what makes the
// second singer's notes show. There is no "idle-alt", so dance() with alt set still plays "idle".
const Anims setPC = {
    byPrefix("idle", "Duo Winter Idle"),
    byPrefix("singUP", "Duo Up Note Rival"),
    byPrefix("singDOWN", "Duo Down Note Rival"),
    byPrefix("singLEFT", "Duo Left Note Rival"),
    byPrefix("singRIGHT", "Duo Right Note Rival"),
    byPrefix("singUP-alt", "Duo Up Note Diva"),
    byPrefix("singDOWN-alt", "Duo Down Note Diva"),
    byPrefix("singLEFT-alt", "Duo Left Note Diva"),
    byPrefix("singRIGHT-alt", "Duo Right Note Diva"),
};

// Built as the player, the left and right poses come from the other side of the sheet, so that
// after the player swap they show the same frames as the opponent's.
const Anims setP = {
    byPrefix("idle", "Ziggy Idle Dance"),
    byPrefix("singUP", "ziggy Up note0"),
    byPrefix("singDOWN", "Ziggy Down Note0"),
    onSide(byPrefix("singLEFT", "Ziggy NOTE LEFT0"), AnimSide::PlayerOnly),
    onSide(byPrefix("singRIGHT", "Ziggy Note Right0"), AnimSide::PlayerOnly),
    onSide(byPrefix("singRIGHTmiss", "Ziggy Note Right Miss"), AnimSide::PlayerOnly),
    onSide(byPrefix("singLEFTmiss", "Ziggy NOTE LEFT miss"), AnimSide::PlayerOnly),
    onSide(byPrefix("singLEFT", "Ziggy Note Right0"), AnimSide::OpponentOnly),
    onSide(byPrefix("singRIGHT", "Ziggy NOTE LEFT0"), AnimSide::OpponentOnly),
    onSide(byPrefix("singRIGHTmiss", "Ziggy NOTE LEFT miss"), AnimSide::OpponentOnly),
    onSide(byPrefix("singLEFTmiss", "Ziggy Note Right Miss"), AnimSide::OpponentOnly),
    byPrefix("singUPmiss", "ziggy Up note miss", true),
    byPrefix("singDOWNmiss", "Ziggy Down Note MISS", true),
};

const Anims setS = {
    byPrefix("idle", "Idol Idle"),          byPrefix("singUP", "IDOL UP NOTE"),
    byPrefix("singLEFT", "IDOL LEFT NOTE"), byPrefix("singRIGHT", "IDOL RIGHT NOTE"),
    byPrefix("singDOWN", "IDOL DOWN NOTE"),
};

const Anims setSA = {
    byPrefix("idle", "Angry Idol Idle"),          byPrefix("singUP", "Angry Idol UP NOTE"),
    byPrefix("singLEFT", "Angry Idol LEFT NOTE"), byPrefix("singRIGHT", "Angry Idol RIGHT NOTE"),
    byPrefix("singDOWN", "Angry Idol DOWN NOTE"),
};

const Anims setSP = {
    byPrefix("idle", "idle wraith_"),     byPrefix("singUP", "up_"),
    byPrefix("singRIGHT", "right_"),      byPrefix("singLEFT", "left_"),
    byPrefix("singDOWN", "wraith down_"),
};

// The sways pick separate frames at 12 per second: three frames last 0.25 seconds and four about
// 0.33.
const Anims setSK = {
    byPrefix("singUP", "imps UP NOTE"),
    byPrefix("singDOWN", "imps DOWN note"),
    byPrefix("singLEFT", "note sing left"),
    byPrefix("singRIGHT", "imps sing right"),
    byIndices("danceLeft", "imps dance idle", {0, 2, 6}, 12),
    byIndices("danceRight", "imps dance idle", {8, 10, 12, 14}, 12),
};

// An aggregate filled by position in buildRows(), so reordering the fields changes the meaning of
// each row. atlasKind comes last so that its default can be left out.
struct RowSpec {
    std::string name;
    std::optional<std::string> noteSkin;
    std::string atlasKey;
    Anims animations;
    Steps closing;
    AtlasKind atlasKind = AtlasKind::Sparrow;
};

// Fields that RowSpec lacks, such as dance, holdSteps, beforeOffsets and uninterruptedPoses, keep
// CharacterRow's defaults until twoSided() or buildRows() sets them.
CharacterRow row(RowSpec spec) {
    CharacterRow r;
    r.name = std::move(spec.name);
    // A {} in a row arrives here as an empty optional, so runRow() leaves Character's own "normal"
    // note skin.
    r.noteSkin = std::move(spec.noteSkin);
    r.atlasKey = std::move(spec.atlasKey);
    r.atlasKind = spec.atlasKind;
    r.animations = std::move(spec.animations);
    r.closing = std::move(spec.closing);
    return r;
}

// A dancer of two sides: starts on "danceRight".
CharacterRow twoSided(RowSpec spec, DanceStyle style) {
    CharacterRow r = row(std::move(spec));
    r.dance = style;
    return r;
}

std::vector<CharacterRow> buildRows() {
    const auto pal = [](RowSpec spec) {
        return twoSided(std::move(spec), DanceStyle::TwoSidedUnlessHair);
    };
    std::vector<CharacterRow> rows;
    // No closing steps: the first pose is left to the dance() call in Character's constructor.
    rows.push_back(row({"qorcrazy", "quorvnotes", "pranked_lol", setQC, {}}));
    {
        CharacterRow q = row({"quorvane", "quorvnotes", "Quorvane", setQV, {play("idle")}});
        // dance() lets these play to their end unless forced. "tnt" and "bruh" are not listed, so
        // the next dance() replaces them with the idle.
        q.uninterruptedPoses = {"ohman",  "orbs",     "pranked", "witty",
                                "keepup", "keepitup", "ugh",     "owouch"};
        rows.push_back(std::move(q));
    }
    rows.push_back(row({"hero", "heronotes", "HERO", setB, {play("idle"), flip}}));
    rows.push_back(row({"hero-car", {}, "heroCar", firstOf(setB, 9), {play("idle"), flip}}));
    rows.push_back(row({"hero-winter", {}, "heroWinter", firstOf(setB, 10), {play("idle"), flip}}));
    // Size multiplies the current width, so the shrinks come after it: a width of 40 asks for 240,
    // while shrinking first would ask for (40 - 100) * 6 = -360.
    rows.push_back(
        row({"hero-pixel",
             "jester-pixels",
             "heroPixel",
             setBP,
             {size(6), hitbox, play("idle"), shrinkWidth, shrinkHeight, flip, smoothingOff}}));
    {
        CharacterRow dead = row({"hero-pixel-dead",
                                 {},
                                 "heroPixelsDEAD",
                                 setBD,
                                 {play("firstDeath"), size(4), hitbox, smoothingOff, flip}});
        // This runs before the offsets file is read, so it starts the pose on the controller
        // directly. The closing play("firstDeath") then goes through playAnim, which looks up the
        // offset.
        dead.beforeOffsets = {startOnController("firstDeath")};
        rows.push_back(std::move(dead));
    }
    {
        CharacterRow rival = row({"rival", "quorvnotes", "RIVAL_ASSETS", setD, {play("idle")}});
        rival.holdSteps = 6.1;
        rows.push_back(std::move(rival));
    }
    {
        CharacterRow g = pal({"pal", "heronotes", "PAL_assets", setG, {play("danceRight")}});
        // Lets playAnim set danced from sung notes and lets update() follow a finished "hairFall"
        // with "danceRight". Both rely on the pose names in setG.
        g.singSteersDance = true;
        rows.push_back(std::move(g));
    }
    rows.push_back(pal({"pal-car", {}, "palCar", setGC, {play("danceRight")}}));
    rows.push_back(pal({"pal-winter", {}, "palWinter", setG, {play("danceRight")}}));
    rows.push_back(pal(
        {"pal-pixel", {}, "palPixel", setGP, {play("danceRight"), size(6), hitbox, smoothingOff}}));
    rows.push_back(pal({"pal2", {}, "pal_quorvane", setGQ("PAL Dance"), {play("danceRight")}}));
    rows.push_back(
        pal({"pal2.5", {}, "pal_quorvane", setGQ("PAL Dance Arms Crossed"), {play("danceRight")}}));
    rows.push_back(
        pal({"pal3", {}, "pal_quorvane", setGQ("PAL Dance Last Song"), {play("danceRight")}}));
    rows.push_back(twoSided({"drevonna",
                             "jester-pixels",
                             "JesterPrank",
                             setJ,
                             {play("danceRight"), size(6), smoothingOff}},
                            DanceStyle::TwoSided));
    rows.push_back(row({"diva", {}, "Diva_Assets", setM, {play("idle")}}));
    rows.push_back(row({"diva-car", {}, "divaCar", setM, {play("idle")}}));
    rows.push_back(row({"ghoul", {}, "Ghoul_Assets", setMO, {play("idle")}}));
    rows.push_back(row({"ghoul-winter", {}, "ghoulWinter", setMO, {play("idle")}}));
    rows.push_back(row({"duo-winter", {}, "diva_rival_winter_assets", setPC, {play("idle")}}));
    rows.push_back(row({"ziggy", {}, "Ziggy_Zestrel_assetss", setP, {play("idle"), flip}}));
    rows.push_back(row({"idol", {}, "idol", setS, {play("idle"), size(6), hitbox, smoothingOff}}));
    rows.push_back(
        row({"idol-angry", {}, "idol", setSA, {play("idle"), size(6), hitbox, smoothingOff}}));
    // Packer makes the atlas loader look for a .txt description instead of .xml; the other rows
    // rely on the Sparrow default.
    rows.push_back(row({"wraith",
                        {},
                        "wraith",
                        setSP,
                        {size(6), hitbox, play("idle"), smoothingOff},
                        AtlasKind::Packer}));
    rows.push_back(
        twoSided({"imps", {}, "imps_assets", setSK, {play("danceRight")}}, DanceStyle::TwoSided));
    return rows;
}

} // namespace

const std::vector<CharacterRow>& CharacterTable::rows() {
    // Built on the first call, not at load time, because buildRows() copies the sets above and
    // they have to be initialised by then.
    static const std::vector<CharacterRow> table = buildRows();
    return table;
}

const CharacterRow* CharacterTable::find(std::string_view name) {
    const std::vector<CharacterRow>& table = rows();
    auto it = std::find_if(table.begin(), table.end(),
                           [&](const CharacterRow& r) { return r.name == name; });
    // Points into the static table, which is not changed after it is built, so Character can keep
    // the pointer. Names match exactly, case included, and the first of any duplicates would win.
    return it == table.end() ? nullptr : &*it;
}

// Static because Character stores its address. It is default-built, so an unknown character gets
// no animations or steps from it.
const CharacterRow& CharacterTable::fallback() {
    static const CharacterRow none;
    return none;
}
