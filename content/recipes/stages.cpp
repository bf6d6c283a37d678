// Stage layers: the default stage, the song stages and the classic stages of the week libraries.
// Backdrops are opaque scenes; every layer stacked over another is clear where it shows nothing.
#include "recipes/recipes.hpp"

#include "art/figure.hpp"
#include "art/painter.hpp"
#include "art/props.hpp"
#include "art/scenes.hpp"
#include "core/rng.hpp"

#include <algorithm>
#include <cmath>

namespace content {

namespace {

// Paints the stage backdrops and layers in code and queues the jobs that write them. Animated
// layers use frame drawers, which get the size, the animation prefix, the frame index and the
// frame count; still pictures use drawers that get the size alone. Factories return closures that
// hold colours or options, so one routine can serve several layers. Two static tables join paths,
// sizes and drawers, and addStageJobs hands them to the shared helpers, then adds one job for the
// window lights. Motion is worked out from the frame index, so a frame does not depend on the one
// before it.
const std::string kShared = "assets/shared/images/";

// Position in the loop, from 0 up to but not including 1. Eight frames give 0, 0.125 and so on to
// 0.875; stopping short of 1 keeps the last frame from repeating the first. A count of 1 or less
// gives 0, which also avoids dividing by zero.
double phaseOf(int index, int count) {
    return count > 1 ? static_cast<double>(index) / count : 0.0;
}

// Crowd rows: onlookers standing on the bottom edge, bobbing over the frames.
FrameDrawer crowdRow(int people, Rgba colour, Rgba floor = {0, 0, 0, 0}) {
    // The captures are copies, because the drawer is called long after crowdRow has returned.
    return [people, colour, floor](int w, int h, const std::string& prefix, int index, int count) {
        Canvas c(w, h);
        // The default floor has alpha 0, which leaves the sheet clear behind the people so that it
        // can be stacked over other layers.
        if (floor.a > 0) {
            // The level the crowd stands on: a wall behind it and a railing in front.
            skyGradient(c, floor.scaled(1.1), floor.scaled(0.7));
        }
        // The hash depends on the prefix alone, so it stays the same through the frames of one
        // animation and the crowd does not reshuffle as it bobs.
        crowd(c, h - 2, people, h * 0.8, colour, hashName(prefix), index, count);
        // The railing has to come after the crowd to stand in front of it. On a sheet 300 high the
        // rail is at 225, 12 thick, with posts 75 high every 40 pixels.
        if (floor.a > 0) {
            c.fillRect(0, h * 3 / 4, w, h / 30 + 2, ink());
            for (int x = 0; x < w; x += 40) {
                c.fillRect(x, h * 3 / 4, 4, h / 4, ink());
            }
        }
        return c;
    };
}

Canvas jesterBackdrop(int w, int h, const std::string&, int index, int count) {
    Canvas c(w, h);
    skyGradient(c, {40, 10, 60, 255}, {110, 30, 90, 255});
    const int cell = 12;
    // With 8 frames the shift goes 0, 3, 6 and on to 21 pixels; the rows move by half as much.
    const int shift = static_cast<int>(phaseOf(index, count) * cell * 2);
    for (int y = 0; y < h; ++y) {
        for (int x = 0; x < w; ++x) {
            // A square is tinted when its column plus its row is even. At pixel (9, 0) frame 0
            // gives 0 + 0, tinted; frame 1 has shift 3 and gives 1 + 0, not tinted. The low alpha
            // of 22 lets the gradient show through.
            if ((((x + shift) / cell) + ((y + shift / 2) / cell)) % 2 == 0) {
                c.blend(x, y, {255, 255, 255, 22});
            }
        }
    }
    for (int i = 0; i < 5; ++i) {
        // The stars bob between 0.15 and 0.35 of the height. Adding i puts them out of step with
        // one another.
        double x = w * (0.1 + 0.2 * i), y = h * (0.25 + 0.1 * std::sin(index * 0.8 + i));
        c.fillPolygon(starShape(x, y, 5, 2, 4, index * 10.0), {255, 220, 120, 200});
    }
    return c;
}

Canvas petals(int w, int h, const std::string&, int index, int count) {
    Canvas c(w, h);
    // Restarting from the same seed in each frame gives the same 24 petals, so the phase is all
    // that moves them. A seed that varied by frame would make them jump about.
    Rng rng(31);
    for (int i = 0; i < 24; ++i) {
        double x = rng.unit() * w, y0 = rng.unit() * h;
        // Over one loop a petal falls exactly one sheet height, so the last frame leads back into
        // the first. With h = 144, a petal starting at 100 is at 172 halfway through, which wraps
        // to 28.
        double y = std::fmod(y0 + phaseOf(index, count) * h, h);
        // The sideways sway is taken from y, so it repeats together with the fall.
        fillEllipse(c, x + std::sin(y * 0.1) * 4, y, 2.5, 1.6, {255, 170, 210, 230});
    }
    return c;
}

Canvas evilAcademy(int w, int h, const std::string&, int index, int count) {
    Canvas c(w, h);
    skyGradient(c, {30, 0, 10, 255}, {120, 20, 30, 255});
    // Swings between 0.6 and 1.0 once per loop, which takes the alpha of the glow from about 72 to
    // 120.
    const double flicker = 0.8 + 0.2 * std::sin(phaseOf(index, count) * 2 * kPi);
    radialGlow(c, w * 0.5, h * 0.4, h * 0.5,
               Rgba{255, 60, 60, static_cast<std::uint8_t>(120 * flicker)});
    // The seed is fixed at 12, so the buildings hold still while the glow flickers. The ground is
    // filled afterwards, from the line the buildings stand on.
    skyline(c, h * 3 / 4, h / 4, h / 2, w / 10, w / 5, {20, 0, 8, 255}, {255, 80, 80, 220}, 12);
    c.fillRect(0, h * 3 / 4, w, h / 4, {40, 10, 16, 255});
    return c;
}

Canvas treeLoop(int w, int h, const std::string&, int index, int count) {
    Canvas c(w, h);
    // One full sine over the loop, at most 3% of the width: about 3.8 pixels on a sheet of 128.
    const double sway = std::sin(phaseOf(index, count) * 2 * kPi) * w * 0.03;
    c.fillRect(static_cast<int>(w * 0.46), static_cast<int>(h * 0.55), static_cast<int>(w * 0.08),
               static_cast<int>(h * 0.45), {90, 60, 40, 255});
    // The three crowns get smaller and paler upwards is not what decides the bend; the sway share
    // does: the lowest moves a third of the sway and the top one all of it, so the tree bends
    // instead of sliding. The trunk stands still, and the crowns are drawn over its upper end.
    for (int i = 0; i < 3; ++i) {
        c.fillCircle(w * 0.5 + sway * (i + 1) / 3, h * (0.5 - i * 0.14), w * (0.34 - i * 0.06),
                     Rgba{255, 170, 200, 255}.scaled(1.0 - i * 0.08 + 0.0));
    }
    return c;
}

Canvas haunt(int w, int h, const std::string& prefix, int index, int count) {
    Canvas c(w, h);
    // The animation name selects the mode, so a strike animation must keep "lightning" in its
    // prefix in the table.
    const bool strike = prefix.find("lightning") != std::string::npos;
    // A strike is brightest in its first frame: four frames give 1, 0.75, 0.5 and 0.25. The calm
    // animation stays at 0, which leaves the plain night colours.
    const double flash = strike ? 1.0 - phaseOf(index, count) : 0;
    skyGradient(c, mix({20, 16, 50, 255}, {220, 220, 255, 255}, flash * 0.8),
                mix({60, 40, 80, 255}, {255, 255, 255, 255}, flash * 0.5));
    Points house = {{w * 0.2, h * 0.9},
                    {w * 0.2, h * 0.45},
                    {w * 0.5, h * 0.15},
                    {w * 0.8, h * 0.45},
                    {w * 0.8, h * 0.9}};
    c.fillPolygon(house, {18, 12, 30, 255});
    for (double x : {0.3, 0.62}) {
        c.fillRect(static_cast<int>(w * x), static_cast<int>(h * 0.5), static_cast<int>(w * 0.08),
                   static_cast<int>(h * 0.12), {255, 220, 120, 220});
    }
    c.fillRect(0, static_cast<int>(h * 0.9), w, h, {20, 30, 20, 255});
    // The bolt fades with the sky, its alpha going 255, 191, 127, 63 over the four frames.
    if (strike) {
        strokePath(c, {{w * 0.85, 0}, {w * 0.8, h * 0.2}, {w * 0.86, h * 0.25}, {w * 0.8, h * 0.5}},
                   4, {255, 255, 255, static_cast<std::uint8_t>(255 * flash)}, false);
    }
    return c;
}

// x, y, w and h give the box around the car. The body ends at 0.8 of the height, where the wheels
// have their centres; with a radius of 0.2 they touch the bottom of the box. Wheels are drawn last
// so that they cover the edge of the body.
void car(Canvas& c, double x, double y, double w, double h, Rgba paint) {
    Points body = {{x, y + h * 0.55},     {x + w * 0.12, y + h * 0.3}, {x + w * 0.3, y + h * 0.28},
                   {x + w * 0.4, y},      {x + w * 0.75, y},           {x + w * 0.85, y + h * 0.28},
                   {x + w, y + h * 0.35}, {x + w, y + h * 0.8},        {x, y + h * 0.8}};
    // The outline is h / 40 but at least 2, so it stays visible on cars less than 80 high.
    outlined(c, body, paint, std::max(2.0, h / 40));
    c.fillRect(static_cast<int>(x + w * 0.43), static_cast<int>(y + h * 0.06),
               static_cast<int>(w * 0.14), static_cast<int>(h * 0.2), {180, 220, 255, 220});
    c.fillRect(static_cast<int>(x + w * 0.6), static_cast<int>(y + h * 0.06),
               static_cast<int>(w * 0.13), static_cast<int>(h * 0.2), {180, 220, 255, 220});
    for (double wx : {0.2, 0.8}) {
        c.fillCircle(x + w * wx, y + h * 0.8, h * 0.2, ink());
        c.fillCircle(x + w * wx, y + h * 0.8, h * 0.1, {160, 160, 170, 255});
    }
}

FrameDrawer cruiser(Rgba paint) {
    return [paint](int w, int h, const std::string&, int index, int) {
        Canvas c(w, h);
        // Odd frames sit two pixels lower, which makes the car shake as it drives. The box ends at
        // 0.9 of the height, so there is room for that.
        car(c, w * 0.05, h * 0.2 + (index % 2) * 2, w * 0.9, h * 0.7, paint);
        return c;
    };
}

// The closure keeps the pointer and not a copy of the text, so who must live as long as the
// drawer. The string literals passed in the table do. The same name selects both the colour and
// the figure.
FrameDrawer figureOf(const char* who) {
    return [who](int w, int h, const std::string& prefix, int index, int count) {
        return figureFrame(w, h, colourOf(who), who, prefix, index, count);
    };
}

const std::vector<AtlasRecipe>& stageAtlases() {
    // Built on the first call and kept until the program ends, so references to its entries stay
    // valid for queued jobs.
    static const std::vector<AtlasRecipe> table = [] {
        std::vector<AtlasRecipe> t = {
            customAtlas(kShared, "retro/bg", 183, 103, jesterBackdrop,
                        {{"Jester_battle_background_gif", 8}}),
            customAtlas(kShared, "retro/petals", 256, 144, petals, {{"PETALS ALL", 8}}),
            customAtlas(kShared, "retro/bgFreaks", 120, 60, crowdRow(4, {200, 120, 220, 255}),
                        {{"BG girls group", 30}, {"BG fangirls dissuaded", 30}}),
            customAtlas(kShared, "retro/animatedEvilAcademy", 256, 144, evilAcademy,
                        {{"background 2", 8}}),
            customAtlas(kShared, "retro/retroTrees", 128, 128, treeLoop, {{"tree_", 19}}, true),
            customAtlas("assets/week2/images/", "haunt_bg", 800, 500, haunt,
                        {{"haunt bg0", 2}, {"haunt bg lightning strike", 4}}),
            customAtlas("assets/week4/images/", "cruiser/bgCruiser", 1400, 300,
                        cruiser({255, 120, 190, 255}), {{"background cruiser pink", 4}}),
            customAtlas("assets/week4/images/", "cruiser/cruiserDrive", 1600, 400,
                        cruiser({200, 40, 90, 255}), {{"Cruiser stage", 4}}),
            customAtlas("assets/week4/images/", "cruiser/cruiserDancer", 200, 300,
                        figureOf("dancer"), {{"bg dancer sketch PINK", 30}}),
            customAtlas("assets/week5/images/", "winter/upperBop", 1400, 300,
                        crowdRow(12, {120, 160, 220, 255}, {200, 170, 140, 255}),
                        {{"Upper Crowd Bob", 6}}),
            customAtlas("assets/week5/images/", "winter/bottomBop", 1600, 300,
                        crowdRow(10, {220, 120, 120, 255}, {170, 130, 110, 255}),
                        {{"Bottom Level Boppers", 6}}),
            customAtlas("assets/week5/images/", "winter/elf", 200, 240, figureOf("elf"),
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
        // The file name decides how the group looks: "Less" gives 3 people instead of 6, and
        // "Background" a darker colour. "Crowd Less Left Background" is therefore 3 dark figures,
        // and "Crowd Right Mainground" 6 lighter ones. Renaming a file can change its picture.
        for (const auto& [file, prefix] : crowds) {
            const bool sparse = file.find("Less") != std::string::npos;
            const bool back = file.find("Background") != std::string::npos;
            const Rgba colour = back ? Rgba{90, 80, 130, 255} : Rgba{150, 120, 170, 255};
            t.push_back(customAtlas(kShared + "sidewalk/", file, 640, 240,
                                    crowdRow(sparse ? 3 : 6, colour), {{prefix, 4}}));
        }
        return t;
    }();
    return table;
}

Canvas stageBack(int w, int h) {
    Canvas c(w, h);
    skyGradient(c, {20, 10, 40, 255}, {60, 30, 80, 255});
    // Multiplying before dividing keeps the twelve seams evenly spread: at a width of 2200 the
    // second is at 183.
    for (int i = 0; i < 12; ++i) {
        c.fillRect(w * i / 12, 0, 4, h, {0, 0, 0, 50});
    }
    // Three light beams, 60 pixels wide at the top and 520 where they meet the floor glow at 0.8
    // of the height. These widths are in pixels and do not follow the size of the sheet.
    for (double x : {0.25, 0.5, 0.75}) {
        c.fillPolygon(
            {{w * x - 30, 0.0}, {w * x + 30, 0.0}, {w * x + 260, h * 0.8}, {w * x - 260, h * 0.8}},
            {255, 240, 200, 30});
        radialGlow(c, w * x, h * 0.8, 320, {255, 230, 180, 60});
    }
    // Speakers on both sides.
    for (double x : {0.12, 0.88}) {
        // Subtracting 110, half the width of a speaker, centres it on its share of the sheet.
        int sx = static_cast<int>(w * x) - 110, sy = static_cast<int>(h * 0.45);
        // The outline is a larger ink shape under the box, 6 pixels wider on each side: 232 is 220
        // + 12 and 412 is 400 + 12. Change both shapes together.
        c.fillRoundRect(sx - 6, sy - 6, 232, 412, 20, ink());
        c.fillRoundRect(sx, sy, 220, 400, 16, {40, 36, 50, 255});
        c.fillCircle(sx + 110, sy + 110, 70, ink());
        c.fillCircle(sx + 110, sy + 280, 90, ink());
        c.fillCircle(sx + 110, sy + 280, 40, {70, 66, 90, 255});
    }
    return c;
}

Canvas stageFront(int w, int h) {
    Canvas c(w, h);
    skyGradient(c, {140, 90, 60, 255}, {70, 40, 30, 255});
    for (int y = 0; y < h; y += 40) {
        c.fillRect(0, y, w, 3, {50, 28, 20, 255});
    }
    // The lit front edge is drawn last because it covers the board line at y = 0.
    c.fillRect(0, 0, w, 10, {200, 150, 100, 255});
    return c;
}

Canvas curtains(int w, int h) {
    Canvas c(w, h);
    const Rgba red{150, 20, 40, 255};
    for (int side : {0, 1}) {
        // Narrow drapes: the camera shows the layer larger than the stage behind it.
        const double x0 = side == 0 ? 0 : w - w * 0.1;
        // Folds start 0.025 of the width apart but are 0.028 wide, so they overlap and no gap
        // opens. At 2200 that is 55 against 61.6 pixels.
        for (int fold = 0; fold < 4; ++fold) {
            double fx = x0 + fold * w * 0.025;
            // The hem is moved 20 pixels towards the middle of the stage: to the right on side 0,
            // to the left on side 1.
            Points drape = {{fx, 0},
                            {fx + w * 0.028, 0},
                            {fx + w * 0.028 + (side ? -1 : 1) * 20, h},
                            {fx + (side ? -1 : 1) * 20, h}};
            c.fillPolygon(drape, fold % 2 ? red : red.scaled(0.75));
        }
    }
    c.fillRect(0, 0, w, static_cast<int>(h * 0.07), red.scaled(0.85));
    // Half of each circle hangs below the band and forms the scallops. At a height of 1200 the
    // band ends at 84 and the circles reach 124.
    for (int x = 0; x < w; x += 110) {
        c.fillCircle(x + 55, h * 0.07, 40, red.scaled(0.85));
    }
    // Drawn last, so the gold trim runs over both the band and the circles.
    c.fillRect(0, static_cast<int>(h * 0.065), w, 8, {230, 180, 60, 255});
    return c;
}

// The pulsing backdrop of the last song, behind the singers: a translucent red glow, strongest
// high up and fading out well before its own edges, so no border shows where it ends.
Canvas redThing(int w, int h) {
    Canvas c(w, h);
    // Smooth ramp from 0 at the border to 1 at 18% of the way in; 0.09 gives exactly 0.5. Its
    // slope is flat at both ends, so the fade starts and stops without a visible line.
    auto ramp = [](double d) {
        const double t = std::clamp(d / 0.18, 0.0, 1.0);
        return t * t * (3 - 2 * t);
    };
    for (int y = 0; y < h; ++y) {
        // The added half samples the centre of the pixel, which makes opposite borders fade alike.
        const double fy = (y + 0.5) / h;
        for (int x = 0; x < w; ++x) {
            const double fx = (x + 0.5) / w;
            // Takes the distance to the nearest of the four borders, so the corners fade as well.
            const double edge = ramp(std::min({fx, 1 - fx, fy, 1 - fy}));
            // Away from the borders the alpha falls from near 140 high up towards 60 at the
            // bottom; halfway down it is 100. It stays within a byte throughout.
            const double a = edge * (140 - 80 * fy);
            c.set(x, y,
                  {255, static_cast<std::uint8_t>(40 + 60 * fy), 20, static_cast<std::uint8_t>(a)});
        }
    }
    return c;
}

Canvas retroSky(int w, int h) {
    Canvas c(w, h);
    skyGradient(c, {120, 180, 255, 255}, {255, 200, 220, 255});
    cloud(c, w * 0.25, h * 0.25, 20, {255, 255, 255, 230});
    cloud(c, w * 0.7, h * 0.18, 26, {255, 255, 255, 230});
    return c;
}

Canvas retroAcademy(int w, int h) {
    Canvas c(w, h);
    const int base = h * 80 / 100;
    c.fillRect(w / 5, h / 3, w * 3 / 5, base - h / 3, {230, 210, 190, 255});
    c.fillPolygon({{w * 0.18, h / 3.0}, {w * 0.5, h * 0.12}, {w * 0.82, h / 3.0}},
                  {180, 70, 80, 255});
    // At 256 by 144 the wall runs from 48 to 115. The window rows start at 56, 74 and 92, and the
    // last ends at 102, above the foot of the wall.
    for (int x = w / 5 + 8; x < w * 4 / 5 - 8; x += 16) {
        for (int y = h / 3 + 8; y < base - 12; y += 18) {
            c.fillRect(x, y, 8, 10, {110, 160, 220, 255});
        }
    }
    // The door comes after the windows so that it covers the parts of them it meets.
    c.fillRect(w / 2 - 8, base - 20, 16, 20, {120, 70, 50, 255});
    return c;
}

Canvas retroStreet(int w, int h) {
    Canvas c(w, h);
    // This gives 112 on a sheet 144 high, while the wall in retroAcademy ends at 115. Laid over it
    // in the same position, the street covers the foot of the wall and leaves no gap.
    const int top = h * 78 / 100;
    c.fillRect(0, top, w, h - top, {170, 160, 150, 255});
    for (int x = 0; x < w; x += 16) {
        c.fillRect(x, top, 1, h - top, {140, 130, 120, 255});
    }
    c.fillRect(0, top, w, 2, {110, 100, 95, 255});
    return c;
}

Canvas retroTreesBack(int w, int h) {
    Canvas c(w, h);
    for (int i = 0; i < 9; ++i) {
        // The added half puts each tree in the middle of its ninth of the sheet.
        tree(c, w * (i + 0.5) / 9, h * 0.8, h * 0.45, {240, 150, 190, 255}, {110, 70, 50, 255});
    }
    return c;
}

PictureDrawer opaqueSky(Rgba top, Rgba bottom, bool stars) {
    return [=](int w, int h) {
        Canvas c(w, h);
        skyGradient(c, top, bottom);
        if (stars) {
            // Stars are kept to the upper two thirds, away from the horizon.
            starField(c, 120, h * 2 / 3, 4, {255, 255, 230, 255});
        }
        return c;
    };
}

// Nothing is painted behind the buildings, so the sky layer shows between them. The metro city
// passes a lit colour with alpha 0, and windowLights supplies the coloured windows as separate
// sheets.
PictureDrawer cityLayer(Rgba building, Rgba lit, std::uint64_t seed) {
    return [=](int w, int h) {
        Canvas c(w, h);
        skyline(c, h, h / 3, h * 9 / 10, w / 20, w / 9, building, lit, seed);
        return c;
    };
}

PictureDrawer groundLayer(Rgba ground, double share) {
    return [=](int w, int h) {
        Canvas c(w, h);
        // share is the part of the height, measured from the bottom, that the ground fills. On a
        // sheet 400 high, 0.7 starts it at 120 and 0.85 at 60; the rows above stay clear.
        const int top = static_cast<int>(h * (1 - share));
        skyGradient(c, ground, ground.scaled(0.6), top, h);
        c.fillRect(0, top, w, std::max(2, h / 60), ground.scaled(1.3));
        return c;
    };
}

Canvas train(int w, int h) {
    Canvas c(w, h);
    // Width of one carriage. The name hides the function car inside this body.
    const int car = w / 3;
    for (int i = 0; i < 3; ++i) {
        c.fillRoundRect(i * car + 8, h / 8, car - 16, h * 3 / 4, 20, ink());
        c.fillRoundRect(i * car + 14, h / 8 + 6, car - 28, h * 3 / 4 - 12, 16,
                        {200, 200, 210, 255});
        // The limit keeps a window of 60 at least 20 pixels short of the carriage's end, inside
        // the body, which stops 14 short of it.
        for (int wx = i * car + 40; wx < (i + 1) * car - 80; wx += 90) {
            c.fillRect(wx, h / 4, 60, h / 4, {120, 180, 230, 255});
        }
        c.fillRect(i * car + 14, h * 5 / 8, car - 28, 12, {220, 60, 60, 255});
    }
    return c;
}

Canvas fastCar(int w, int h) {
    Canvas c(w, h);
    car(c, 10, h * 0.2, w - 20, h * 0.7, {60, 180, 255, 255});
    return c;
}

Canvas winterTree(int w, int h, bool evil) {
    Canvas c(w, h);
    const Rgba leaves = evil ? Rgba{40, 10, 20, 255} : Rgba{30, 120, 60, 255};
    // Each tier is 0.3 of the height but starts 0.18 below the last, so they overlap by 0.12. They
    // are drawn from the top down, so a wider tier covers the foot of the one above.
    for (int i = 0; i < 4; ++i) {
        double top = h * (0.08 + i * 0.18), bottom = top + h * 0.3;
        double half = w * (0.18 + i * 0.08);
        outlined(c, {{w / 2.0, top}, {w / 2.0 + half, bottom}, {w / 2.0 - half, bottom}}, leaves,
                 4);
    }
    c.fillRect(w / 2 - w / 14, static_cast<int>(h * 0.86), w / 7, h / 7, {90, 60, 40, 255});
    // The two trees have their own seeds, so their lamps are placed differently. Lamps fall
    // between 0.3 and 0.7 of the width and 0.2 and 0.82 of the height.
    Rng rng(evil ? 9 : 8);
    for (int i = 0; i < 24; ++i) {
        c.fillCircle(w * (0.3 + rng.unit() * 0.4), h * (0.2 + rng.unit() * 0.62), w / 50.0,
                     evil ? Rgba{255, 40, 40, 255} : Rgba::fromHsv(rng.unit() * 360, 0.7, 1.0));
    }
    return c;
}

PictureDrawer snowDrift(bool evil) {
    return [evil](int w, int h) {
        Canvas c(w, h);
        // Snow from near the top of the strip: the stages show only its upper part.
        hills(c, h / 10, h / 16, 4, evil ? Rgba{200, 180, 200, 255} : Rgba{245, 248, 255, 255},
              evil ? 3 : 2);
        return c;
    };
}

PictureDrawer mallInterior(bool evil) {
    return [evil](int w, int h) {
        Canvas c(w, h);
        skyGradient(c, evil ? Rgba{20, 0, 10, 255} : Rgba{230, 200, 170, 255},
                    evil ? Rgba{80, 10, 20, 255} : Rgba{150, 110, 90, 255});
        // Pillars stand an eighth of the width apart: every 250 pixels at 2000, each 50 wide. w
        // must be at least 8, or the step would be 0 and the loop would not end.
        for (int x = 0; x < w; x += w / 8) {
            c.fillRect(x, 0, w / 40, h, evil ? Rgba{40, 0, 10, 255} : Rgba{180, 140, 110, 255});
        }
        return c;
    };
}

Canvas escalator(int w, int h) {
    Canvas c(w, h);
    c.fillPolygon(
        {{w * 0.3, h * 0.9}, {w * 0.45, h * 0.9}, {w * 0.75, h * 0.3}, {w * 0.6, h * 0.3}},
        {80, 80, 90, 255});
    // The handrail runs parallel to the left edge of the ramp, raised by 0.05 of the height.
    c.line(w * 0.3, h * 0.85, w * 0.6, h * 0.25, 10, ink());
    return c;
}

const std::vector<ImageRecipe>& stageImages() {
    // Static, like the atlas table, so its entries outlive the call. Normal and evil variants
    // share a drawer and differ in the flag.
    static const std::vector<ImageRecipe> table = {
        {kShared + "stageback.png", 2200, 1200, stageBack},
        {kShared + "stagefront.png", 2000, 400, stageFront},
        {kShared + "stagecurtains.png", 2200, 1200, curtains},
        {kShared + "sidewalk/thebackgroundthingyidfk.png", 2560, 1440,
         [](int w, int h) { return streetScene(w, h, false, 1); }},
        {kShared + "sidewalk/bg1.png", 2560, 1440,
         [](int w, int h) { return streetScene(w, h, true, 1); }},
        {kShared + "sidewalk/bg2.png", 1280, 720, redThing},
        {kShared + "retro/retroSky.png", 256, 144, retroSky},
        {kShared + "retro/retroAcademy.png", 256, 144, retroAcademy},
        {kShared + "retro/retroStreet.png", 256, 144, retroStreet},
        {kShared + "retro/retroTreesBack.png", 256, 144, retroTreesBack},
        {"assets/week3/images/metro/sky.png", 1200, 700,
         opaqueSky({20, 20, 70, 255}, {120, 70, 140, 255}, true)},
        {"assets/week3/images/metro/city.png", 1200, 600,
         cityLayer({40, 30, 70, 255}, {0, 0, 0, 0}, 3)},
        {"assets/week3/images/metro/behindTrain.png", 1600, 400,
         groundLayer({60, 50, 70, 255}, 0.7)},
        {"assets/week3/images/metro/train.png", 2000, 300, train},
        {"assets/week3/images/metro/street.png", 1600, 400, groundLayer({90, 90, 100, 255}, 0.85)},
        {"assets/week4/images/cruiser/cruiserSunset.png", 1500, 800,
         [](int w, int h) {
             // opaqueSky returns a drawer, which is called at once to get the canvas. The hills
             // are drawn after the sun and hide its lower part: at a height of 800 the sun spans
             // 400 to 720 and the hills begin around 600.
             Canvas c = opaqueSky({255, 120, 80, 255}, {255, 210, 120, 255}, false)(w, h);
             c.fillCircle(w * 0.5, h * 0.7, h * 0.2, {255, 240, 180, 255});
             hills(c, h * 3 / 4, h / 20, 2, {120, 40, 80, 255}, 2);
             return c;
         }},
        {"assets/week4/images/cruiser/fastCarLol.png", 600, 250, fastCar},
        {"assets/week5/images/winter/bgWalls.png", 2000, 1100, mallInterior(false)},
        {"assets/week5/images/winter/bgEscalator.png", 2000, 1100, escalator},
        {"assets/week5/images/winter/winterTree.png", 600, 900,
         [](int w, int h) { return winterTree(w, h, false); }},
        {"assets/week5/images/winter/fgSnow.png", 2600, 400, snowDrift(false)},
        {"assets/week5/images/winter/evilBG.png", 2000, 1100, mallInterior(true)},
        {"assets/week5/images/winter/evilTree.png", 600, 900,
         [](int w, int h) { return winterTree(w, h, true); }},
        {"assets/week5/images/winter/evilSnow.png", 2600, 400, snowDrift(true)},
    };
    return table;
}

// One lit window pattern per light, on a transparent sheet the size of the city.
Canvas windowLights(int which) {
    // Must match the size given for metro/city.png in the image table, or the windows would not
    // line up with the city.
    Canvas c(1200, 600);
    // The hue moves 60 degrees per light: 40, 100, 160, 220 and 280.
    Rgba light = Rgba::fromHsv(40.0 + which * 60.0, 0.7, 1.0);
    // The remainders scatter the windows over a grid of 23 columns and 9 rows without a random
    // generator. For which = 1 and i = 0 the column is 3 and the row 1, so the window is at (184,
    // 116). The 24 windows of a sheet all land on different cells, and the furthest cell still
    // ends at 1124 by 544, inside the sheet.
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
    // All five sheets, win0 to win4, are written by a single job. It captures nothing but pack,
    // which must outlive the queue.
    jobs.add([&pack] {
        for (int i = 0; i < 5; ++i) {
            writeImage(pack, "assets/week3/images/metro/win" + std::to_string(i) + ".png",
                       windowLights(i));
        }
    });
}

} // namespace content
