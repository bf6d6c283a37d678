// Pieces drawn during a song: judgements, countdown, bars, battle box, dialogue, pause, effects.
#include "recipes/recipes.hpp"

#include "art/painter.hpp"
#include "art/text.hpp"

#include <cmath>

namespace content {

namespace {

const std::string kShared = "assets/shared/images/";

AtlasRecipe piece(std::string key, int w, int h, Look look, std::vector<AnimSpec> anims) {
    return atlasRecipe(kShared, std::move(key), w, h, look, std::move(anims));
}

const std::vector<AtlasRecipe>& hudAtlases() {
    static const std::vector<AtlasRecipe> table = {
        piece("bullets/Bombs", 40, 40, Look::Panel, {{"Bomb Heart", 4}, {"Bomb Spade", 4}}),
        piece("bullets/bullets2", 40, 40, Look::Panel, {{"bullets2 scythe", 4}}),
        // The homing heart leaves at frame index 19.
        piece("bullets/attackanimation", 120, 120, Look::Panel, {{"attackanimation", 24}}),
        piece("dialoguestuff/ports/quorvanetalkingsprites", 400, 480, Look::Figure,
              {{"quorvane talk5", 4},
               {"quorvane talk1 christ", 4},
               {"quorvane talk2 encoraged-devilish", 4},
               {"quorvane talk3 tired", 4},
               {"quorvane talk4 wah", 4}}),
        piece("dialoguestuff/ports/PAL_Talking", 400, 480, Look::Figure, {{"PAL Talking", 4}}),
        piece("dialoguestuff/ports/hero_talking", 400, 480, Look::Figure, {{"HEROTalk", 4}}),
        piece("pauseAlt/heroLol", 300, 300, Look::Figure, {{"funnyThing", 6}}),
        // One frame each: the plain frame comes from the blue prefix, the highlight from yellow.
        piece("pauseAlt/pauseUI", 300, 100, Look::Panel,
              {{"bluereplay", 1}, {"yellowreplay", 1}, {"bluecancel", 1}, {"cancelyellow", 1}}),
        piece("explosion", 300, 300, Look::Panel, {{"explosion", 12}}),
        piece("TNT", 120, 120, Look::Panel, {{"tnt", 4}}),
        // Cues run at frames 9, 36 and 74.
        piece("orbs_lo", 320, 180, Look::Panel, {{"orb flash when they", 80}}),
    };
    return table;
}

const std::vector<ImageRecipe>& hudImages() {
    static const std::vector<ImageRecipe> table = [] {
        std::vector<ImageRecipe> t = {
            {kShared + "retro/pixelUI/ready-pixel.png", 100, 50, "ready"},
            {kShared + "retro/pixelUI/set-pixel.png", 100, 50, "set"},
            {kShared + "retro/pixelUI/date-pixel.png", 100, 50, "go"},
            {kShared + "bullets/spade.png", 24, 24, "spade"},
            {kShared + "bullets/smallspin.png", 32, 32, "spin"},
            {kShared + "bullets/NO.png", 128, 720, "light column"},
            {kShared + "bullets/www.png", 64, 72, "beam"},
            {kShared + "bullets/aaa.png", 300, 300, "falling picture"},
            {kShared + "bullets/btnt.png", 150, 150, "TNT"},
            {kShared + "bullets/lmao.png", 400, 400, "scythe companion"},
            {kShared + "dialoguestuff/cutscenes/scene1.png", 1280, 720, "cutscene one"},
            {kShared + "dialoguestuff/cutscenes/scene2.png", 1280, 720, "cutscene two"},
            {kShared + "dialoguestuff/still1.png", 1280, 720, "still one"},
            {kShared + "dialoguestuff/still2.png", 1280, 720, "still two"},
            {kShared + "dialoguestuff/still3.png", 1280, 720, "still three"},
            {kShared + "pauseAlt/pauseBG.png", 1280, 720, "pause"},
            {kShared + "her.png", 200, 200, "her"},
            {kShared + "sick.png", 400, 150, "SICK"},
            {kShared + "good.png", 400, 150, "GOOD"},
            {kShared + "bad.png", 400, 150, "BAD"},
            {kShared + "shit.png", 400, 150, "SHIT"},
            {kShared + "combo.png", 400, 150, "COMBO"},
            {kShared + "ready.png", 600, 300, "READY"},
            {kShared + "set.png", 600, 300, "SET"},
            {kShared + "go.png", 600, 300, "GO"},
            {kShared + "healthBar.png", 601, 19, ""},
            {kShared + "bbb.png", 427, 240, "overlay"},
            {kShared + "www.png", 427, 240, "overlay w"},
            {kShared + "boxblack.png", 400, 300, ""},
            {kShared + "battlebar.png", 200, 20, ""},
            {kShared + "gameover.png", 600, 400, "GAME OVER"},
            {kShared + "Joy_Is_Endless.png", 1280, 720, "joy is endless"},
        };
        for (const char* name : {"sick", "good", "bad", "shit", "combo"}) {
            t.push_back({kShared + "retro/pixelUI/" + name + "-pixel.png", 60, 24, name});
        }
        for (int d = 0; d < 10; ++d) {
            t.push_back(
                {kShared + "num" + std::to_string(d) + ".png", 100, 120, std::to_string(d)});
            t.push_back(
                {kShared + "retro/pixelUI/num" + std::to_string(d) + "-pixel.png", 12, 12, ""});
        }
        for (const char* colour : {"red", "pink", "green", "blue"}) {
            for (const char* variant : {"1", "2"}) {
                t.push_back({kShared + "bullets/arrow/" + colour + variant + ".png", 64, 64, ""});
            }
        }
        for (const char* name : {"Weakness", "Strength", "Speed", "Invisability", "Blind", "Posion",
                                 "Regeneration", "Luck"}) {
            t.push_back({kShared + "effecticons/" + name + ".png", 16, 16, ""});
        }
        for (int i = 0; i < 6; ++i) {
            t.push_back({kShared + "Particlebits" + std::to_string(i) + ".png", 16, 16, ""});
        }
        return t;
    }();
    return table;
}

Canvas bar(int w, int h, Rgba colour) {
    Canvas c(w, h, colour);
    c.strokeRect(0, 0, w, h, 1, {0, 0, 0, 255});
    return c;
}

// The speaker box sits in the lower third of a full-screen sheet.
Canvas speakerBox(const std::string& who) {
    Canvas c(1280, 720);
    Rgba colour = colourOf(who);
    c.fillRoundRect(60, 470, 1160, 230, 30, {20, 20, 20, 255});
    c.fillRoundRect(68, 478, 1144, 214, 26, colour.scaled(0.35));
    TextStyle s;
    s.size = 28;
    drawTextCentred(c, who, 200, 482, 260, s);
    return c;
}

// A big scythe with opaque harmful pixels on a transparent sheet.
Canvas scythe() {
    Canvas c(400, 400);
    c.line(80, 360, 260, 80, 18, {90, 60, 30, 255});
    std::vector<std::pair<double, double>> blade;
    for (int i = 0; i <= 20; ++i) {
        double a = 3.14159265358979323846 * (1.0 + i / 20.0);
        blade.emplace_back(260 + std::cos(a) * 150, 80 - std::sin(a) * 60 + 30);
    }
    blade.emplace_back(260, 120);
    c.fillPolygon(blade, {200, 200, 220, 255});
    return c;
}

Canvas particleStrip(int which) {
    std::vector<Canvas> cells;
    for (int i = 0; i < 6; ++i) {
        Canvas cell(8, 8);
        cell.fillCircle(4, 4, 1.0 + i * 0.5, Rgba::fromHsv(which * 120.0 + i * 10, 0.8, 1.0));
        cells.push_back(std::move(cell));
    }
    return gridSheet(cells, 6);
}

} // namespace

void addHudJobs(TaskList& jobs, Pack& pack) {
    addAtlasJobs(jobs, pack, hudAtlases());
    addImageJobs(jobs, pack, hudImages());
    jobs.add([&pack] {
        writeImage(pack, kShared + "redbar.png", bar(600, 19, {255, 0, 0, 255}));
        writeImage(pack, kShared + "bluebar.png", bar(600, 19, {102, 255, 51, 255}));
        Canvas red(1280, 720, {255, 0, 0, 110});
        writeImage(pack, kShared + "red.png", red);
        // The battle heart starts at the centre and collides with opaque pixels only.
        writeImage(pack, kShared + "box.png", hollowFrame(400, 300, 12, {255, 255, 255, 255}, ""));
        writeImage(pack, kShared + "bigbox.png",
                   hollowFrame(700, 450, 14, {255, 255, 255, 255}, "BATTLE"));
        writeImage(pack, kShared + "bullets/whynot.png", scythe());
        for (const char* who : {"palbox", "herobox", "qorbox"}) {
            writeImage(pack, kShared + "dialoguestuff/" + who + ".png", speakerBox(who));
        }
        for (int i = 0; i < 3; ++i) {
            writeImage(pack, kShared + "Particlestuff" + std::to_string(i) + ".png",
                       particleStrip(i));
        }
    });
}

} // namespace content
