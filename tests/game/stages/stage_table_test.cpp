// Every stage name, built from the demo pack with distractions on and off.
#include "stage_fixture.hpp"

#include "engine/audio/sound.hpp"
#include "engine/util/math.hpp"
#include "engine/util/props.hpp"
#include "game/actors/StageTable.hpp"
#include "game/shell/SongData.hpp"

#include <algorithm>
#include <array>
#include <optional>
#include <string>
#include <vector>

namespace {

using Names = std::vector<std::string>;

// One row is a stage name, one distractions setting and everything the built stage must then hold.
// Rows are brace-initialised in field order, so a new field belongs at the end or every row
// shifts. A list left out of a row is empty and is still compared, so leaving it out asserts that
// the stage has nothing there.
struct StageCase {
    std::optional<std::string> name;
    bool distractions;
    std::string curStage;
    double camZoom;
    bool hauntLevel;
    // Compared in order, as keys: the sequence in which the stage lists its objects counts, and a
    // group appears here under its group key.
    Names toAdd{};
    // Holds every key in swagBacks, including sprites that sit in a front layer and so are missing
    // from toAdd, such as "cruiser" and "fastCar".
    Names backs{}; // sorted
    Names groups{};
    Names animated{};
    // Indexed like layInFront: for the cruiser, "cruiser" is expected in layer 0 and "fastCar" in
    // layer 2, with layer 1 empty.
    std::array<Names, 3> front{};
};

// The quotes keep an empty name, shown as "", apart from no name at all in a failure trace.
std::string describe(const StageCase& c) {
    return (c.name ? "\"" + *c.name + "\"" : std::string("no name")) +
           (c.distractions ? " with distractions" : " without distractions");
}

// The toAdd order of the fallback stage. The sorted backs list beside it in the rows puts
// "stageCurtains" before "stageFront", so the two can't share one constant.
const Names kDefault = {"bg", "stageFront", "stageCurtains"};

// The first rows pin the fallback: no name, an empty name, "imps" and "Cruiser" all end up as
// "stage". "Cruiser" against "cruiser" also shows that names match by exact case. Stages that
// change with distractions have a row for each setting, and the difference between the two rows is
// what the setting adds.
const std::vector<StageCase>& stageCases() {
    // Built on the first call, which comes from a test body, so kDefault is already constructed
    // when the rows copy it.
    static const std::vector<StageCase> cases = {
        {"stage", true, "stage", 0.9, false, kDefault, {"bg", "stageCurtains", "stageFront"}},
        {std::nullopt, true, "stage", 0.9, false, kDefault, {"bg", "stageCurtains", "stageFront"}},
        {"", true, "stage", 0.9, false, kDefault, {"bg", "stageCurtains", "stageFront"}},
        {"imps", false, "stage", 0.9, false, kDefault, {"bg", "stageCurtains", "stageFront"}},
        {"Cruiser", true, "stage", 0.9, false, kDefault, {"bg", "stageCurtains", "stageFront"}},
        {"haunt", true, "haunt", 1.05, true, {"hauntBG"}, {"hauntBG"}},
        {"haunt", false, "haunt", 1.05, true, {"hauntBG"}, {"hauntBG"}},
        {"jesterbg", true, "jesterbg", 0.8, false, {"bg"}, {"bg"}},
        {"cruiser",
         true,
         "cruiser",
         0.9,
         false,
         {"skyBG", "bgCruiser", "grpCruiserDancers"},
         {"bgCruiser", "cruiser", "fastCar", "skyBG"},
         {"grpCruiserDancers"},
         {},
         {Names{"cruiser"}, Names{}, Names{"fastCar"}}},
        {"cruiser",
         false,
         "cruiser",
         0.9,
         false,
         {"skyBG", "bgCruiser"},
         {"bgCruiser", "cruiser", "skyBG"},
         {},
         {},
         {Names{"cruiser"}, Names{}, Names{}}},
        {"market",
         true,
         "market",
         0.8,
         false,
         {"bg", "upperBoppers", "bgEscalator", "tree", "bottomBoppers", "fgSnow", "elf"},
         {"bg", "bgEscalator", "bottomBoppers", "elf", "fgSnow", "tree", "upperBoppers"},
         {},
         {"upperBoppers", "bottomBoppers", "elf"}},
        {"market",
         false,
         "market",
         0.8,
         false,
         {"bg", "bgEscalator", "tree", "fgSnow"},
         {"bg", "bgEscalator", "fgSnow", "tree"}},
        {"marketEvil",
         true,
         "marketEvil",
         1.05,
         false,
         {"bg", "evilTree", "evilSnow"},
         {"bg", "evilSnow", "evilTree"}},
        {"metro",
         true,
         "metro",
         1.05,
         false,
         {"bg", "city", "metroCityLights", "streetBehind", "metroTrain", "street"},
         {"bg", "city", "metroTrain", "street", "streetBehind"},
         {"metroCityLights"}},
        {"metro",
         false,
         "metro",
         1.05,
         false,
         {"bg", "city", "streetBehind", "street"},
         {"bg", "city", "street", "streetBehind"}},
        {"academy",
         true,
         "academy",
         1.05,
         false,
         {"bgSky", "bgAcademy", "bgStreet", "fgTrees", "bgTrees", "treeLeaves", "bgGirls"},
         {"bgAcademy", "bgGirls", "bgSky", "bgStreet", "bgTrees", "fgTrees", "treeLeaves"}},
        {"academy",
         false,
         "academy",
         1.05,
         false,
         {"bgSky", "bgAcademy", "bgStreet", "fgTrees", "bgTrees", "treeLeaves"},
         {"bgAcademy", "bgSky", "bgStreet", "bgTrees", "fgTrees", "treeLeaves"}},
        {"academyEvil", true, "academyEvil", 1.05, false, {"bg"}, {"bg"}},
        {"sidehell", true, "sidehell", 0.5, false, {"bg1"}, {"bg1"}},
        {"sidewalk", false, "sidewalk", 0.5, false, {"bg"}, {"bg"}},
    };
    return cases;
}

// The key a listed object is registered under.
std::string keyOf(const Stage& stage, const engine::Basic* object) {
    // Objects are matched by address, not by content, so two sprites with the same picture still
    // get their own keys.
    for (const auto& [key, sprite] : stage.swagBacks) {
        if (sprite.get() == object) {
            return key;
        }
    }
    for (const auto& [key, group] : stage.swagGroup) {
        if (group.get() == object) {
            return key;
        }
    }
    // A listed object that is in neither map shows up as this text in the compared list, so the
    // failure names the problem and the remaining checks still run.
    return "<unregistered>";
}

// A template because the stage's lists need not share an element type; an element only needs a
// get() whose pointer converts to engine::Basic*. Order and repeats are kept, so an object listed
// twice fails the comparison.
template <typename List> Names keysOf(const Stage& stage, const List& list) {
    Names keys;
    for (const auto& object : list) {
        keys.push_back(keyOf(stage, object.get()));
    }
    return keys;
}

// Adds nothing to the fixture; it gives these tests a suite name of their own.
class StageTable : public StagePackTest {};

TEST_F(StageTable, EveryNameBuildsItsListsValuesAndGroups) {
    for (const StageCase& c : stageCases()) {
        SCOPED_TRACE(describe(c));
        // Must come before the constructor: the lists are checked straight after it, with no step
        // in between that could pick up a later change. The second argument is the smoothing
        // setting, which this test does not look at.
        setSettings(c.distractions, true);
        Stage stage(c.name);
        EXPECT_EQ(stage.curStage, c.curStage);
        EXPECT_DOUBLE_EQ(stage.camZoom, c.camZoom);
        EXPECT_EQ(stage.hauntLevel, c.hauntLevel);
        EXPECT_EQ(keysOf(stage, stage.toAdd), c.toAdd);
        // Keys are gathered in the map's own order and compared unsorted, which is why the
        // expected lists have to be written sorted. The null check only reports, so one empty
        // entry does not hide the rest.
        Names backs;
        for (const auto& [key, sprite] : stage.swagBacks) {
            backs.push_back(key);
            EXPECT_NE(sprite, nullptr) << key;
        }
        EXPECT_EQ(backs, c.backs);
        Names groups;
        for (const auto& [key, group] : stage.swagGroup) {
            groups.push_back(key);
        }
        EXPECT_EQ(groups, c.groups);
        EXPECT_EQ(keysOf(stage, stage.animatedBacks), c.animated);
        // The bound comes from the stage while c.front has exactly three slots, so layInFront must
        // not grow past three without widening the rows. PlainFieldsReadAndWriteByName pins that
        // size.
        for (size_t i = 0; i < stage.layInFront.size(); ++i) {
            EXPECT_EQ(keysOf(stage, stage.layInFront[i]), c.front[i]) << "front layer " << i;
        }
        // No built-in stage uses the step-timed layers.
        EXPECT_FALSE(stage.hideLastBG);
        // These defaults are checked for every row, so a built-in stage that starts using the
        // timed layers needs new columns here.
        EXPECT_DOUBLE_EQ(stage.tweenDuration, 2);
        EXPECT_TRUE(stage.slowBacks.empty());
    }
}

// Ties the rows to the game's table: an entry added there without a row in stageCases fails by
// name.
TEST_F(StageTable, EveryKnownNameIsInTheCases) {
    for (const StageTableEntry& entry : stageTable()) {
        // Comparing an optional with a plain value is false when the optional is empty, so the row
        // without a name covers no entry.
        bool covered = std::any_of(stageCases().begin(), stageCases().end(),
                                   [&](const StageCase& c) { return c.name == entry.name; });
        EXPECT_TRUE(covered) << entry.name;
    }
    // The rows expect eleven different curStage values against ten entries, so at least one of
    // them has no entry of its own. Adding or removing an entry means changing this number too.
    EXPECT_EQ(stageTable().size(), 10u);
}

// Where a layer's antialiasing comes from. Unset stays off and On stays on whatever the settings
// say; Save follows the saved smoothing setting.
enum class Smooth { Unset, Save, On };
// How a layer was resized, which decides what its hitbox should be. Width goes through a
// whole-pixel width and takes the hitbox along; Scale changes only the drawn size. None means this
// table makes no claim about the size.
enum class SizeKind { None, Width, Scale };

// One registered sprite and the properties it has right after its stage is built. As in StageCase,
// rows are filled by position.
struct LayerCase {
    std::string stage;
    std::string key;
    double x, y;
    engine::Point scroll;
    bool active;
    Smooth smoothing;
    Names animations{};
    std::string playing{}; // "" when the atlas's first frame shows without an animation
    SizeKind size = SizeKind::None;
    // Multiplies the frame width for Width, is the scale itself for Scale, and is not read for
    // None.
    double factor = 1;
};

// Holds single sprites only; the dancers and the city lights are groups and have their own tests.
// The jester background is left out because its place depends on the screen size. The academy
// layers other than bgGirls have no size here because their widths derive from the sky's, which
// AcademySizesFollowTheSkyWidthBeforeItsOwnResize checks.
const std::vector<LayerCase>& layerCases() {
    using S = Smooth;
    using Z = SizeKind;
    static const std::vector<LayerCase> cases = {
        {"stage", "bg", -600, -200, {0.9, 0.9}, false, S::Save, {}, ""},
        {"stage", "stageFront", -650, 600, {0.9, 0.9}, false, S::Save, {}, "", Z::Width, 1.1},
        {"stage", "stageCurtains", -500, -300, {1.3, 1.3}, false, S::Save, {}, "", Z::Width, 0.9},
        {"haunt", "hauntBG", -200, -100, {1, 1}, true, S::Save, {"idle", "lightning"}, "idle"},
        {"cruiser", "skyBG", -120, -50, {0.1, 0.1}, true, S::Save, {}, ""},
        {"cruiser", "bgCruiser", -200, 480, {0.4, 0.4}, true, S::Save, {"drive"}, "drive"},
        {"cruiser", "fastCar", -300, 160, {1, 1}, true, S::Save, {}, ""},
        {"cruiser", "cruiser", -120, 550, {1, 1}, true, S::Save, {"drive"}, "drive"},
        {"market", "bg", -1000, -500, {0.2, 0.2}, false, S::Save, {}, "", Z::Width, 0.8},
        {"market",
         "upperBoppers",
         -240,
         -90,
         {0.33, 0.33},
         true,
         S::Save,
         {"idle"},
         "",
         Z::Width,
         0.85},
        {"market", "bgEscalator", -1100, -600, {0.3, 0.3}, false, S::Save, {}, "", Z::Width, 0.9},
        {"market", "tree", 370, -250, {0.4, 0.4}, true, S::Save, {}, ""},
        {"market",
         "bottomBoppers",
         -300,
         140,
         {0.9, 0.9},
         true,
         S::Save,
         {"idle"},
         "",
         Z::Width,
         1},
        {"market", "fgSnow", -600, 700, {1, 1}, false, S::Save, {}, ""},
        {"market", "elf", -840, 150, {1, 1}, true, S::Save, {"idle"}, ""},
        {"marketEvil", "bg", -400, -500, {0.2, 0.2}, false, S::Save, {}, "", Z::Width, 0.8},
        {"marketEvil", "evilTree", 300, -300, {0.2, 0.2}, true, S::Save, {}, ""},
        {"marketEvil", "evilSnow", -200, 700, {1, 1}, true, S::Save, {}, ""},
        {"metro", "bg", -100, 0, {0.1, 0.1}, true, S::Unset, {}, ""},
        {"metro", "city", -10, 0, {0.3, 0.3}, true, S::Unset, {}, "", Z::Width, 0.85},
        {"metro", "streetBehind", -40, 50, {1, 1}, true, S::Unset, {}, ""},
        {"metro", "metroTrain", 2000, 360, {1, 1}, true, S::Unset, {}, ""},
        {"metro", "street", -40, 50, {1, 1}, true, S::Unset, {}, ""},
        {"academy", "bgSky", 0, 0, {0.1, 0.1}, true, S::Unset, {}, ""},
        {"academy", "bgAcademy", -200, 0, {0.6, 0.9}, true, S::Unset, {}, ""},
        {"academy", "bgStreet", -200, 0, {0.95, 0.95}, true, S::Unset, {}, ""},
        {"academy", "fgTrees", -30, 130, {0.9, 0.9}, true, S::Unset, {}, ""},
        {"academy", "bgTrees", -580, -800, {0.85, 0.85}, true, S::Unset, {"treeLoop"}, "treeLoop"},
        {"academy", "treeLeaves", -200, -40, {0.85, 0.85}, true, S::Unset, {"leaves"}, "leaves"},
        {"academy",
         "bgGirls",
         -100,
         190,
         {0.9, 0.9},
         true,
         S::Unset,
         {"danceLeft", "danceRight"},
         "danceLeft"},
        {"academyEvil", "bg", 400, 200, {0.8, 0.9}, true, S::Unset, {"idle"}, "idle", Z::Scale, 6},
        {"sidehell", "bg1", -640, -300, {1, 1}, false, S::On, {}, "", Z::Scale, 1.1},
        {"sidewalk", "bg", -640, -300, {1, 1}, false, S::On, {}, "", Z::Scale, 1.1},
    };
    return cases;
}

TEST_F(StageTable, EveryLayerHasItsGraphicPlaceScrollSizeAndSmoothing) {
    // Both settings are needed to tell the three kinds apart: "stage / bg" must go from rough to
    // smooth, while the metro layers stay rough and "sidewalk / bg" stays smooth. Distractions
    // stay on because layers such as fastCar and bgGirls exist only then.
    for (bool savedSmoothing : {false, true}) {
        setSettings(true, savedSmoothing);
        for (const LayerCase& c : layerCases()) {
            SCOPED_TRACE(c.stage + " / " + c.key + (savedSmoothing ? ", smoothing saved on" : ""));
            Stage stage(c.stage);
            // Checked with ASSERT because the lookup below needs the key. A failure here ends the
            // whole test, so later rows go unchecked.
            ASSERT_EQ(stage.swagBacks.count(c.key), 1u);
            const engine::Sprite& layer = *stage.swagBacks.at(c.key);
            // A sprite without a picture would have no frame width, and the size checks below
            // divide by it.
            EXPECT_GT(layer.numFrames(), 0) << "no graphic";
            EXPECT_DOUBLE_EQ(layer.x, c.x);
            EXPECT_DOUBLE_EQ(layer.y, c.y);
            EXPECT_DOUBLE_EQ(layer.scrollFactor.x, c.scroll.x);
            EXPECT_DOUBLE_EQ(layer.scrollFactor.y, c.scroll.y);
            EXPECT_EQ(layer.active, c.active);
            bool smooth =
                c.smoothing == Smooth::On || (c.smoothing == Smooth::Save && savedSmoothing);
            EXPECT_EQ(layer.antialiasing, smooth);
            for (const std::string& name : c.animations) {
                EXPECT_TRUE(layer.animation().exists(name)) << name;
            }
            // Compared for every row, so an empty name asserts that nothing is playing even where
            // an animation exists, as with the market's elf and its "idle".
            EXPECT_EQ(layer.animation().name(), c.playing);
            switch (c.size) {
            case SizeKind::None:
                break;
            case SizeKind::Width: {
                // The truncated width, ratio kept, hitbox following.
                double wanted = engine::math::toInt(layer.frameWidth * c.factor);
                // The scale comes from the truncated width, not from the factor. A 1001-pixel
                // frame at 0.9 gives 900.9, cut to 900, so the scale is 900 / 1001, about 0.8991.
                EXPECT_DOUBLE_EQ(layer.scale.x, wanted / layer.frameWidth);
                EXPECT_DOUBLE_EQ(layer.scale.y, layer.scale.x);
                EXPECT_DOUBLE_EQ(layer.width, wanted);
                break;
            }
            case SizeKind::Scale:
                // Set directly: the hitbox keeps the frame size.
                EXPECT_DOUBLE_EQ(layer.scale.x, c.factor);
                EXPECT_DOUBLE_EQ(layer.scale.y, c.factor);
                EXPECT_DOUBLE_EQ(layer.width, layer.frameWidth);
                break;
            }
        }
    }
}

TEST_F(StageTable, JesterBackgroundIsCentredEnlargedThenMoved) {
    Stage stage("jesterbg");
    const engine::Sprite& bg = *stage.swagBacks.at("bg");
    // Stops before the division by the frame width further down.
    ASSERT_GT(bg.frameWidth, 0);
    // Centring uses the unscaled frame, so it has to happen before the enlargement. With a
    // 1280-pixel screen and a 400-pixel frame, x is (1280 - 400) / 2 - 265 = 175.
    EXPECT_DOUBLE_EQ(bg.x, (engine::G::width() - bg.frameWidth) / 2 - 265);
    EXPECT_DOUBLE_EQ(bg.y, (engine::G::height() - bg.frameHeight) / 2 - 90);
    EXPECT_DOUBLE_EQ(bg.scale.x, engine::math::toInt(bg.frameWidth * 7) / bg.frameWidth);
    // No hitbox refresh after the enlargement.
    EXPECT_DOUBLE_EQ(bg.width, bg.frameWidth);
    EXPECT_FALSE(bg.antialiasing);
    EXPECT_EQ(bg.animation().name(), "idle");
}

// The sky's enlarged width is the measure for the other scenery, so all of it changes together
// when the sky picture does.
TEST_F(StageTable, AcademySizesFollowTheSkyWidthBeforeItsOwnResize) {
    Stage stage("academy");
    auto& backs = stage.swagBacks;
    // frameWidth stays the picture's own width after a resize, so the shared width can be worked
    // out again from the finished stage. A 301-pixel sky gives 1806; the back trees then get 1806
    // * 1.4 = 2528.4, cut to 2528, and the front trees 1444.8, cut to 1444.
    int w = engine::math::toInt(backs.at("bgSky")->frameWidth * 6);
    auto widthOf = [&](const char* key) { return backs.at(key)->width; };
    EXPECT_DOUBLE_EQ(widthOf("bgSky"), w);
    EXPECT_DOUBLE_EQ(widthOf("bgAcademy"), w);
    EXPECT_DOUBLE_EQ(widthOf("bgStreet"), w);
    EXPECT_DOUBLE_EQ(widthOf("treeLeaves"), w);
    EXPECT_DOUBLE_EQ(widthOf("bgTrees"), engine::math::toInt(w * 1.4));
    EXPECT_DOUBLE_EQ(widthOf("fgTrees"), engine::math::toInt(w * 0.8));
    const engine::Sprite& girls = *backs.at("bgGirls");
    // The girls scale from their own frame, not from the sky. Smoothing stays off for them, as
    // their row in layerCases also expects.
    EXPECT_DOUBLE_EQ(girls.width, engine::math::toInt(girls.frameWidth * PlayState::daPixelZoom));
    EXPECT_FALSE(girls.antialiasing);
}

TEST_F(StageTable, CruiserDancersStandInARowBehindTheCar) {
    Stage stage("cruiser");
    const auto& dancers = stage.swagGroup.at("grpCruiserDancers")->members();
    // Without this count an empty group would pass, since the loop would have nothing to check.
    ASSERT_EQ(dancers.size(), 5u);
    for (size_t i = 0; i < dancers.size(); ++i) {
        SCOPED_TRACE(i);
        // The dancers stand at 130, 500, 870, 1240 and 1610. Their scroll factor equals that of
        // bgCruiser, so they keep their place on it as the camera moves.
        EXPECT_DOUBLE_EQ(dancers[i]->x, 130 + 370.0 * double(i));
        EXPECT_DOUBLE_EQ(dancers[i]->y, 80);
        EXPECT_DOUBLE_EQ(dancers[i]->scrollFactor.x, 0.4);
        EXPECT_DOUBLE_EQ(dancers[i]->scrollFactor.y, 0.4);
        EXPECT_EQ(dancers[i]->animation().name(), "danceLeft");
    }
}

TEST_F(StageTable, MetroLightsStartHiddenAndTheTrainSoundIsAlwaysMade) {
    for (bool distractions : {true, false}) {
        SCOPED_TRACE(distractions ? "with distractions" : "without distractions");
        setSettings(distractions, true);
        // trainSound is static and outlives a stage. Clearing it proves that this pass's
        // constructor made the sound, not the pass before.
        PlayState::trainSound.reset();
        // Counted after the reset, so the difference of one below is what building the stage adds.
        size_t listedBefore = engine::G::sound().list().size();
        Stage stage("metro");
        ASSERT_NE(PlayState::trainSound, nullptr);
        EXPECT_TRUE(engine::G::sound().list().contains(*PlayState::trainSound));
        EXPECT_EQ(engine::G::sound().list().size(), listedBefore + 1);
        EXPECT_GT(PlayState::trainSound->length(), 0) << "the train sound did not load";
        EXPECT_FALSE(PlayState::trainSound->playing());
        EXPECT_FALSE(PlayState::trainSound->looped());
    }
    // The loop ended with distractions off, and without them there is no "metroCityLights" group
    // to look up.
    setSettings(true, true);
    Stage stage("metro");
    const auto& lights = stage.swagGroup.at("metroCityLights")->members();
    ASSERT_EQ(lights.size(), 5u);
    for (const auto& light : lights) {
        EXPECT_FALSE(light->visible);
        // Place, scroll and width factor repeat those of the "city" layer, so the lit windows stay
        // over the buildings.
        EXPECT_DOUBLE_EQ(light->x, -10);
        EXPECT_DOUBLE_EQ(light->scrollFactor.x, 0.3);
        EXPECT_TRUE(light->antialiasing);
        EXPECT_GT(light->numFrames(), 0);
        EXPECT_DOUBLE_EQ(light->width, engine::math::toInt(light->frameWidth * 0.85));
    }
    // Each light has its own picture.
    EXPECT_NE(lights[0]->graphic(), lights[4]->graphic());
}

// The song name is matched whatever its case, but as a whole: "ThIsTlEs" scares the girls and
// "thistle" does not.
TEST_F(StageTable, ThistlesScaresTheGirlsOnlyWithDistractions) {
    auto song = std::make_shared<SongData>();
    song->song = "ThIsTlEs";
    PlayState::SONG = song;
    {
        Stage stage("academy");
        auto girls = stage.swagBacks.at("bgGirls");
        EXPECT_EQ(girls->animation().name(), "danceRight");
        const engine::Frame* shown = girls->frame();
        ASSERT_NE(shown, nullptr);
        // rfind with position 0 can match only at the start, so this tests for a prefix and leaves
        // the rest of the frame's name open.
        EXPECT_EQ(shown->name.rfind("BG fangirls dissuaded", 0), 0u) << shown->name;
    }
    setSettings(false, true);
    {
        Stage stage("academy");
        EXPECT_EQ(stage.swagBacks.count("bgGirls"), 0u);
    }
    // Any other song, or none chosen yet, leaves them calm.
    setSettings(true, true);
    song->song = "thistle";
    // song is the same object PlayState::SONG points to, so renaming it is enough. The temporary
    // stage lives until the comparison is done.
    EXPECT_EQ(Stage("academy").swagBacks.at("bgGirls")->animation().name(), "danceLeft");
    PlayState::SONG.reset();
    EXPECT_EQ(Stage("academy").swagBacks.at("bgGirls")->animation().name(), "danceLeft");
}

TEST_F(StageTable, MissingSettingsCountAsOff) {
    // An empty map, not a map of false values: the stage has to cope with keys that are absent.
    engine::G::save().data() = engine::Value::map();
    Stage cruiser("cruiser");
    EXPECT_TRUE(cruiser.swagGroup.empty());
    // Front layer 2 is where fastCar stands when distractions are on.
    EXPECT_TRUE(cruiser.layInFront[2].empty());
    EXPECT_FALSE(cruiser.swagBacks.at("skyBG")->antialiasing);
}

TEST_F(StageTable, WithoutThePackEveryStageStillFillsItsLists) {
    engine::Assets::reset(); // every lookup misses
    for (const StageTableEntry& entry : stageTable()) {
        SCOPED_TRACE(entry.name);
        Stage stage(entry.name);
        EXPECT_EQ(stage.curStage, entry.name);
        // A missing picture must not drop a layer: the sprite is still made and listed, only with
        // no frames.
        EXPECT_FALSE(stage.toAdd.empty());
        for (const auto& [key, sprite] : stage.swagBacks) {
            EXPECT_EQ(sprite->numFrames(), 0) << key;
        }
    }
    // The sound object exists even when there is no audio to load into it, so code that uses it
    // needs no null check on that account.
    EXPECT_NE(PlayState::trainSound, nullptr);
}

TEST_F(StageTable, PlainFieldsReadAndWriteByName) {
    Stage stage("cruiser");
    EXPECT_EQ(engine::props::get(stage, "curStage").toString(), "cruiser");
    EXPECT_DOUBLE_EQ(engine::props::get(stage, "camZoom").toFloat(), 0.9);
    // Writes through to the C++ field itself, as the next check on stage.camZoom shows.
    engine::props::set(stage, "camZoom", 1.2);
    EXPECT_DOUBLE_EQ(stage.camZoom, 1.2);
    engine::props::set(stage, "hideLastBG", true);
    EXPECT_TRUE(stage.hideLastBG);
    // Indexing the map property by number gives a key, not the group stored under it.
    EXPECT_EQ(engine::props::get(stage, "swagGroup")[0].toString(), "grpCruiserDancers");
    EXPECT_EQ(engine::props::get(stage, "layInFront").size(), 3u);
}

} // namespace
