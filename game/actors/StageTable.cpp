/*
 * Holds the build functions of the named stages and the table that finds them by name. A build
 * function gets the builder of a stage under construction, sets flags where the stage needs them
 * and adds layers from back to front, since the order in toAdd becomes the draw order. Where a
 * sprite needs adjusting, or lends its position or width to others, the function keeps a handle to
 * it. The metro and academy stages also touch the play state, for the train sound, the current
 * song and the pixel zoom.
 */
#include "game/actors/StageTable.hpp"

#include "engine/audio/sound.hpp"
#include "engine/audio/sound_front_end.hpp"
#include "engine/util/math.hpp"
#include "engine/util/str.hpp"
#include "game/actors/BackgroundDancer.hpp"
#include "game/actors/BackgroundGirls.hpp"
#include "game/actors/StageLayer.hpp"
#include "game/gameplay/PlayState.hpp"
#include "game/shell/CoolUtil.hpp"
#include "game/shell/Paths.hpp"
#include "game/shell/SongData.hpp"

#include <string>

namespace {

using R = LayerRecipe;
using Graphic = LayerRecipe::Graphic;
using Size = LayerRecipe::Size;
using Smoothing = LayerRecipe::Smoothing;

// Setting lists in a recipe replaces the default instead of extending it, so the default pair is
// repeated here for rows that add another bit.
constexpr unsigned kListed = R::Backs | R::ToAdd;

void buildHaunt(StageBuilder& b) {
    b.stage().hauntLevel = true;
    // The 0 at the end of the idle prefix matters: "haunt bg" alone would also match the lightning
    // frames, whose names start the same way.
    b.add({.key = "hauntBG",
           .x = -200,
           .y = -100,
           .graphic = Graphic::Sparrow,
           .asset = "haunt_bg",
           .library = "week2",
           .anims = {{.name = "idle", .prefix = "haunt bg0"},
                     {.name = "lightning",
                      .prefix = "haunt bg lightning strike",
                      .fps = 24,
                      .looped = false}},
           .start = "idle",
           .smoothing = Smoothing::Save});
}

void buildJesterBg(StageBuilder& b) {
    b.stage().camZoom = 0.8;
    // Kept in a variable because place needs its key and lists after the sprite has been adjusted.
    const R recipe{.key = "bg",
                   .graphic = Graphic::Sparrow,
                   .asset = "retro/bg",
                   .library = "shared",
                   .anims = {{.name = "idle", .prefix = "Jester_battle_background_gif"}},
                   .start = "idle"};
    auto bg = StageBuilder::build(recipe);
    // Centred at its own size, then enlarged without a hitbox refresh, then moved.
    bg->animation().play("idle");
    // Centring overwrites the position, so it has to come before the two offsets: a centred x of
    // 300 ends up as 35.
    bg->screenCenter();
    bg->setGraphicSize(engine::math::toInt(bg->width * 7));
    bg->x -= 265;
    bg->y -= 90;
    bg->antialiasing = false;
    b.place(recipe, bg);
}

void buildCruiser(StageBuilder& b) {
    b.stage().camZoom = 0.9;
    b.add({.key = "skyBG",
           .x = -120,
           .y = -50,
           .asset = "cruiser/cruiserSunset",
           .library = "week4",
           .smoothing = Smoothing::Save,
           .scroll = engine::Point{0.1, 0.1}});
    // Kept for its y, from which the dancers take their height.
    auto bgCruiser =
        b.add({.key = "bgCruiser",
               .x = -200,
               .y = 480,
               .graphic = Graphic::Sparrow,
               .asset = "cruiser/bgCruiser",
               .library = "week4",
               .anims = {{.name = "drive", .prefix = "background cruiser pink", .fps = 24}},
               .start = "drive",
               .smoothing = Smoothing::Save,
               .scroll = engine::Point{0.4, 0.4}});
    const R fastCarRecipe{.key = "fastCar",
                          .x = -300,
                          .y = 160,
                          .asset = "cruiser/fastCarLol",
                          .library = "week4",
                          .smoothing = Smoothing::Save,
                          .lists = R::Backs | R::Front2,
                          .distraction = true};
    auto fastCar = StageBuilder::build(fastCarRecipe);
    // Without distractions the dancers and the car are not made at all.
    auto dancers = std::make_shared<Stage::SpriteGroup>();
    // The group is listed while still empty. The dancers added below show up all the same, because
    // the stage holds the same group through a shared pointer.
    if (b.placeGroup("grpCruiserDancers", dancers, true)) {
        for (int i = 0; i < 5; ++i) {
            // The five dancers stand at x 130, 500, 870, 1240 and 1610. Their y is 480 - 400 = 80,
            // so moving the background cruiser moves them too.
            auto dancer = std::make_shared<BackgroundDancer>(130 + 370 * i, bgCruiser->y - 400);
            dancer->scrollFactor = {0.4, 0.4};
            dancers->add(dancer);
        }
        // Goes under its key and into front layer 2 but not into toAdd, so the car passes over the
        // characters and not behind them.
        b.place(fastCarRecipe, fastCar);
    }
    // With no ToAdd bit the cruiser stays out of the background; front layer 0 puts it right after
    // the pal character.
    b.add({.key = "cruiser",
           .x = -120,
           .y = 550,
           .graphic = Graphic::Sparrow,
           .asset = "cruiser/cruiserDrive",
           .library = "week4",
           .anims = {{.name = "drive", .prefix = "Cruiser stage", .fps = 24}},
           .start = "drive",
           .smoothing = Smoothing::Save,
           .lists = R::Backs | R::Front0});
}

// Every layer of the two market stages: a picture of the week-5 library, saved smoothing.
R winter(R row) {
    // The row is a copy, so the edits stay local. Rows give the bare picture name, "elf" becoming
    // "winter/elf", and any library or smoothing they set is overwritten.
    row.asset = "winter/" + row.asset;
    row.library = "week5";
    row.smoothing = Smoothing::Save;
    return row;
}

void buildMarket(StageBuilder& b) {
    b.stage().camZoom = 0.8;
    // The extra bit puts the crowds in animatedBacks, whose members play "idle" on every beat.
    // That is why their idle does not loop and why they name no start animation: the atlas's first
    // frame shows until the first beat.
    const unsigned crowd = kListed | R::Animated;
    // Row order is depth, walls first and elf last. With distractions off, the three crowd rows
    // drop out and the other four keep their order. The lower crowd's factor of 1 still goes
    // through the width case, so its hitbox is refreshed.
    b.addAll({
        winter({.key = "bg",
                .x = -1000,
                .y = -500,
                .asset = "bgWalls",
                .size = Size::Width,
                .factor = 0.8,
                .scroll = engine::Point{0.2, 0.2},
                .active = false}),
        winter(
            {.key = "upperBoppers",
             .x = -240,
             .y = -90,
             .graphic = Graphic::Sparrow,
             .asset = "upperBop",
             .anims = {{.name = "idle", .prefix = "Upper Crowd Bob", .fps = 24, .looped = false}},
             .size = Size::Width,
             .factor = 0.85,
             .scroll = engine::Point{0.33, 0.33},
             .lists = crowd,
             .distraction = true}),
        winter({.key = "bgEscalator",
                .x = -1100,
                .y = -600,
                .asset = "bgEscalator",
                .size = Size::Width,
                .factor = 0.9,
                .scroll = engine::Point{0.3, 0.3},
                .active = false}),
        winter({.key = "tree",
                .x = 370,
                .y = -250,
                .asset = "winterTree",
                .scroll = engine::Point{0.4, 0.4}}),
        winter(
            {.key = "bottomBoppers",
             .x = -300,
             .y = 140,
             .graphic = Graphic::Sparrow,
             .asset = "bottomBop",
             .anims =
                 {{.name = "idle", .prefix = "Bottom Level Boppers", .fps = 24, .looped = false}},
             .size = Size::Width,
             .factor = 1,
             .scroll = engine::Point{0.9, 0.9},
             .lists = crowd,
             .distraction = true}),
        winter({.key = "fgSnow", .x = -600, .y = 700, .asset = "fgSnow", .active = false}),
        winter(
            {.key = "elf",
             .x = -840,
             .y = 150,
             .graphic = Graphic::Sparrow,
             .asset = "elf",
             .anims = {{.name = "idle", .prefix = "elf idle in fear", .fps = 24, .looped = false}},
             .lists = crowd,
             .distraction = true}),
    });
}

// The zoom stays at the Stage default of 1.05. No row is marked as a distraction, so this stage
// looks the same under either setting.
void buildMarketEvil(StageBuilder& b) {
    b.addAll({
        winter({.key = "bg",
                .x = -400,
                .y = -500,
                .asset = "evilBG",
                .size = Size::Width,
                .factor = 0.8,
                .scroll = engine::Point{0.2, 0.2},
                .active = false}),
        winter({.key = "evilTree",
                .x = 300,
                .y = -300,
                .asset = "evilTree",
                .scroll = engine::Point{0.2, 0.2}}),
        winter({.key = "evilSnow", .x = -200, .y = 700, .asset = "evilSnow"}),
    });
}

void buildMetro(StageBuilder& b) {
    b.add({.key = "bg",
           .x = -100,
           .asset = "metro/sky",
           .library = "week3",
           .scroll = engine::Point{0.1, 0.1}});
    // Kept for its x, which the windows reuse. They also repeat the city's factor 0.85 and scroll
    // 0.3, and all three must change together or the lit windows slide off the buildings.
    auto city = b.add({.key = "city",
                       .x = -10,
                       .asset = "metro/city",
                       .library = "week3",
                       .size = Size::Width,
                       .factor = 0.85,
                       .scroll = engine::Point{0.3, 0.3}});
    // The group exists either way; the session lights one window at a time.
    auto lights = std::make_shared<Stage::SpriteGroup>();
    // The result can be ignored: with distractions off the group is in no list, and it is released
    // with its windows when this function ends.
    b.placeGroup("metroCityLights", lights, true);
    for (int i = 0; i < 5; ++i) {
        // Built without place and with no lists, because the group draws the windows; an entry in
        // toAdd as well would draw them twice. The pictures run from win0 to win4, and all start
        // hidden.
        lights->add(StageBuilder::build({.x = city->x,
                                         .asset = "metro/win" + std::to_string(i),
                                         .library = "week3",
                                         .size = Size::Width,
                                         .factor = 0.85,
                                         .smoothing = Smoothing::Save,
                                         .scroll = engine::Point{0.3, 0.3},
                                         .visible = false,
                                         .lists = 0}));
    }
    // Kept for its y, so that the street in front stays level with it.
    auto streetBehind = b.add({.key = "streetBehind",
                               .x = -40,
                               .y = 50,
                               .asset = "metro/behindTrain",
                               .library = "week3"});
    // Added between the two street layers, so the train runs in front of streetBehind and behind
    // street.
    b.add({.key = "metroTrain",
           .x = 2000,
           .y = 360,
           .asset = "metro/train",
           .library = "week3",
           .distraction = true});
    // Made whatever the distractions setting; the session plays it when the train passes.
    auto train = std::make_shared<engine::Sound>();
    train->loadEmbedded(Paths::sound("train_passes", "week3"));
    // The play state and the global sound list get the same pointer, so both refer to one sound.
    PlayState::trainSound = train;
    engine::G::sound().list().add(train);
    b.add({.key = "street",
           .x = -40,
           .y = streetBehind->y,
           .asset = "metro/street",
           .library = "week3"});
}

bool songIsThistles() {
    // The null test comes first, so a stage built with no song loaded gets false. Lowering the
    // case lets "Thistles" match as well.
    return PlayState::SONG && engine::str::toLowerCase(PlayState::SONG->song) == "thistles";
}

void buildAcademy(StageBuilder& b) {
    auto retro = [](std::string key, double x, double y, std::string asset, engine::Point scroll) {
        return R{.key = std::move(key),
                 .x = x,
                 .y = y,
                 .asset = "retro/" + std::move(asset),
                 .library = "shared",
                 .scroll = scroll};
    };
    // The handles are kept because the layers are resized together further down, from a width
    // known only once the sky is loaded.
    auto bgSky = b.add(retro("bgSky", 0, 0, "retroSky", {0.1, 0.1}));
    auto bgAcademy = b.add(retro("bgAcademy", -200, 0, "retroAcademy", {0.6, 0.9}));
    auto bgStreet = b.add(retro("bgStreet", -200, 0, "retroStreet", {0.95, 0.95}));
    auto fgTrees = b.add(retro("fgTrees", -30, 130, "retroTreesBack", {0.9, 0.9}));
    R trees = retro("bgTrees", -580, -800, "retroTrees", {0.85, 0.85});
    trees.graphic = Graphic::Packer;
    // This animation goes by frame numbers, so it needs no prefix; the petals below are picked by
    // prefix.
    trees.anims = {{.name = "treeLoop", .frames = CoolUtil::numberArray(19), .fps = 12}};
    trees.start = "treeLoop";
    auto bgTrees = b.add(trees);
    R petals = retro("treeLeaves", -200, -40, "petals", {0.85, 0.85});
    petals.graphic = Graphic::Sparrow;
    petals.anims = {{.name = "leaves", .prefix = "PETALS ALL", .fps = 24}};
    petals.start = "leaves";
    auto treeLeaves = b.add(petals);

    // Every size comes from the sky's width before the sky itself is resized.
    int widShit = engine::math::toInt(bgSky->width * 6);
    // With a sky 200 wide, widShit is 1200: the sky, academy, street and petals become 1200 wide,
    // the trees 1680 and the back trees 960.
    bgSky->setGraphicSize(widShit);
    bgAcademy->setGraphicSize(widShit);
    bgStreet->setGraphicSize(widShit);
    bgTrees->setGraphicSize(engine::math::toInt(widShit * 1.4));
    fgTrees->setGraphicSize(engine::math::toInt(widShit * 0.8));
    treeLeaves->setGraphicSize(widShit);
    // The order of this list has no effect on depth, which the add calls above have already fixed.
    for (const auto& layer : {fgTrees, bgSky, bgAcademy, bgStreet, bgTrees, treeLeaves}) {
        layer->updateHitbox();
    }

    auto girls = std::make_shared<BackgroundGirls>(-100, 190);
    girls->scrollFactor = {0.9, 0.9};
    // The setting is tested here too, because with distractions off the girls are made but never
    // listed, so there is no point in scaring them.
    if (songIsThistles() && StageBuilder::distractions()) {
        girls->getScared();
    }
    // The width is read before the hitbox refresh below, so the zoom is applied once: a width of
    // 100 at a zoom of 6 would give 600.
    girls->setGraphicSize(engine::math::toInt(girls->width * PlayState::daPixelZoom));
    girls->updateHitbox();
    // The girls are not built from a recipe. This one only tells place the key, the distraction
    // flag and, by default, the lists swagBacks and toAdd; its remaining fields are not read.
    b.place({.key = "bgGirls", .distraction = true}, girls);
}

void buildAcademyEvil(StageBuilder& b) {
    // Scale sets the factor 6 directly, whatever the picture's width, and does not refresh the
    // hitbox as the width case would.
    b.add({.key = "bg",
           .x = 400,
           .y = 200,
           .graphic = Graphic::Sparrow,
           .asset = "retro/animatedEvilAcademy",
           .library = "shared",
           .anims = {{.name = "idle", .prefix = "background 2", .fps = 24}},
           .start = "idle",
           .size = Size::Scale,
           .factor = 6,
           .scroll = engine::Point{0.8, 0.9}});
}

// The two sidewalk stages: one still picture each, from the default library.
R sidewalkLayer(std::string key, std::string picture) {
    // No library is named, so the lookup goes without one. Smoothing::On ignores the saved
    // antialiasing setting, unlike the layers that use Save.
    return {.key = std::move(key),
            .x = -640,
            .y = -300,
            .asset = "sidewalk/" + std::move(picture),
            .size = Size::Scale,
            .factor = 1.1,
            .smoothing = Smoothing::On,
            .active = false};
}

void buildSidehell(StageBuilder& b) {
    b.stage().camZoom = 0.5;
    // The key here is "bg1", while the sidewalk stage uses "bg"; code that looks the layer up in
    // swagBacks has to know which stage it is on.
    b.add(sidewalkLayer("bg1", "bg1"));
}

void buildSidewalk(StageBuilder& b) {
    b.stage().camZoom = 0.5;
    b.add(sidewalkLayer("bg", "thebackgroundthingyidfk"));
}

} // namespace

const std::vector<StageTableEntry>& stageTable() {
    // Built on the first call and shared afterwards, so the returned reference stays valid between
    // calls. Names are compared exactly: "marketEvil" is found, "marketevil" gets the default
    // stage. If a name appeared twice, the earlier entry would win.
    static const std::vector<StageTableEntry> table = {
        {"haunt", buildHaunt},       {"jesterbg", buildJesterBg},       {"cruiser", buildCruiser},
        {"market", buildMarket},     {"marketEvil", buildMarketEvil},   {"metro", buildMetro},
        {"academy", buildAcademy},   {"academyEvil", buildAcademyEvil}, {"sidehell", buildSidehell},
        {"sidewalk", buildSidewalk},
    };
    return table;
}

void buildDefaultStage(StageBuilder& b) {
    Stage& stage = b.stage();
    // Replaces the requested name, so a stage asked for as "foo" reports "stage" from here on.
    stage.curStage = "stage";
    stage.camZoom = 0.9;
    auto layer = [](std::string key, double x, double y, std::string asset, double widthFactor,
                    double scroll) {
        // A factor of exactly 1 picks Size::None, so the back picture is neither resized nor given
        // a hitbox refresh.
        return R{.key = std::move(key),
                 .x = x,
                 .y = y,
                 .asset = std::move(asset),
                 .size = widthFactor == 1 ? Size::None : Size::Width,
                 .factor = widthFactor,
                 .smoothing = Smoothing::Save,
                 .scroll = engine::Point{scroll, scroll},
                 .active = false};
    };
    // The curtains come last and scroll at 1.3 against 0.9 for the others, so they shift more as
    // the camera moves and seem nearest.
    b.addAll({
        layer("bg", -600, -200, "stageback", 1, 0.9),
        layer("stageFront", -650, 600, "stagefront", 1.1, 0.9),
        layer("stageCurtains", -500, -300, "stagecurtains", 0.9, 1.3),
    });
}
