// Pieces drawn during a song: judgements, countdown, bars, battle box, dialogue, pause, effects.
#include "recipes/recipes.hpp"

#include "art/figure.hpp"
#include "art/painter.hpp"
#include "art/props.hpp"
#include "art/scenes.hpp"
#include "core/rng.hpp"

#include <cmath>

namespace content {

namespace {

// Paints the in-song pictures and queues the jobs that write them to the pack. Two tables, each
// built once on first use, pair a path under kShared and a frame size with a drawing function:
// atlas drawers also get the name prefix, frame index and frame count, while picture drawers get
// only the size. addHudJobs hands both tables to the job list, then adds one more job for pictures
// whose sizes or arguments are fixed in that job. The drawers hold no changing state of their own,
// so whatever varies between frames or variants has to arrive as an argument or a lambda capture.
const std::string kShared = "assets/shared/images/";

// Progress through an animation, from 0 up to but not including 1: frame 11 of 12 gives about
// 0.917, so formulas that fade to nothing at 1 still leave something on the last frame. The cast
// avoids integer division, and a count of 0 or 1 gives 0 instead of dividing.
double phaseOf(int index, int count) {
    return count > 1 ? static_cast<double>(index) / count : 0.0;
}

// One drawer serves both bomb rows of the atlas: the prefix decides between a red heart and a pale
// spade, and a prefix without "Heart" gets the spade.
Canvas bomb(int w, int h, const std::string& prefix, int index, int count) {
    Canvas c(w, h);
    const bool heart = prefix.find("Heart") != std::string::npos;
    const double r = w * 0.34, cx = w * 0.5, cy = h * 0.56;
    c.fillCircle(cx, cy, r + 2, ink());
    c.fillCircle(cx, cy, r, {50, 40, 70, 255});
    c.fillCircle(cx - r * 0.35, cy - r * 0.35, r * 0.2, {140, 130, 170, 255});
    Points emblem = heart ? heartShape(cx, cy + 1, r * 1.1) : spadeShape(cx, cy, r * 1.2);
    c.fillPolygon(emblem, heart ? Rgba{240, 40, 70, 255} : Rgba{230, 230, 245, 255});
    c.line(cx + r * 0.5, cy - r * 0.8, cx + r * 0.8, cy - r * 1.15, 2, {200, 170, 120, 255});
    // The spark sits on the end of the fuse line, so both must use the same end point. Its radius
    // jumps by 3 on odd frames and creeps up with the phase: 4, 7.25, 4.5 and 7.75 over four
    // frames.
    radialGlow(c, cx + r * 0.8, cy - r * 1.15, 4 + (index % 2) * 3.0 + phaseOf(index, count),
               {255, 220, 80, 255});
    return c;
}

// Crescent built around the origin and only then turned and moved to (cx, cy), so the turn pivots
// on the scythe's hub and not on the blade's own middle.
Points bladeShape(double cx, double cy, double r, double turn) {
    Points p;
    // Outer edge, 13 points from 27 to 180 degrees. The sine is negated because y grows downwards,
    // which puts the arc above the hub.
    for (int i = 0; i <= 12; ++i) {
        double a = kPi * 0.15 + kPi * 0.85 * i / 12;
        p.emplace_back(std::cos(a) * r, -std::sin(a) * r);
    }
    // The inner edge runs backwards so that the two arcs join into one closed outline; in the
    // forward direction the polygon would cross itself. It is flatter and shifted right by 0.22 r,
    // so at 180 degrees the blade spans from -r to -0.4 r.
    for (int i = 12; i >= 0; --i) {
        double a = kPi * 0.15 + kPi * 0.85 * i / 12;
        p.emplace_back(std::cos(a) * r * 0.62 + r * 0.22, -std::sin(a) * r * 0.55);
    }
    return transformed(p, cx, cy, 1.0, turn);
}

// Two blades half a turn apart share one hub. The hub is painted last so that it covers the place
// where they meet.
Canvas smallScythe(int w, int h, double turn) {
    Canvas c(w, h);
    for (int k = 0; k < 2; ++k) {
        outlined(c, bladeShape(w / 2.0, h / 2.0, w * 0.42, turn + k * 180), {220, 225, 240, 255},
                 1.2);
    }
    c.fillCircle(w / 2.0, h / 2.0, w * 0.1, {120, 60, 160, 255});
    return c;
}

// The heart grows from 0.35 to 0.7 of the width and stops growing once t * 1.4 reaches 1, which is
// frame 18 of 24. The sine then swells or shrinks it by up to 8 percent, with a period of about
// 4.8 frames. It depends on the index and not on t, so changing the frame count leaves the beat's
// pace per frame alone.
Canvas homingHeart(int w, int h, const std::string&, int index, int count) {
    Canvas c(w, h);
    // Gathers light, beats twice, and leaves at frame 19.
    const double t = phaseOf(index, count);
    const double size =
        w * (0.35 + 0.35 * std::min(1.0, t * 1.4)) * (1 + 0.08 * std::sin(index * 1.3));
    // The alpha climbs from 80 to about 176 on the last of 24 frames, so the cast to eight bits
    // cannot overflow while t stays below 1.
    radialGlow(c, w / 2.0, h / 2.0, w * 0.5,
               {255, 80, 120, static_cast<std::uint8_t>(80 + 100 * t)});
    outlined(c, heartShape(w / 2.0, h / 2.0, size), {255, 60, 100, 255}, 3);
    c.fillCircle(w * 0.42, h * 0.42, size * 0.08, {255, 255, 255, 200});
    return c;
}

// The pose name passed on is "HERO HEY", not the atlas prefix, which is ignored. The frames can
// therefore be named funnyThing while showing an existing pose.
Canvas laughingHero(int w, int h, const std::string&, int index, int count) {
    return figureFrame(w, h, characterColour("HERO"), "HERO", "HERO HEY", index, count);
}

// Both choices come from words found anywhere in the prefix, because the four names do not share
// one order: "yellowreplay" starts with the colour and "cancelyellow" ends with it. Without
// "yellow" the button is blue, and without "replay" it reads CANCEL.
Canvas pauseButton(int w, int h, const std::string& prefix, int, int) {
    Canvas c(w, h);
    const bool lit = prefix.find("yellow") != std::string::npos;
    const Rgba fill = lit ? Rgba{255, 210, 60, 255} : Rgba{60, 110, 220, 255};
    c.fillRoundRect(0, 0, w, h, h / 3, ink());
    // The fill is inset by 5 on each side, which leaves the ink beneath as a border. Its corner
    // radius shrinks by 4 to follow the outer curve: 29 inside 33 for a height of 100.
    c.fillRoundRect(5, 5, w - 10, h - 10, h / 3 - 4, fill);
    if (lit) {
        c.fillRoundRect(5, 5, w - 10, (h - 10) / 2, h / 3 - 4, {255, 255, 255, 70});
    }
    WordStyle s = wordColours({255, 255, 255, 255},
                              lit ? Rgba{255, 250, 220, 255} : Rgba{200, 220, 255, 255});
    s.outlineWidth = 4;
    wordArt(c, prefix.find("replay") != std::string::npos ? "REPLAY" : "CANCEL", 16, 14, w - 32,
            h - 28, s);
    return c;
}

// The square root makes the blast expand fast and then slow down, from 0.15 to about 0.47 of the
// width over 12 frames. The alpha falls with t squared, so it stays strong early on and is about
// 40 on the last frame.
Canvas explosionFrame(int w, int h, const std::string&, int index, int count) {
    Canvas c(w, h);
    const double t = phaseOf(index, count);
    const double r = w * (0.15 + 0.33 * std::sqrt(t));
    const auto alpha = static_cast<std::uint8_t>(255 * (1 - t * t));
    // The generator restarts from the same seed in each frame. Each speck thus keeps its angle and
    // its relative distance and simply flies outwards as r grows; a seed that varied by frame
    // would make the specks jump about.
    Rng rng(77);
    radialGlow(c, w / 2.0, h / 2.0, r * 1.4, Rgba{255, 200, 80, alpha});
    Points burst = starShape(w / 2.0, h / 2.0, r, r * 0.6, 11, index * 9.0);
    // The two stars have different point counts and turn in opposite directions, 9 and 7 units per
    // frame, so the flame seems to churn as it spreads.
    c.fillPolygon(burst, Rgba{255, 110, 30, alpha});
    c.fillPolygon(starShape(w / 2.0, h / 2.0, r * 0.65, r * 0.4, 9, index * -7.0),
                  Rgba{255, 230, 120, alpha});
    // Each speck takes two random numbers, angle first and distance second. Another draw inside
    // the loop would move the specks that follow. The radius shrinks to nothing as t nears 1.
    for (int i = 0; i < 10; ++i) {
        double a = rng.unit() * 2 * kPi, d = r * (0.9 + rng.unit() * 0.5);
        c.fillCircle(w / 2.0 + std::cos(a) * d, h / 2.0 + std::sin(a) * d, w * 0.03 * (1 - t),
                     Rgba{90, 80, 80, alpha});
    }
    return c;
}

// Shared by the animated TNT atlas and the still btnt.png. All measures scale with size except the
// outline, which is kept at 1.5 or more so that it does not vanish on small pictures.
void dynamite(Canvas& c, double cx, double cy, double size, int frame) {
    const double o = std::max(1.5, size / 30);
    // The sticks are 0.22 of the size wide and spaced by the same amount, so they touch without a
    // gap and span 0.66. The band drawn after them is 0.72 wide and sticks out by 0.03 on either
    // side, as if wrapped round the bundle.
    for (int k = -1; k <= 1; ++k) {
        Points stick = {{cx + k * size * 0.22 - size * 0.11, cy - size * 0.3},
                        {cx + k * size * 0.22 + size * 0.11, cy - size * 0.3},
                        {cx + k * size * 0.22 + size * 0.11, cy + size * 0.38},
                        {cx + k * size * 0.22 - size * 0.11, cy + size * 0.38}};
        outlined(c, stick, {220, 40, 40, 255}, o);
    }
    c.fillRect(static_cast<int>(cx - size * 0.36), static_cast<int>(cy - size * 0.02),
               static_cast<int>(size * 0.72), static_cast<int>(size * 0.12), {240, 220, 180, 255});
    c.line(cx, cy - size * 0.3, cx + size * 0.12, cy - size * 0.45, o * 1.2, ink());
    // The spark cycles through three radii, 0.12, 0.17 and 0.22 of the size, so frame 3 looks like
    // frame 0 again.
    radialGlow(c, cx + size * 0.12, cy - size * 0.45, size * (0.12 + 0.05 * (frame % 3)),
               {255, 230, 90, 255});
}

// The centre lies a little below the middle to make room for the fuse. At 120 by 120 the size is
// 96 and the fuse tip is at y 22.8, so even the largest spark, 21.1 in radius, stays inside the
// frame.
Canvas tntFrame(int w, int h, const std::string&, int index, int) {
    Canvas c(w, h);
    dynamite(c, w / 2.0, h * 0.55, w * 0.8, index);
    return c;
}

Canvas orbFlash(int w, int h, const std::string&, int index, int count) {
    Canvas c(w, h);
    // The heart flashes at the cue frames (9, 36, 74) and cracks after the last one.
    auto near = [&](int cue) { return std::max(0.0, 1.0 - std::abs(index - cue) / 4.0); };
    // Each cue contributes a ramp that is 1 on its own frame and drops to 0 four frames away, so
    // frame 11 gives 0.5. The cues are far enough apart that the ramps never overlap, and the
    // maximum just picks the one that is active.
    const double flash = std::max({near(9), near(36), near(74)});
    radialGlow(c, w / 2.0, h / 2.0, h * (0.4 + 0.3 * flash),
               {255, 255, 255, static_cast<std::uint8_t>(60 + 190 * flash)});
    const Rgba fill = mix({230, 20, 40, 255}, {255, 255, 255, 255}, flash);
    outlined(c, heartShape(w / 2.0, h / 2.0, h * 0.55), fill, 3);
    // The crack starts at frame 75, one after the last cue, while the heart is still 0.75 of the
    // way to white, and stays to the end of the atlas.
    if (index > 74) {
        strokePath(
            c,
            {{w * 0.5, h * 0.3}, {w * 0.46, h * 0.48}, {w * 0.53, h * 0.56}, {w * 0.49, h * 0.75}},
            3, ink(), false);
    }
    (void)count;
    return c;
}

// Built on the first call and kept until the program ends, so the returned reference stays valid
// however late a job uses it.
const std::vector<AtlasRecipe>& hudAtlases() {
    static const std::vector<AtlasRecipe> table = [] {
        std::vector<AtlasRecipe> t = {
            customAtlas(kShared, "bullets/Bombs", 40, 40, bomb,
                        {{"Bomb Heart", 4}, {"Bomb Spade", 4}}),
            customAtlas(kShared, "bullets/bullets2", 40, 40,
                        [](int w, int h, const std::string&, int i, int n) {
                            // The turn stops one step short of a full circle, 0, 90, 180 and 270
                            // for four frames, so looping back to the first frame continues the
                            // spin without showing one angle twice in a row.
                            return smallScythe(w, h, 360.0 * i / n);
                        },
                        {{"bullets2 scythe", 4}}),
            // The homing heart leaves at frame index 19.
            customAtlas(kShared, "bullets/attackanimation", 120, 120, homingHeart,
                        {{"attackanimation", 24}}),
            customAtlas(kShared, "pauseAlt/heroLol", 300, 300, laughingHero, {{"funnyThing", 6}}),
            // One frame each: the plain frame comes from the blue prefix, the highlight from
            // yellow.
            customAtlas(
                kShared, "pauseAlt/pauseUI", 300, 100, pauseButton,
                {{"bluereplay", 1}, {"yellowreplay", 1}, {"bluecancel", 1}, {"cancelyellow", 1}}),
            customAtlas(kShared, "explosion", 300, 300, explosionFrame, {{"explosion", 12}}),
            customAtlas(kShared, "TNT", 120, 120, tntFrame, {{"tnt", 4}}),
            // Cues run at frames 9, 36 and 74.
            customAtlas(kShared, "orbs_lo", 320, 180, orbFlash, {{"orb flash when they", 80}}),
        };
        // The three portraits differ from the entries above in that the colour name is set after
        // the recipe is made. It has to be set before the loop below, which reads it to look up
        // the colour and to name the speaker.
        AtlasRecipe qor = atlasRecipe(kShared, "dialoguestuff/ports/quorvanetalkingsprites", 400,
                                      480, Look::Portrait,
                                      {{"quorvane talk5", 4},
                                       {"quorvane talk1 christ", 4},
                                       {"quorvane talk2 encoraged-devilish", 4},
                                       {"quorvane talk3 tired", 4},
                                       {"quorvane talk4 wah", 4}});
        qor.colourName = "Quorvane";
        AtlasRecipe pal = atlasRecipe(kShared, "dialoguestuff/ports/PAL_Talking", 400, 480,
                                      Look::Portrait, {{"PAL Talking", 4}});
        pal.colourName = "PAL_assets";
        AtlasRecipe hero = atlasRecipe(kShared, "dialoguestuff/ports/hero_talking", 400, 480,
                                       Look::Portrait, {{"HEROTalk", 4}});
        hero.colourName = "HERO";
        // The loop goes over pointers so that the edits reach the recipes themselves. The
        // push_back comes last because it copies the recipe; a field changed after it would not
        // reach the table.
        for (AtlasRecipe* r : {&qor, &pal, &hero}) {
            const Rgba colour = characterColour(r->colourName);
            // Colour and name are captured by value, since the lambda lives on in the static table
            // after qor, pal and hero are gone.
            r->draw = [colour, who = r->colourName](int w, int h, const std::string& prefix, int i,
                                                    int n) {
                return portraitFrame(w, h, colour, who, prefix, i, n);
            };
            r->look = Look::Custom;
            t.push_back(*r);
        }
        return t;
    }();
    return table;
}

// Makes a drawer with its text, colours and sizes baked in. The lambda copies the pointer and not
// the characters, so text must outlive the table; string literals do, but the c_str() of a
// temporary string would not.
PictureDrawer word(const char* text, Rgba top, Rgba bottom, int margin = 6, int outline = 0) {
    return [=](int w, int h) {
        WordStyle s = wordColours(top, bottom);
        s.outlineWidth = outline;
        return wordPicture(w, h, text, s, margin);
    };
}

// Large digits get a thick outline and a shadow. The 12 by 12 pixel digits have no room for that,
// so they drop the shadow, use a one-pixel outline and give up the margin.
PictureDrawer digit(int d, bool pixel) {
    return [d, pixel](int w, int h) {
        WordStyle s = wordColours({255, 255, 255, 255}, {170, 210, 255, 255});
        s.outlineWidth = pixel ? 1 : 9;
        s.shadow = !pixel;
        // Narrow glyph in the middle of the frame: the digits are placed 17 px apart at 0.225.
        const int margin = pixel ? 0 : w / 8;
        return wordPicture(w, h, std::to_string(d), s, margin);
    };
}

// Pixel icons of the status effects, 10×10, drawn at 4.5 from x 1250: their ink stays in the
// top eight rows so the lowest icon (y 700) ends inside the window.
Canvas effectIcon(const std::string& name) {
    // Each icon has eight rows of exactly ten characters, and the loop below reads ten from each
    // row without checking, so a shorter row must not be added. The last two rows of the 10 by 10
    // canvas stay transparent.
    static const std::vector<std::pair<std::string, std::vector<std::string>>> art = {
        {"Weakness",
         {"..XXXXXX..", ".X......X.", "X..X..X..X", "X........X", "X..XXXX..X", ".X.X..X.X.",
          "..XXXXXX..", ".........."}},
        {"Strength",
         {"...XX.....", "..XXXX....", "..XXXX.XX.", "...XXXXXX.", "..XXXXXXX.", ".XXXXXXXX.",
          ".XXXXXXX..", "..XXXXX..."}},
        {"Speed",
         {".....XXX..", "....XXX...", "...XXX....", "..XXXXXX..", "....XXX...", "...XXX....",
          "..XX......", ".X........"}},
        {"Invisability",
         {"..XXXXXX..", ".XX....XX.", "XX..XX..XX", "X..XXXX..X", "XX..XX..XX", ".XX....XX.",
          "..XXXXXX..", "X........X"}},
        {"Blind",
         {"X........X", ".XXXXXXXX.", "XX.XXXX.XX", "X.XX..XX.X", "XX.XXXX.XX", ".XXXXXXXX.",
          "....X.....", "...X......"}},
        {"Posion",
         {"...XXXX...", "..XXXXXX..", ".XX.XX.XX.", ".XXXXXXXX.", "..XX..XX..", "...XXXX...",
          "..X.XX.X..", "..X....X.."}},
        {"Regeneration",
         {"...XXXX...", "...XXXX...", "XXXXXXXXXX", "XXXXXXXXXX", "XXXXXXXXXX", "...XXXX...",
          "...XXXX...", "...XXXX..."}},
        {"Luck",
         {"..XX..XX..", ".XXXX.XXXX", ".XXXXXXXX.", "...XXXX...", ".XXXXXXXX.", "XXXX.XXXX.",
          "..XX.XX...", ".....X...."}},
    };
    // The names here, in the art table and in the list in hudImages must be spelt alike, "Posion"
    // and "Invisability" included. A name without a colour is drawn in white, and one without art
    // gives an empty icon.
    const std::vector<std::pair<std::string, Rgba>> colours = {
        {"Weakness", {150, 150, 170, 255}},   {"Strength", {255, 120, 40, 255}},
        {"Speed", {255, 230, 60, 255}},       {"Invisability", {160, 220, 255, 255}},
        {"Blind", {90, 60, 140, 255}},        {"Posion", {120, 220, 60, 255}},
        {"Regeneration", {255, 70, 90, 255}}, {"Luck", {60, 210, 100, 255}}};
    Canvas c(10, 10);
    Rgba colour{255, 255, 255, 255};
    for (const auto& [n, col] : colours) {
        if (n == name) {
            colour = col;
        }
    }
    for (const auto& [n, rows] : art) {
        if (n != name) {
            continue;
        }
        for (int y = 0; y < static_cast<int>(rows.size()); ++y) {
            for (int x = 0; x < 10; ++x) {
                if (rows[y][x] == 'X') {
                    // A darker lower half gives the icon some shape at 4.5 times.
                    c.set(x, y, y >= 5 ? colour.scaled(0.75) : colour);
                }
            }
        }
    }
    return c;
}

// The border is drawn inside the given size, so the coloured area is one pixel smaller on each
// side.
Canvas bar(int w, int h, Rgba colour) {
    Canvas c(w, h, colour);
    c.strokeRect(0, 0, w, h, 1, {0, 0, 0, 255});
    return c;
}

// The speaker box sits in the lower third of a full-screen sheet; the name plate's colour tells
// who speaks.
Canvas speakerBox(const std::string& who) {
    Canvas c(1280, 720);
    // A name other than palbox or herobox takes Quorvane's colour.
    const Rgba colour = characterColour(who == "palbox"    ? "PAL_assets"
                                        : who == "herobox" ? "HERO"
                                                           : "Quorvane");
    // The outline reaches y 700 and leaves 20 pixels below it. The light panel is inset by 8 so
    // that the ink shows as a border, and the thin strip across its top repeats the speaker's
    // colour.
    c.fillRoundRect(60, 470, 1160, 230, 30, ink());
    c.fillRoundRect(68, 478, 1144, 214, 26, {248, 244, 236, 245});
    c.fillRoundRect(68, 478, 1144, 14, 8, colour);
    // Only qorbox has its name plate on the left; the others have it on the right, where it ends
    // at x 1190, inside the box's right edge at 1220.
    const int plateX = who == "qorbox" ? 90 : 1000;
    c.fillRoundRect(plateX - 4, 440, 198, 56, 16, ink());
    c.fillRoundRect(plateX, 444, 190, 48, 14, colour);
    c.fillCircle(plateX + 30, 468, 12, {255, 255, 255, 200});
    // The small pointer starts at y 496, exactly where the plate's ink border ends (440 + 56), so
    // moving the plate means moving these points too.
    c.fillPolygon({{plateX + 90.0, 496}, {plateX + 120.0, 496}, {plateX + 100.0, 520}}, ink());
    return c;
}

// A big scythe with opaque harmful pixels on a transparent sheet.
Canvas scythe(bool companion) {
    Canvas c(400, 400);
    const Rgba handle = companion ? Rgba{60, 40, 90, 255} : Rgba{110, 70, 40, 255};
    // The same line is drawn twice, 22 wide in ink and 16 wide in colour, which leaves a 3-pixel
    // border along the handle.
    c.line(80, 360, 260, 80, 22, ink());
    c.line(80, 360, 260, 80, 16, handle);
    Points blade;
    // The angle runs from pi to 2 pi, where the sine is negative, so the curve bulges downwards:
    // it starts at (110, 110) and reaches (260, 170) at i = 10.
    for (int i = 0; i <= 20; ++i) {
        double a = kPi * (1.0 + i / 20.0);
        blade.emplace_back(260 + std::cos(a) * 150, 80 - std::sin(a) * 60 + 30);
    }
    // This last point forms the upper edge. It dips to y 120 in the middle, so the blade is 50
    // thick there and narrows towards both ends.
    blade.emplace_back(260, 120);
    outlined(c, blade, companion ? Rgba{200, 120, 255, 255} : Rgba{210, 215, 230, 255}, 4);
    return c;
}

// Six dots in one strip, with radii from 1 to 3.5 so that even the largest fits its 8 by 8 cell.
// The argument moves the base hue by 120 degrees, giving red, green and blue families for 0, 1 and
// 2.
Canvas particleStrip(int which) {
    std::vector<Canvas> cells;
    for (int i = 0; i < 6; ++i) {
        Canvas cell(8, 8);
        cell.fillCircle(4, 4, 1.0 + i * 0.5, Rgba::fromHsv(which * 120.0 + i * 10, 0.8, 1.0));
        cells.push_back(std::move(cell));
    }
    return gridSheet(cells, 6);
}

// Higher numbers shift the glow from red-orange towards yellow, hue 10 to 50, and widen the core
// from 0.12 to 0.22 of the width.
Canvas ember(int w, int h, int i) {
    Canvas c(w, h);
    radialGlow(c, w / 2.0, h / 2.0, w * 0.5, Rgba::fromHsv(10 + i * 8, 0.85, 1.0).withAlpha(230));
    c.fillCircle(w / 2.0, h / 2.0, w * (0.12 + 0.02 * i), {255, 240, 180, 255});
    return c;
}

// The hollow variant has no hole. It is a half-bright arrow with a smaller one in full colour on
// top, 0.9 and 0.55 of the width, so it stays opaque in the middle.
Canvas arrowBullet(int w, int h, Rgba colour, bool hollow) {
    Canvas c(w, h);
    Points a = arrowShape(w / 2.0, h / 2.0, w * 0.9, 90);
    outlined(c, a, hollow ? colour.scaled(0.5) : colour, 3);
    if (hollow) {
        c.fillPolygon(arrowShape(w / 2.0, h / 2.0, w * 0.55, 90), colour);
    }
    return c;
}

// A column of light: fully opaque (harmful) only in its core, glowing around it.
Canvas lightColumn(int w, int h, double core) {
    Canvas c(w, h);
    // The colour depends on x alone. Adding 0.5 measures from pixel centres, which keeps the
    // column symmetrical: with width 128 and core 0.3 the opaque columns are 45 to 82. Outside,
    // the alpha starts near 170 and fades towards 0 at the edges, so the glow never becomes
    // opaque. The core must stay below 1 for the division to work.
    for (int x = 0; x < w; ++x) {
        double d = std::abs(x + 0.5 - w / 2.0) / (w / 2.0);
        Rgba col = d < core
                       ? Rgba{255, 255, 235, 255}
                       : Rgba{255, 240, 150, static_cast<std::uint8_t>(170 * (1 - d) / (1 - core))};
        for (int y = 0; y < h; ++y) {
            c.set(x, y, col);
        }
    }
    return c;
}

// Serves both as bbb.png and as the background of the three stills, so a change here shows in all
// four pictures.
Canvas darkCover(int w, int h) {
    Canvas c(w, h);
    skyGradient(c, {10, 6, 24, 255}, {30, 10, 40, 255});
    starField(c, 60, h, 5, {200, 180, 255, 255});
    return c;
}

Canvas whiteBeam(int w, int h) {
    // Drawn three times larger from the top-left corner: x 427 of the frame lands on the
    // middle of the screen, where the box is.
    Canvas c(w, h, {255, 255, 255, 90});
    // The centre is given as a share of the width, so it moves along if the frame is resized. The
    // beam reaches 0.12 of the width to either side, about 77 pixels at 640.
    const double mid = w * 427.0 / 640;
    for (int x = 0; x < w; ++x) {
        double d = std::abs(x - mid) / (w * 0.12);
        if (d < 1) {
            for (int y = 0; y < h; ++y) {
                // Blended over the faint white already there, so the beam fades into the veil
                // without a hard edge. Halfway out, d is 0.5 and the alpha is 191.
                c.blend(x, y, {255, 255, 255, static_cast<std::uint8_t>(255 * (1 - d * d))});
            }
        }
    }
    return c;
}

// Scene 1 is a street with a crowd and Quorvane's "z witty" pose; another number gives the menu
// backdrop and the idle pose.
Canvas cutscene(int w, int h, int which) {
    Canvas c =
        which == 1 ? streetScene(w, h, false, 21) : menuBackdrop(w, h, {250, 130, 70, 255}, 8);
    if (which == 1) {
        Canvas people(w, h);
        crowd(people, h - 10, 9, h * 0.45, {120, 100, 160, 255}, 3, 2, 4);
        c.draw(people, 0, 0);
    }
    // Whole-number arithmetic, so the multiplication comes before the division; 6 / 10 on its own
    // would be 0. At 1280 by 720 the figures are 360 by 432, placed at x 268 and 652, which leaves
    // 24 pixels between their frames.
    const int fh = h * 6 / 10, fw = fh * 200 / 240;
    c.draw(figureFrame(fw, fh, characterColour("HERO"), "HERO", "HERO HEY", 2, 4),
           w * 35 / 100 - fw / 2, h - fh - 20);
    c.draw(figureFrame(fw, fh, characterColour("Quorvane"), "Quorvane",
                       which == 1 ? "quorvane z witty" : "quorvane idle dance", 2, 12),
           w * 65 / 100 - fw / 2, h - fh - 20);
    return c;
}

Canvas still(int w, int h, int which) {
    Canvas c = darkCover(w, h);
    radialGlow(c, w / 2.0, h / 2.0, h * 0.5, {200, 40, 60, 120});
    outlined(c, heartShape(w / 2.0, h / 2.0, h * (0.25 + 0.05 * which)), {200, 30, 50, 255}, 6);
    if (which > 1) {
        strokePath(
            c,
            {{w * 0.5, h * 0.38}, {w * 0.48, h * 0.5}, {w * 0.52, h * 0.55}, {w * 0.5, h * 0.65}},
            6, ink(), false);
    }
    return c;
}

// The base colour is translucent, alpha 170, so whatever lies behind the pause screen still shows
// through.
Canvas pauseBackdrop(int w, int h) {
    Canvas c(w, h, {20, 16, 40, 170});
    stripes(c, 80, 30, {255, 255, 255, 14});
    vignette(c, {0, 0, 0, 160}, 0.4);
    return c;
}

Canvas joyScreen(int w, int h) {
    Canvas c = menuBackdrop(w, h, {250, 210, 80, 255}, 11);
    c.fillCircle(w / 2.0, h * 0.45, h * 0.26, ink());
    c.fillCircle(w / 2.0, h * 0.45, h * 0.25, {255, 230, 90, 255});
    c.fillCircle(w / 2.0 - h * 0.09, h * 0.4, h * 0.03, ink());
    c.fillCircle(w / 2.0 + h * 0.09, h * 0.4, h * 0.03, ink());
    Points smile;
    // The angle sweeps half a circle. The negated cosine runs from left to right, and the added
    // sine pushes the middle down because y grows downwards, which makes a smile and not a frown.
    for (int i = 0; i <= 16; ++i) {
        double a = kPi * i / 16;
        smile.emplace_back(w / 2.0 - std::cos(a) * h * 0.14, h * 0.5 + std::sin(a) * h * 0.08);
    }
    strokePath(c, smile, h * 0.015, ink(), false);
    return c;
}

Canvas songBarBack(int w, int h) {
    Canvas c(w, h, ink());
    c.fillRect(1, 1, w - 2, h - 2, {60, 60, 80, 255});
    return c;
}

// Three nested pills, each inset by 2 more than the last, with the corner radius reduced to match.
// The yellow block at the left end takes 18 percent of the width, 36 pixels of 200.
Canvas hpFrame(int w, int h) {
    Canvas c(w, h);
    c.fillRoundRect(0, 0, w, h, h / 2, ink());
    c.fillRoundRect(2, 2, w - 4, h - 4, h / 2 - 2, {90, 30, 30, 255});
    c.fillRoundRect(4, 4, w * 18 / 100, h - 8, h / 2 - 4, {255, 220, 80, 255});
    return c;
}

// The heart and its crack end above the text, which starts at 0.55 of the height and takes 0.4 of
// it: y 220 to 380 in a picture 400 high.
Canvas gameOverWord(int w, int h) {
    Canvas c(w, h);
    outlined(c, heartShape(w / 2.0, h * 0.3, h * 0.4), {200, 30, 50, 255}, 4);
    strokePath(
        c, {{w * 0.5, h * 0.14}, {w * 0.47, h * 0.27}, {w * 0.53, h * 0.33}, {w * 0.5, h * 0.46}},
        4, ink(), false);
    WordStyle s = wordColours({255, 90, 90, 255}, {160, 20, 40, 255});
    s.outlineWidth = 8;
    wordArt(c, "GAME OVER", 10, static_cast<int>(h * 0.55), w - 20, static_cast<int>(h * 0.4), s);
    return c;
}

Canvas fallingPicture(int w, int h) {
    Canvas c(w, h);
    c.fillRoundRect(0, 0, w, h, w / 12, ink());
    c.fillRoundRect(8, 8, w - 16, h - 16, w / 14, {250, 248, 240, 255});
    outlined(c, spadeShape(w / 2.0, h / 2.0, w * 0.6), {40, 30, 60, 255}, 0);
    // The stem is a separate rectangle from the middle downwards in the spade's colour. The spade
    // has outline width 0, so no line separates the two.
    c.fillRect(w / 2 - w / 30, h / 2, w / 15, h / 4, {40, 30, 60, 255});
    return c;
}

// Unlike the atlas table, this one is partly filled by loops, for families of pictures that differ
// only in number, name or colour. The file name and the drawer's captured value are set together
// in each loop, so they have to stay in step.
const std::vector<ImageRecipe>& hudImages() {
    static const std::vector<ImageRecipe> table = [] {
        const Rgba white{255, 255, 255, 255};
        std::vector<ImageRecipe> t = {
            {kShared + "retro/pixelUI/ready-pixel.png", 100, 50,
             word("READY", {255, 240, 150, 255}, {255, 160, 60, 255}, 2, 2)},
            {kShared + "retro/pixelUI/set-pixel.png", 100, 50,
             word("SET", {150, 255, 200, 255}, {60, 200, 120, 255}, 2, 2)},
            {kShared + "retro/pixelUI/date-pixel.png", 100, 50,
             word("GO!", {255, 150, 200, 255}, {255, 60, 120, 255}, 2, 2)},
            {kShared + "bullets/spade.png", 24, 24,
             [](int w, int h) {
                 Canvas c(w, h);
                 outlined(c, spadeShape(w / 2.0, h / 2.0 - 1, w * 0.95), {40, 30, 70, 255}, 1.2,
                          {255, 255, 255, 255});
                 c.fillRect(w / 2 - 1, h / 2, 3, h / 3, {40, 30, 70, 255});
                 return c;
             }},
            {kShared + "bullets/smallspin.png", 32, 32,
             [](int w, int h) { return smallScythe(w, h, 20); }},
            {kShared + "bullets/NO.png", 128, 720,
             [](int w, int h) { return lightColumn(w, h, 0.3); }},
            {kShared + "bullets/www.png", 64, 72,
             [](int w, int h) { return lightColumn(w, h, 0.35); }},
            {kShared + "bullets/aaa.png", 300, 300, fallingPicture},
            {kShared + "bullets/btnt.png", 150, 150,
             [](int w, int h) {
                 Canvas c(w, h);
                 // The fixed frame number 1 picks the middle spark size for this still picture.
                 dynamite(c, w / 2.0, h * 0.55, w * 0.8, 1);
                 return c;
             }},
            {kShared + "bullets/lmao.png", 400, 400, [](int, int) { return scythe(true); }},
            {kShared + "dialoguestuff/cutscenes/scene1.png", 1280, 720,
             [](int w, int h) { return cutscene(w, h, 1); }},
            {kShared + "dialoguestuff/cutscenes/scene2.png", 1280, 720,
             [](int w, int h) { return cutscene(w, h, 2); }},
            {kShared + "dialoguestuff/still1.png", 1280, 720,
             [](int w, int h) { return still(w, h, 1); }},
            {kShared + "dialoguestuff/still2.png", 1280, 720,
             [](int w, int h) { return still(w, h, 2); }},
            {kShared + "dialoguestuff/still3.png", 1280, 720,
             [](int w, int h) { return still(w, h, 3); }},
            {kShared + "pauseAlt/pauseBG.png", 1280, 720, pauseBackdrop},
            {kShared + "her.png", 200, 200,
             [](int w, int h) {
                 Canvas c(w, h);
                 outlined(c, heartShape(w / 2.0, h / 2.0, w * 0.9), {240, 40, 80, 255}, 5);
                 return c;
             }},
            {kShared + "sick.png", 400, 150,
             word("SICK!!", {140, 255, 255, 255}, {200, 90, 255, 255}, 10, 9)},
            {kShared + "good.png", 400, 150,
             word("GOOD!", {170, 255, 140, 255}, {40, 190, 70, 255}, 10, 9)},
            {kShared + "bad.png", 400, 150,
             word("BAD", {255, 200, 120, 255}, {230, 110, 30, 255}, 10, 9)},
            {kShared + "shit.png", 400, 150,
             word("SHIT", {200, 170, 140, 255}, {120, 80, 60, 255}, 10, 9)},
            {kShared + "combo.png", 400, 150, word("COMBO", white, {255, 220, 120, 255}, 10, 9)},
            {kShared + "ready.png", 600, 300,
             word("READY?", {255, 240, 150, 255}, {255, 150, 50, 255}, 20, 14)},
            {kShared + "set.png", 600, 300,
             word("SET...", {150, 255, 210, 255}, {50, 200, 130, 255}, 20, 14)},
            {kShared + "go.png", 600, 300,
             word("GO!", {255, 160, 210, 255}, {255, 50, 110, 255}, 20, 14)},
            {kShared + "healthBar.png", 601, 19, songBarBack},
            // Drawn three times larger from (0, 0): 640×360 covers the whole window.
            {kShared + "bbb.png", 640, 360, darkCover},
            {kShared + "www.png", 640, 360, whiteBeam},
            {kShared + "boxblack.png", 400, 300,
             [](int w, int h) {
                 Canvas c(w, h, {6, 4, 12, 255});
                 for (int x = 0; x < w; x += 25) {
                     c.fillRect(x, 0, 1, h, {40, 30, 70, 255});
                 }
                 for (int y = 0; y < h; y += 25) {
                     c.fillRect(0, y, w, 1, {40, 30, 70, 255});
                 }
                 return c;
             }},
            {kShared + "battlebar.png", 200, 20, hpFrame},
            {kShared + "gameover.png", 600, 400, gameOverWord},
            {kShared + "Joy_Is_Endless.png", 1280, 720, joyScreen},
        };
        // The pixel versions repeat the colours of the large judgement words above, so a colour
        // changed in one place needs the same change in the other.
        const std::vector<std::tuple<const char*, const char*, Rgba, Rgba>> pixelWords = {
            {"sick", "SICK", {140, 255, 255, 255}, {200, 90, 255, 255}},
            {"good", "GOOD", {170, 255, 140, 255}, {40, 190, 70, 255}},
            {"bad", "BAD", {255, 200, 120, 255}, {230, 110, 30, 255}},
            {"shit", "SHIT", {200, 170, 140, 255}, {120, 80, 60, 255}},
            {"combo", "COMBO", white, {255, 220, 120, 255}}};
        // The list itself is gone once the table is built, but the drawers keep only pointers to
        // its string literals, which last as long as the program.
        for (const auto& [name, text, top, bottom] : pixelWords) {
            t.push_back({kShared + "retro/pixelUI/" + name + "-pixel.png", 60, 24,
                         word(text, top, bottom, 1, 1)});
        }
        for (int d = 0; d < 10; ++d) {
            t.push_back({kShared + "num" + std::to_string(d) + ".png", 100, 120, digit(d, false)});
            t.push_back({kShared + "retro/pixelUI/num" + std::to_string(d) + "-pixel.png", 12, 12,
                         digit(d, true)});
        }
        const std::vector<std::pair<const char*, Rgba>> arrowColours = {
            {"red", {249, 57, 63, 255}},
            {"pink", {255, 120, 200, 255}},
            {"green", {18, 220, 5, 255}},
            {"blue", {0, 200, 255, 255}}};
        for (const auto& [colour, rgba] : arrowColours) {
            for (const char* variant : {"1", "2"}) {
                // Wrapped in a std::string because comparing two char pointers with == would
                // compare addresses and not text.
                const bool hollow = std::string(variant) == "2";
                // A plain copy for the lambda to capture, since C++17 does not allow a structured
                // binding such as rgba to be captured directly.
                const Rgba col = rgba;
                t.push_back(
                    {kShared + "bullets/arrow/" + colour + variant + ".png", 64, 64,
                     [col, hollow](int w, int h) { return arrowBullet(w, h, col, hollow); }});
            }
        }
        for (const char* name : {"Weakness", "Strength", "Speed", "Invisability", "Blind", "Posion",
                                 "Regeneration", "Luck"}) {
            // Copied into a string that the lambda then owns, so the drawer does not depend on the
            // loop variable.
            const std::string n = name;
            t.push_back({kShared + "effecticons/" + n + ".png", 10, 10,
                         [n](int, int) { return effectIcon(n); }});
        }
        for (int i = 0; i < 6; ++i) {
            t.push_back({kShared + "Particlebits" + std::to_string(i) + ".png", 16, 16,
                         [i](int w, int h) { return ember(w, h, i); }});
        }
        return t;
    }();
    return table;
}

} // namespace

// The jobs hold the pack by reference, so it must outlive the run of the task list and not just
// this call. The two tables are static and need no such care.
void addHudJobs(TaskList& jobs, Pack& pack) {
    addAtlasJobs(jobs, pack, hudAtlases());
    addImageJobs(jobs, pack, hudImages());
    jobs.add([&pack] {
        writeImage(pack, kShared + "redbar.png", bar(600, 19, {255, 0, 0, 255}));
        // Despite its file name, this bar is bright green.
        writeImage(pack, kShared + "bluebar.png", bar(600, 19, {102, 255, 51, 255}));
        // The pulse of the last song: red at the edges, clear where the singers and lanes are.
        Canvas red(1280, 720);
        vignette(red, {255, 20, 20, 190}, 0.35);
        writeImage(pack, kShared + "red.png", red);
        // The battle heart starts at the centre and collides with opaque pixels only.
        Canvas box = hollowFrame(400, 300, 12, {255, 255, 255, 255});
        // The coloured line lies 4 to 6 pixels from the edge, within the 12-pixel frame, so it
        // recolours pixels that are already opaque and leaves the opening as it was. The larger
        // box below works the same way, with its line at 5 to 8 inside a frame of 14.
        box.strokeRect(4, 4, 392, 292, 2, {120, 200, 255, 255});
        writeImage(pack, kShared + "box.png", box);
        Canvas big = hollowFrame(700, 450, 14, {255, 255, 255, 255});
        big.strokeRect(5, 5, 690, 440, 3, {255, 90, 140, 255});
        writeImage(pack, kShared + "bigbox.png", big);
        writeImage(pack, kShared + "bullets/whynot.png", scythe(false));
        // These names serve twice, as file names and as the keys speakerBox compares to choose
        // colour and plate side, so renaming one means changing both places.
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
