// Stage layers: the default stage, the song stages and the classic stages of the week libraries.
#include "recipes/recipes.hpp"

#include "art/painter.hpp"

namespace content {

namespace {

const std::string kShared = "assets/shared/images/";

const std::vector<AtlasRecipe>& stageAtlases() {
    static const std::vector<AtlasRecipe> table = [] {
        std::vector<AtlasRecipe> t = {
            atlasRecipe(kShared, "retro/bg", 183, 103, Look::Panel,
                        {{"Jester_battle_background_gif", 8}}),
            atlasRecipe(kShared, "retro/petals", 256, 144, Look::Panel, {{"PETALS ALL", 8}}),
            atlasRecipe(kShared, "retro/bgFreaks", 120, 60, Look::Panel,
                        {{"BG girls group", 30}, {"BG fangirls dissuaded", 30}}),
            atlasRecipe(kShared, "retro/animatedEvilAcademy", 256, 144, Look::Panel,
                        {{"background 2", 8}}),
            atlasRecipe(kShared, "retro/retroTrees", 128, 128, Look::Panel, {{"tree_", 19}}, true),
            atlasRecipe("assets/week2/images/", "haunt_bg", 800, 500, Look::Panel,
                        {{"haunt bg0", 2}, {"haunt bg lightning strike", 4}}),
            atlasRecipe("assets/week4/images/", "cruiser/bgCruiser", 1400, 300, Look::Panel,
                        {{"background cruiser pink", 4}}),
            atlasRecipe("assets/week4/images/", "cruiser/cruiserDrive", 1600, 400, Look::Panel,
                        {{"Cruiser stage", 4}}),
            atlasRecipe("assets/week4/images/", "cruiser/cruiserDancer", 200, 300, Look::Figure,
                        {{"bg dancer sketch PINK", 30}}),
            atlasRecipe("assets/week5/images/", "winter/upperBop", 1400, 300, Look::Panel,
                        {{"Upper Crowd Bob", 6}}),
            atlasRecipe("assets/week5/images/", "winter/bottomBop", 1600, 300, Look::Panel,
                        {{"Bottom Level Boppers", 6}}),
            atlasRecipe("assets/week5/images/", "winter/elf", 200, 240, Look::Figure,
                        {{"elf idle in fear", 8}}),
        };
        // The onlookers of two songs: one atlas per group, playing "idle" on every beat.
        const std::vector<std::pair<std::string, std::string>> crowds = {
            {"Crowd Less Left Background", "Crowd Less People LEFT Background"},
            {"Crowd Less Right Background", "Crowd Less People RIGHT Background"},
            {"Crowd Less Right Main Ground", "Crowd Less People RIGHT Main Ground"},
            {"Crowd Less Left Main Ground", "Crowd Less People LEFT Main Ground"},
            {"Crowd Less Left Forground", "Crowd Less People LEFT Forground"},
            {"Crowd Less Right Forground", "Crowd Less People RIGHT Forground"},
            {"Crowd Left Background", "Crowd LEFT Background"},
            {"Crowd Right Background", "Crowd RIGHT Background"},
            {"Crowd Right Mainground", "Crowd RIGHT Mainground"},
            {"Crowd Left Main Ground", "Crowd LEFT Main Ground"},
            {"Crowd Left Forground", "Crowd LEFT Forground"},
            {"Crowd Right Forground", "Crowd RIGHT Forground"},
        };
        for (const auto& [file, prefix] : crowds) {
            t.push_back(
                atlasRecipe(kShared + "sidewalk/", file, 640, 240, Look::Panel, {{prefix, 4}}));
        }
        return t;
    }();
    return table;
}

const std::vector<ImageRecipe>& stageImages() {
    static const std::vector<ImageRecipe> table = {
        {kShared + "stageback.png", 2200, 1200, "stage back"},
        {kShared + "stagefront.png", 2000, 400, "stage front"},
        {kShared + "sidewalk/thebackgroundthingyidfk.png", 2560, 1440, "sidewalk"},
        {kShared + "sidewalk/bg1.png", 2560, 1440, "sidewalk hell"},
        {kShared + "sidewalk/bg2.png", 1280, 720, "red thing"},
        {kShared + "retro/retroSky.png", 256, 144, "sky"},
        {kShared + "retro/retroAcademy.png", 256, 144, "academy"},
        {kShared + "retro/retroStreet.png", 256, 144, "street"},
        {kShared + "retro/retroTreesBack.png", 256, 144, "trees back"},
        {"assets/week3/images/metro/sky.png", 1200, 700, "metro sky"},
        {"assets/week3/images/metro/city.png", 1200, 600, "city"},
        {"assets/week3/images/metro/behindTrain.png", 1600, 400, "behind train"},
        {"assets/week3/images/metro/train.png", 2000, 300, "train"},
        {"assets/week3/images/metro/street.png", 1600, 400, "street"},
        {"assets/week4/images/cruiser/cruiserSunset.png", 1500, 800, "sunset"},
        {"assets/week4/images/cruiser/fastCarLol.png", 600, 250, "fast car"},
        {"assets/week5/images/winter/bgWalls.png", 2000, 1100, "walls"},
        {"assets/week5/images/winter/bgEscalator.png", 2000, 1100, "escalator"},
        {"assets/week5/images/winter/winterTree.png", 600, 900, "tree"},
        {"assets/week5/images/winter/fgSnow.png", 2600, 400, "snow"},
        {"assets/week5/images/winter/evilBG.png", 2000, 1100, "evil"},
        {"assets/week5/images/winter/evilTree.png", 600, 900, "evil tree"},
        {"assets/week5/images/winter/evilSnow.png", 2600, 400, "evil snow"},
    };
    return table;
}

// Curtains: an opaque border around an open middle.
Canvas curtains() {
    return hollowFrame(2200, 1200, 260, {140, 20, 30, 255}, "stage curtains");
}

// One lit window pattern per light, on a transparent sheet the size of the city.
Canvas windowLights(int which) {
    Canvas c(1200, 600);
    Rgba light = Rgba::fromHsv(40.0 + which * 60.0, 0.7, 1.0);
    for (int i = 0; i < 24; ++i) {
        int x = 40 + ((i * 7 + which * 3) % 23) * 48;
        int y = 60 + ((i * 5 + which) % 9) * 56;
        c.fillRect(x, y, 28, 36, light);
    }
    return c;
}

} // namespace

void addStageJobs(TaskList& jobs, Pack& pack) {
    addAtlasJobs(jobs, pack, stageAtlases());
    addImageJobs(jobs, pack, stageImages());
    jobs.add([&pack] {
        writeImage(pack, kShared + "stagecurtains.png", curtains());
        for (int i = 0; i < 5; ++i) {
            writeImage(pack, "assets/week3/images/metro/win" + std::to_string(i) + ".png",
                       windowLights(i));
        }
    });
}

} // namespace content
