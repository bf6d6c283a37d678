// Screens before the first song: title, menus, story menu, trophies, credits, health icons.
#include "recipes/recipes.hpp"

#include "art/painter.hpp"
#include "art/text.hpp"

namespace content {

namespace {

const std::string kImages = "assets/images/";

AtlasRecipe atlas(std::string key, int w, int h, Look look, std::vector<AnimSpec> anims) {
    return atlasRecipe(kImages, std::move(key), w, h, look, std::move(anims));
}

const std::vector<AtlasRecipe>& menuAtlases() {
    static const std::vector<AtlasRecipe> table = [] {
        std::vector<AtlasRecipe> t;
        t.push_back(atlas("TobrenEngineLogoBumpin", 500, 260, Look::Panel, {{"logo bumpin", 14}}));
        t.push_back(atlas("logoBumpin", 500, 260, Look::Panel, {{"logo bumpin", 14}}));
        t.push_back(atlas("Kazam", 800, 1400, Look::Panel, {{"Quorvane Title Screen", 6}}));
        t.push_back(atlas("titleEnter", 800, 100, Look::Panel,
                          {{"Press Enter to Begin", 6}, {"ENTER PRESSED", 6}}));
        t.push_back(atlas("palDanceTitle", 200, 240, Look::Figure, {{"palDance", 31}}));
        std::vector<AnimSpec> items;
        for (const char* item : {"story", "free", "credit", "options", "trophy", "extra"}) {
            items.push_back({std::string("menu ") + item + "idle", 3});
            items.push_back({std::string("menu ") + item + "select", 3});
        }
        t.push_back(atlas("menu", 900, 300, Look::Panel, items));
        t.push_back(atlas("campaign_menu_UI_assets", 80, 100, Look::Panel,
                          {{"lock", 1, 100, 120},
                           {"arrow left", 1},
                           {"arrow push left", 1},
                           {"arrow right", 1},
                           {"arrow push right", 1},
                           {"EASY", 1, 300, 100},
                           {"NORMAL", 1, 300, 100},
                           {"HARD", 1, 300, 100}}));
        t.push_back(atlas("campaign_menu_UI_characters", 200, 240, Look::Figure,
                          {{"HERO idle dance white", 12},
                           {"HERO HEY!!"},
                           {"PAL Dancing Beat WHITE", 31},
                           {"Rival idle dance BLACK LINE"},
                           {"imps dance idle BLACK LINES", 15},
                           {"Ziggy Idle Dance"},
                           {"Diva Idle BLACK LINES"},
                           {"Duo Winter Idle"},
                           {"IDOL idle Black Lines"}}));
        return t;
    }();
    return table;
}

const std::vector<ImageRecipe>& menuImages() {
    static const std::vector<ImageRecipe> table = [] {
        std::vector<ImageRecipe> t = {
            {kImages + "TobrenEngineLogo.png", 600, 300, "engine logo"},
            {kImages + "partner_logo.png", 500, 250, "partner logo"},
            {kImages + "menuBG.png", 1286, 730, "main menu"},
            {kImages + "menuBGBlue.png", 1286, 730, "freeplay"},
            {kImages + "test.png", 128, 128, "tile"},
            {kImages + "test2.png", 128, 128, "tile 2"},
            {kImages + "a.png", 128, 128, "tile a"},
            {kImages + "test3.png", 128, 128, "tile 3"},
            {kImages + "her.png", 200, 200, "her"},
            {kImages + "herblue.png", 200, 200, "her blue"},
            {kImages + "storymenu/week0.png", 500, 100, "WEEK 0"},
            {kImages + "storymenu/week1.png", 500, 100, "WEEK 1"},
            {kImages + "week0.png", 1280, 360, "week 0"},
            {kImages + "week1.png", 1280, 360, "week 1"},
            {kImages + "palthing.png", 256, 256, "pal"},
            {kImages + "herothing.png", 256, 256, "hero"},
            {kImages + "qorthing.png", 256, 256, "quorvane"},
            {kImages + "Vs_quorvane_menu_1.png", 1286, 730, "trophies credits jukebox"},
            {kImages + "unlocked.png", 560, 100, "trophy unlocked"},
            {kImages + "bigbigbunnybigbunny.png", 300, 300, "bunny"},
        };
        for (const char* art : {"relinked", "explosion", "xbeat", "iron", "jesterart", "tobren",
                                "alleffects", "bunny", "life", "miss", "100", "nodeath",
                                "relinkedfc", "explosionfc", "xbeatfc", "ironfc"}) {
            t.push_back({kImages + "achivements/" + art + ".png", 288, 288, art});
        }
        for (int i = 0; i < 12; ++i) {
            t.push_back({kImages + "credicon/cred" + std::to_string(i) + ".png", 300, 360,
                         "contributor " + std::to_string(i)});
        }
        return t;
    }();
    return table;
}

// Grey pictures are tinted at run time, so they carry no colour of their own.
Canvas greyPicture(int w, int h, const std::string& label) {
    return pictureImage(w, h, {150, 150, 150, 255}, label);
}

// A face: frame 0 content, frame 1 losing.
Canvas iconFace(const std::string& name, bool losing) {
    Canvas c(150, 150);
    Rgba colour = colourOf("icon-" + name);
    if (losing) {
        colour = colour.scaled(0.6);
    }
    c.fillCircle(75, 72, 62, {20, 20, 20, 255});
    c.fillCircle(75, 72, 57, colour);
    c.fillCircle(55, 58, 8, {20, 20, 20, 255});
    c.fillCircle(95, 58, 8, {20, 20, 20, 255});
    if (losing) {
        c.line(50, 100, 75, 88, 5, {20, 20, 20, 255});
        c.line(75, 88, 100, 100, 5, {20, 20, 20, 255});
    } else {
        c.line(50, 88, 75, 100, 5, {20, 20, 20, 255});
        c.line(75, 100, 100, 88, 5, {20, 20, 20, 255});
    }
    TextStyle s;
    s.size = 18;
    drawTextCentred(c, name, 75, 118, 144, s);
    return c;
}

} // namespace

void addMenuJobs(TaskList& jobs, Pack& pack) {
    addAtlasJobs(jobs, pack, menuAtlases());
    addImageJobs(jobs, pack, menuImages());
    jobs.add([&pack] {
        writeImage(pack, kImages + "menuDesat.png", greyPicture(1286, 730, "menu desat"));
        for (const char* art : {"relinked", "explosion", "xbeat", "iron", "jesterart", "tobren",
                                "alleffects", "bunny", "life", "miss", "100", "nodeath",
                                "relinkedfc", "explosionfc", "xbeatfc", "ironfc"}) {
            writeImage(pack, kImages + "achivements/" + art + "gray.png",
                       greyPicture(288, 288, art));
        }
    });
    jobs.add([&pack] {
        for (const char* name : {"hero", "hero-pixel", "hero-old", "quorvane", "qorcrazy",
                                 "drevonna", "pal", "pal2", "pal2.5", "pal3", "rival", "diva",
                                 "ghoul", "duo", "ziggy", "idol", "wraith", "imps", "sm"}) {
            writeImage(pack, kImages + "icons/icon-" + name + ".png",
                       gridSheet({iconFace(name, false), iconFace(name, true)}, 2));
        }
    });
}

} // namespace content
