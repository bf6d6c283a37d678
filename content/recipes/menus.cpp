// Screens before the first song: title, menus, story menu, trophies, credits, health icons.
#include "recipes/recipes.hpp"

#include "art/figure.hpp"
#include "art/painter.hpp"
#include "art/props.hpp"
#include "art/scenes.hpp"
#include "art/text.hpp"
#include "core/rng.hpp"

#include <array>
#include <cmath>

namespace content {

namespace {

// Describes the menu artwork as two tables of recipes, one for animated atlases and one for single
// pictures, and hands both to the job list. Each recipe pairs an output name and a size with a
// drawing function. Atlas drawers also receive the animation prefix, the frame index and the frame
// count, and several of them read the prefix to decide what to draw. Picture drawers get only a
// size, so any other choice is captured in a lambda. Both tables are built on first use and kept
// for the life of the program.
const std::string kImages = "assets/images/";

// Each entry is the file name of a trophy picture and also the seed of its look, so renaming one
// changes its colour and badge as well as its path. An ending of "fc" selects the gold ribbon.
const char* const kTrophyArt[] = {"relinked",   "explosion",   "xbeat",      "iron",
                                  "jesterart",  "tobren",      "alleffects", "bunny",
                                  "life",       "miss",        "100",        "nodeath",
                                  "relinkedfc", "explosionfc", "xbeatfc",    "ironfc"};

// Half a sine wave over the loop: with 6 frames, index 0 gives 0, index 3 gives 1 and index 5
// gives 0.5, so the wrap to frame 0 continues the fall. A single frame gets 0.
double pulseOf(int index, int count) {
    return count > 1 ? std::sin(static_cast<double>(index) / count * kPi) : 0.0;
}

// The title logo. The title screen places its frame at (-150, -100): the logo is drawn clear of
// that corner so all of it shows.
constexpr int kLogoW = 620, kLogoH = 450;
Canvas titleLogo(int w, int h, const std::string&, int index, int count) {
    Canvas c(w, h);
    // Largest on the beat (frame 0), settling back over the frames.
    const double bump = 1.0 - 0.06 * (count > 1 ? static_cast<double>(index) / (count - 1) : 0);
    // The centre (380, 270) of a 420 by 300 area; every box below shrinks towards this point, so
    // the logo pulses in place.
    const double cx = 170 + 420 / 2.0, cy = 120 + 300 / 2.0;
    // Takes two corners at full size and returns x, y, width and height scaled about the centre.
    // On the last frame bump is 0.94, so a left edge of 185 becomes 380 - 195 * 0.94 = 196.7, cut
    // to 196.
    auto box = [&](double x0, double y0, double x1, double y1) {
        return std::array<int, 4>{
            static_cast<int>(cx + (x0 - cx) * bump), static_cast<int>(cy + (y0 - cy) * bump),
            static_cast<int>((x1 - x0) * bump), static_cast<int>((y1 - y0) * bump)};
    };
    auto [px, py, pw, ph] = box(185, 135, 575, 405);
    // Painted from the back forwards: a dark border 6 pixels wider on each side, the plate, then
    // an inner panel inset by 10. Another order would hide the smaller layers.
    c.fillRoundRect(px - 6, py - 6, pw + 12, ph + 12, 40, ink());
    c.fillRoundRect(px, py, pw, ph, 36, {250, 180, 40, 255});
    c.fillRoundRect(px + 10, py + 10, pw - 20, ph - 20, 30, {255, 120, 60, 255});
    // The star is placed and sized from the scaled plate, so it follows the bump without going
    // through box.
    outlined(c, starShape(px + pw * 0.9, py + ph * 0.12, ph * 0.16, ph * 0.07, 5),
             {255, 250, 200, 255}, 4);
    WordStyle big = wordColours({255, 255, 255, 255}, {255, 230, 120, 255});
    big.outlineWidth = 7;
    auto [ax, ay, aw, ah] = box(200, 150, 560, 290);
    wordArt(c, "ZESTREL", ax, ay, aw, ah, big);
    WordStyle small = wordColours({140, 230, 255, 255}, {60, 140, 255, 255});
    small.outlineWidth = 5;
    auto [bx, by, bw, bh] = box(220, 295, 540, 390);
    wordArt(c, "VS QUORVANE", bx, by, bw, bh, small);
    return c;
}

// The big singer of the title screen: drawn at half size with its frame at (132, -450), so
// the figure keeps to the part of the frame that lands on screen, above the "press enter" line.
Canvas titleSinger(int w, int h, const std::string&, int index, int count) {
    Canvas c(w, h);
    // A glow behind the singer and a spotlight at its feet, inside the part of the frame on
    // screen.
    radialGlow(c, 510, 960, 280, {150, 100, 255, 170});
    fillEllipse(c, 510, 1296, 220, 26, {255, 255, 255, 40});
    // The atlas prefix is not passed on: the figure is asked for an "idle dance" pose, with this
    // animation's index and count.
    Canvas figure =
        figureFrame(560, 672, characterColour("Quorvane"), "Quorvane", "idle dance", index, count);
    // At x 230 the 560 pixel wide figure is centred on 510, the same x as the glow and the
    // spotlight. Moving one means moving all three. It is drawn last so that both stay behind it.
    c.draw(figure, 230, 640);
    return c;
}

Canvas pressEnter(int w, int h, const std::string& prefix, int index, int count) {
    const bool pressed = prefix == "ENTER PRESSED";
    const double glow = pulseOf(index, count);
    // Only the waiting prompt uses glow, fading its first colour towards white and back. The
    // pressed frames are all alike.
    WordStyle s = pressed ? wordColours({255, 255, 255, 255}, {255, 255, 200, 255})
                          : wordColours(mix({120, 220, 255, 255}, {255, 255, 255, 255}, glow),
                                        {60, 120, 255, 255});
    return wordPicture(w, h, pressed ? "PRESS ENTER TO BEGIN" : "PRESS ENTER TO BEGIN", s, 8);
}

// Main menu entries. The four words are drawn at 0.3 from x 50; the trophies and extras
// entries sit at x 1200 at 0.28, so their frames are small enough to end inside the window.
constexpr int kMenuIconFrame = 260;
Canvas menuEntry(int w, int h, const std::string& prefix, int index, int count) {
    // The prefix carries both the state and the entry, as in "menu storyidle" or "menu
    // creditselect", and both are found by substring. The words must stay in step with the names
    // built in menuAtlases.
    const bool selected = prefix.find("select") != std::string::npos;
    // With the three frames used here the selected glow runs 0, 0.87, 0.87, which takes the halo's
    // alpha from 90 to 141. Idle frames do not change.
    const double glow = selected ? pulseOf(index, count) : 0;
    Canvas c(w, h);
    // Draws one text entry into c. The halo goes down before the letters so that it does not wash
    // over them.
    auto word = [&](const char* text) {
        WordStyle s = selected ? wordColours({255, 255, 255, 255}, {255, 220, 90, 255})
                               : wordColours({255, 236, 170, 255}, {250, 150, 40, 255});
        s.outlineWidth = 10;
        if (selected) {
            radialGlow(c, w / 2.0, h / 2.0, w * 0.5,
                       {255, 240, 160, static_cast<std::uint8_t>(90 + 60 * glow)});
        }
        wordArt(c, text, 20, 20, w - 40, h - 40, s);
    };
    if (prefix.find("story") != std::string::npos) {
        word("STORY MODE");
    } else if (prefix.find("free") != std::string::npos) {
        word("FREEPLAY");
    } else if (prefix.find("credit") != std::string::npos) {
        word("CREDITS");
    } else if (prefix.find("options") != std::string::npos) {
        word("OPTIONS");
    } else {
        // Entries without a word of their own become a round icon. In a 260 pixel frame the radius
        // is 119.6, which leaves about 10 pixels to each edge.
        const double r = w * 0.46;
        if (selected) {
            radialGlow(c, w / 2.0, h / 2.0, r * 1.1, {255, 255, 200, 200});
        }
        // The dark disc shows as an 8 pixel rim around the coloured one drawn over it.
        c.fillCircle(w / 2.0, h / 2.0, r, ink());
        c.fillCircle(w / 2.0, h / 2.0, r - 8,
                     selected ? Rgba{90, 70, 200, 255} : Rgba{60, 50, 130, 255});
        // Any prefix that matched nothing above and is not the trophy gets the music note, so a
        // misspelt entry ends up here too.
        if (prefix.find("trophy") != std::string::npos) {
            trophyCup(c, w / 2.0, h / 2.0 + h * 0.02, w * 0.62, {255, 205, 60, 255});
        } else {
            musicNote(c, w / 2.0, h / 2.0, w * 0.62, {120, 230, 255, 255});
        }
        if (selected) {
            c.strokeCircle(w / 2.0, h / 2.0, r - 4, 8, {255, 255, 255, 255});
        }
    }
    return c;
}

Canvas storyUi(int w, int h, const std::string& prefix, int, int) {
    Canvas c(w, h);
    // The lock and the difficulty words are matched by their whole prefix, the arrows by how the
    // prefix starts.
    if (prefix == "lock") {
        // Two strokes on the same circle, wide and dark and then narrow and light, give the
        // shackle its outline.
        c.strokeCircle(w / 2.0, h * 0.38, w * 0.26, w * 0.12, ink());
        c.strokeCircle(w / 2.0, h * 0.38, w * 0.26, w * 0.06, {200, 200, 210, 255});
        c.fillRect(0, static_cast<int>(h * 0.38), w, static_cast<int>(h * 0.2), {0, 0, 0, 0});
        Points body = {
            {w * 0.16, h * 0.45}, {w * 0.84, h * 0.45}, {w * 0.84, h * 0.92}, {w * 0.16, h * 0.92}};
        // Drawn after the shackle to cover its lower part: in the 100 by 120 frame the ring
        // reaches down to about 72, while the body starts at 54.
        outlined(c, body, {250, 200, 60, 255}, 4);
        c.fillCircle(w / 2.0, h * 0.64, w * 0.07, ink());
        c.fillRect(w / 2 - 3, static_cast<int>(h * 0.64), 6, static_cast<int>(h * 0.15), ink());
        return c;
    }
    // A result of 0 means the prefix starts with "arrow"; searching from position 0 only keeps
    // later matches out.
    if (prefix.rfind("arrow", 0) == 0) {
        const bool pushed = prefix.find("push") != std::string::npos;
        // The triangle below has its tip on the positive x side, so 0 degrees points right and 180
        // turns it to the left.
        const double angle = prefix.find("left") != std::string::npos ? 180 : 0;
        // The pushed arrow shrinks about the same centre: in an 80 by 100 frame the scale drops
        // from 73.6 to 64.
        Points tri = transformed({{0.42, 0}, {-0.32, -0.44}, {-0.32, 0.44}}, w / 2.0, h / 2.0,
                                 std::min(w, h) * (pushed ? 0.8 : 0.92), angle);
        outlined(c, tri, pushed ? Rgba{255, 255, 255, 255} : Rgba{255, 210, 60, 255}, 4);
        return c;
    }
    // Any other prefix falls through to yellow, which is how "NORMAL" gets its colour. The prefix
    // is also the text that is drawn.
    const Rgba top = prefix == "EASY"   ? Rgba{140, 255, 140, 255}
                     : prefix == "HARD" ? Rgba{255, 120, 140, 255}
                                        : Rgba{255, 240, 140, 255};
    WordStyle s = wordColours(top, top.scaled(0.7));
    s.outlineWidth = 6;
    // "NORMAL" is drawn 50 px further left than the others: it keeps clear of the left arrow.
    const int left = prefix == "NORMAL" ? 24 : 6;
    // The width takes off the left inset and 6 pixels on the right: "NORMAL" in a 220 pixel frame
    // spans x 24 to 214.
    wordArt(c, prefix, left, 6, w - left - 6, h - 12, s);
    return c;
}

// The story menu's singers take the colours of their play atlases.
Canvas storySinger(int w, int h, const std::string& prefix, int index, int count) {
    // The first word names the singer: "PAL Dancing Beat WHITE" gives "PAL". A prefix without a
    // space is used whole, since find then returns npos.
    const std::string first = prefix.substr(0, prefix.find(' '));
    const std::string key = atlasOfName(first);
    std::string pose = prefix;
    // The key picks both the colour and the figure, while the whole prefix goes along as the pose.
    return figureFrame(w, h, characterColour(key), key, pose, index, count);
}

Canvas palDance(int w, int h, const std::string& prefix, int index, int count) {
    return figureFrame(w, h, characterColour("PAL_assets"), "PAL_assets", prefix, index, count);
}

const std::vector<AtlasRecipe>& menuAtlases() {
    // Built once, on the first call. The returned reference stays valid until the program ends, so
    // callers may keep pointers into the table.
    static const std::vector<AtlasRecipe> table = [] {
        std::vector<AtlasRecipe> t;
        t.push_back(customAtlas(kImages, "TobrenEngineLogoBumpin", kLogoW, kLogoH, titleLogo,
                                {{"logo bumpin", 14}}));
        t.push_back(
            customAtlas(kImages, "logoBumpin", kLogoW, kLogoH, titleLogo, {{"logo bumpin", 14}}));
        t.push_back(
            customAtlas(kImages, "Kazam", 800, 1400, titleSinger, {{"Quorvane Title Screen", 6}}));
        // back() is the entry pushed just before, so this line has to stay directly below that
        // push.
        t.back().trim = true; // the singer fills a small part of its tall frames
        t.push_back(customAtlas(kImages, "titleEnter", 800, 100, pressEnter,
                                {{"Press Enter to Begin", 6}, {"ENTER PRESSED", 6}}));
        t.push_back(customAtlas(kImages, "palDanceTitle", 200, 240, palDance, {{"palDance", 31}}));
        std::vector<AnimSpec> items;
        for (const char* item : {"story", "free", "credit", "options", "trophy", "extra"}) {
            const bool icon = std::string(item) == "trophy" || std::string(item) == "extra";
            // The two icons carry their own square frame size; the word entries pass 0 for both
            // sides.
            const int w = icon ? kMenuIconFrame : 0, h = icon ? kMenuIconFrame : 0;
            // There is no space before "idle" or "select", so the full prefixes read like "menu
            // trophyidle".
            items.push_back({std::string("menu ") + item + "idle", 3, w, h});
            items.push_back({std::string("menu ") + item + "select", 3, w, h});
        }
        t.push_back(customAtlas(kImages, "menu", 900, 300, menuEntry, items));
        // Keep the lock at the head of this list, because the placement of the right arrow depends
        // on which frame comes first.
        t.push_back(customAtlas(kImages, "campaign_menu_UI_assets", 80, 100, storyUi,
                                {{"lock", 1, 100, 120},
                                 {"arrow left", 1},
                                 {"arrow push left", 1},
                                 {"arrow right", 1},
                                 {"arrow push right", 1},
                                 // The right arrow is placed from the width of the
                                 // atlas's first frame (the lock), not of these words: they
                                 // are narrow enough to end before it.
                                 {"EASY", 1, 160, 80},
                                 {"NORMAL", 1, 220, 80},
                                 {"HARD", 1, 160, 80}}));
        // storySinger looks up each singer by the first word of these prefixes, so that word must
        // be one atlasOfName can resolve.
        t.push_back(customAtlas(kImages, "campaign_menu_UI_characters", 200, 240, storySinger,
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

// A translucent motif on a clear tile, for the drifting backdrops drawn over a menu.
PictureDrawer tileOf(int kind, Rgba colour) {
    // Both values are captured by copy, because the returned drawer runs after tileOf has ended.
    return [kind, colour](int w, int h) {
        Canvas c(w, h);
        const Rgba soft = colour.withAlpha(45);
        // Sizes follow the shorter side, so a motif keeps its proportions on a tile that is not
        // square.
        const double s = std::min(w, h);
        switch (kind) {
        case 0:
            c.fillPolygon(arrowShape(w * 0.3, h * 0.3, s * 0.32, 270), soft);
            c.fillPolygon(arrowShape(w * 0.78, h * 0.78, s * 0.2, 0), soft);
            break;
        case 1:
            c.fillPolygon(starShape(w * 0.7, h * 0.3, s * 0.16, s * 0.07, 5), soft);
            c.fillCircle(w * 0.25, h * 0.75, s * 0.06, soft);
            break;
        case 2:
            c.fillPolygon(heartShape(w * 0.3, h * 0.7, s * 0.28), soft);
            break;
        // Every other kind, such as the 3 used for a.png, gets a diamond. On a 128 pixel tile the
        // scale is 17.9, so it is about 36 pixels high and 22 wide.
        default:
            c.fillPolygon(
                transformed({{0, -1}, {0.6, 0}, {0, 1}, {-0.6, 0}}, w * 0.5, h * 0.5, s * 0.14),
                soft);
        }
        return c;
    };
}

PictureDrawer heartPicture(Rgba colour) {
    return [colour](int w, int h) {
        Canvas c(w, h);
        // The outline grows with the picture: 200 pixels gives a line of 5.
        outlined(c, heartShape(w / 2.0, h / 2.0, std::min(w, h) * 0.9), colour,
                 std::min(w, h) / 40.0);
        // The highlight sits up and to the left of the middle and comes last, or the heart would
        // cover it.
        radialGlow(c, w * 0.36, h * 0.36, w * 0.2, {255, 255, 255, 140});
        return c;
    };
}

// A stage banner of the story menu, with the week's singers on it.
PictureDrawer weekBanner(int week) {
    return [week](int w, int h) {
        Canvas c =
            week == 0 ? menuBackdrop(w, h, {230, 120, 60, 255}, 3) : streetScene(w, h, false, 9);
        // Week 0 shows one partner for the hero and any other week the second one, so a new week
        // needs its own case here and for the backdrop.
        const char* right = week == 0 ? "PAL_assets" : "Quorvane";
        // Whole-number arithmetic that multiplies before it divides, since 200 / 240 alone would
        // be 0. A height of 360 gives fh 324 and fw 270.
        const int fh = h * 9 / 10, fw = fh * 200 / 240;
        // Subtracting fw / 2 centres the singer on 30 % of the width: 384 - 135 = 249 on a 1280
        // pixel banner. The feet end 4 pixels above the lower edge.
        c.draw(figureFrame(fw, fh, characterColour("HERO"), "HERO", "HERO idle dance", 0, 1),
               w * 30 / 100 - fw / 2, h - fh - 4);
        c.draw(figureFrame(fw, fh, characterColour(right), right, "idle dance", 3, 12),
               w * 70 / 100 - fw / 2, h - fh - 4);
        return c;
    };
}

PictureDrawer weekTitle(const char* text) {
    // Only the pointer is captured, so the text must outlive the drawer; the string literals in
    // menuImages do.
    return [text](int w, int h) {
        WordStyle s = wordColours({255, 255, 255, 255}, {150, 220, 255, 255});
        s.outlineWidth = 5;
        return wordPicture(w, h, text, s, 6);
    };
}

Canvas trophyPicture(int w, int h, const std::string& art) {
    Canvas c(w, h);
    // The hue comes from the name alone, so the same trophy looks the same each time, and its gray
    // version is made from an identical picture.
    const Rgba colour = Rgba::fromHsv(static_cast<double>(hashName(art) % 360), 0.55, 0.9);
    badge(c, w / 2.0, h * 0.45, w * 0.36, colour, hashName(art + "#"));
    // A ribbon under the badge; "fc" trophies get a gold one.
    const bool gold = art.size() > 2 && art.substr(art.size() - 2) == "fc";
    const Rgba ribbon = gold ? Rgba{255, 200, 50, 255} : Rgba{80, 120, 220, 255};
    // Side mirrors the x offsets about the middle, so one outline serves both tails.
    for (int side : {-1, 1}) {
        Points tail = {{w / 2.0 + side * w * 0.05, h * 0.7},
                       {w / 2.0 + side * w * 0.22, h * 0.7},
                       {w / 2.0 + side * w * 0.24, h * 0.96},
                       {w / 2.0 + side * w * 0.15, h * 0.88},
                       {w / 2.0 + side * w * 0.06, h * 0.96}};
        outlined(c, tail, ribbon, 4);
    }
    // The badge has to come after the tails: it covers their upper ends, which makes them seem to
    // hang from behind it.
    badge(c, w / 2.0, h * 0.45, w * 0.36, colour, hashName(art + "#"));
    return c;
}

Canvas unlockedBanner(int w, int h) {
    Canvas c(w, h);
    c.fillRoundRect(0, 0, w, h, h / 3, ink());
    // Both the inset and the corner radius differ by 4, so the border keeps an even width round
    // the corners.
    c.fillRoundRect(4, 4, w - 8, h - 8, h / 3 - 4, {60, 40, 120, 235});
    trophyCup(c, h * 0.6, h / 2.0, h * 0.8, {255, 205, 60, 255});
    WordStyle s = wordColours({255, 255, 255, 255}, {255, 220, 120, 255});
    // The text starts clear of the cup: at 560 by 100 it runs from x 115 to 545, leaving 15 pixels
    // on the right.
    wordArt(c, "TROPHY UNLOCKED", static_cast<int>(h * 1.15), 12, w - static_cast<int>(h * 1.3),
            h - 24, s);
    return c;
}

Canvas creditPortrait(int w, int h, int i) {
    Canvas c(w, h);
    // Spreads the hues over a circle of 12, 30 degrees apart, so portrait 3 gets 90. The 12 must
    // match the loop in menuImages, or hues repeat or bunch up.
    const Rgba colour = Rgba::fromHsv(i * 360.0 / 12, 0.55, 0.85);
    c.fillRoundRect(0, 0, w, h, w / 10, colour.scaled(0.35));
    c.fillRoundRect(6, 6, w - 12, h - 12, w / 12, colour.scaled(0.55));
    // i % 4 picks one of four "talk" frames, so neighbouring portraits are not caught in the same
    // one.
    c.draw(portraitFrame(w - 12, h - 12, colour, "cred" + std::to_string(i * 7), "talk", i % 4, 4),
           6, 6);
    return c;
}

Canvas bunny(int w, int h) {
    Canvas c(w, h);
    const Rgba fur{245, 240, 250, 255}, inner{255, 170, 200, 255};
    for (int side : {-1, 1}) {
        // Starts as a circle of radius 1 moved to the ear's centre. The loop below stretches it
        // about that centre.
        Points ear =
            transformed(circleShape(0, 0, 1, 24), w / 2.0 + side * w * 0.13, h * 0.25, 1, 0);
        // Each point's offset from the centre is scaled by w * 0.07 across and h * 0.2 down: at
        // 300 pixels the ear becomes an ellipse with radii 21 and 60.
        for (auto& p : ear) {
            p.first =
                w / 2.0 + side * w * 0.13 + (p.first - (w / 2.0 + side * w * 0.13)) * w * 0.07;
            p.second = h * 0.25 + (p.second - h * 0.25) * h * 0.2;
        }
        outlined(c, ear, fur, 4);
        fillEllipse(c, w / 2.0 + side * w * 0.13, h * 0.27, w * 0.035, h * 0.14, inner);
    }
    // The body comes before the head, and the head covers the lower ends of the ears, so this
    // order makes the parts overlap properly.
    outlined(c, circleShape(w / 2.0, h * 0.72, w * 0.3, 40), fur, 4);
    outlined(c, circleShape(w / 2.0, h * 0.5, w * 0.22, 40), fur, 4);
    c.fillCircle(w * 0.42, h * 0.47, w * 0.03, ink());
    c.fillCircle(w * 0.58, h * 0.47, w * 0.03, ink());
    c.fillCircle(w * 0.5, h * 0.55, w * 0.025, inner);
    return c;
}

// The caching screen's logo and the partner logo of the intro: emblems, with the name on the
// engine logo only.
Canvas engineLogo(int w, int h) {
    Canvas c(w, h);
    badge(c, h * 0.5, h * 0.5, h * 0.4, {250, 150, 50, 255}, 3);
    WordStyle s = wordColours({255, 255, 255, 255}, {255, 200, 120, 255});
    s.outlineWidth = 6;
    // At 600 by 300 the emblem's radius of 120 ends at x 270; the name runs from 285 to 585.
    wordArt(c, "ZESTREL", static_cast<int>(h * 0.95), h / 4, w - static_cast<int>(h * 1.0), h / 2,
            s);
    return c;
}

Canvas partnerLogo(int w, int h) {
    Canvas c(w, h);
    outlined(c, starShape(w / 2.0, h / 2.0, h * 0.46, h * 0.2, 6, 0), {120, 200, 255, 255}, 6);
    // The smaller star is turned by 30, half the 60 degrees between the tips of a six-pointed
    // star, so its tips point at the notches of the outer one.
    outlined(c, starShape(w / 2.0, h / 2.0, h * 0.24, h * 0.1, 6, 30), {255, 255, 255, 255}, 4);
    return c;
}

// Health icons: two 150×150 faces (winning, losing). The faces keep to the top of their cells,
// as the score line runs just under the icons, and a little off the middle, away from the side
// that faces the bar's split: at full health the left icon then stays clear of the results
// screen's left column.
constexpr double kFaceX = 84;
Canvas iconFace(const std::string& name, bool losing) {
    Canvas c(150, 150);
    // "sm" is drawn as a badge and returns before the singer lookup, so it needs no atlas key or
    // colour.
    if (name == "sm") {
        badge(c, kFaceX, 64, 36, losing ? Rgba{120, 120, 160, 255} : Rgba{120, 220, 255, 255}, 3);
        return c;
    }
    const std::string key = atlasOfName(name);
    Rgba colour = characterColour(key);
    if (name == "hero-old") {
        // A single pixel is sent through the picture filter to get the grey of one colour.
        colour = greyscale(Canvas(1, 1, colour)).get(0, 0);
    } else if (name == "pal2" || name == "pal2.5" || name == "pal3") {
        // Only the colour is replaced; the face is still drawn with the key found from the icon's
        // own name.
        colour = characterColour("pal_quorvane");
    }
    drawFace(c, kFaceX, 64, 34, colour, key, losing);
    return c;
}

const std::vector<ImageRecipe>& menuImages() {
    static const std::vector<ImageRecipe> table = [] {
        // The two numbers of each entry are the picture size that its drawer receives as w and h.
        std::vector<ImageRecipe> t = {
            {kImages + "TobrenEngineLogo.png", 600, 300, engineLogo},
            {kImages + "partner_logo.png", 500, 250, partnerLogo},
            {kImages + "menuBG.png", 1286, 730,
             [](int w, int h) {
                 return menuBackdrop(w, h, {240, 170, 60, 255}, 1);
             }},
            {kImages + "menuBGBlue.png", 1286, 730,
             [](int w, int h) {
                 return menuBackdrop(w, h, {70, 120, 230, 255}, 2);
             }},
            {kImages + "menuDesat.png", 1286, 730,
             [](int w, int h) {
                 return greyscale(menuBackdrop(w, h, {200, 200, 200, 255}, 4), 1.1);
             }},
            {kImages + "test.png", 128, 128, tileOf(0, {255, 255, 255, 255})},
            {kImages + "test2.png", 128, 128, tileOf(1, {255, 255, 255, 255})},
            {kImages + "a.png", 128, 128, tileOf(3, {255, 255, 255, 255})},
            {kImages + "test3.png", 128, 128, tileOf(2, {255, 200, 230, 255})},
            {kImages + "her.png", 200, 200, heartPicture({240, 40, 80, 255})},
            {kImages + "herblue.png", 200, 200, heartPicture({60, 140, 255, 255})},
            {kImages + "storymenu/week0.png", 500, 100, weekTitle("WEEK 0")},
            {kImages + "storymenu/week1.png", 500, 100, weekTitle("WEEK 1")},
            {kImages + "week0.png", 1280, 360, weekBanner(0)},
            {kImages + "week1.png", 1280, 360, weekBanner(1)},
            {kImages + "palthing.png", 256, 256, tileOf(2, characterColour("PAL_assets"))},
            {kImages + "herothing.png", 256, 256, tileOf(0, characterColour("HERO"))},
            {kImages + "qorthing.png", 256, 256, tileOf(1, characterColour("Quorvane"))},
            {kImages + "Vs_quorvane_menu_1.png", 1286, 730,
             [](int w, int h) {
                 return menuBackdrop(w, h, {140, 70, 200, 255}, 5);
             }},
            {kImages + "unlocked.png", 560, 100, unlockedBanner},
            {kImages + "bigbigbunnybigbunny.png", 300, 300, bunny},
        };
        for (const char* art : kTrophyArt) {
            // The string is copied into the lambdas below, so each drawer owns its name once the
            // loop has moved on.
            const std::string name = art;
            t.push_back({kImages + "achivements/" + name + ".png", 288, 288,
                         [name](int w, int h) { return trophyPicture(w, h, name); }});
            t.push_back(
                {kImages + "achivements/" + name + "gray.png", 288, 288, [name](int w, int h) {
                     // Draws the coloured trophy again and then drains it, so a change to
                     // trophyPicture reaches both files.
                     Canvas c = greyscale(trophyPicture(w, h, name), 0.6);
                     return c;
                 }});
        }
        for (int i = 0; i < 12; ++i) {
            // i is captured by value; by reference it would be gone when the drawer runs.
            t.push_back({kImages + "credicon/cred" + std::to_string(i) + ".png", 300, 360,
                         [i](int w, int h) { return creditPortrait(w, h, i); }});
        }
        // These names form the file names and are also compared in iconFace, so a rename has to be
        // made in both places.
        for (const char* name : {"hero", "hero-pixel", "hero-old", "quorvane", "qorcrazy",
                                 "drevonna", "pal", "pal2", "pal2.5", "pal3", "rival", "diva",
                                 "ghoul", "duo", "ziggy", "idol", "wraith", "imps", "sm"}) {
            const std::string n = name;
            t.push_back({kImages + "icons/icon-" + n + ".png", 300, 150, [n](int, int) {
                             // Two 150 pixel cells in two columns make the 300 by 150 size given
                             // above. The drawer ignores the size it is passed, so the numbers
                             // must be kept equal by hand. The winning face comes first.
                             return gridSheet({iconFace(n, false), iconFace(n, true)}, 2);
                         }});
        }
        return t;
    }();
    return table;
}

} // namespace

void addMenuJobs(TaskList& jobs, Pack& pack) {
    // Both calls only add work to the list; pack is written to when the jobs run and has to live
    // until then.
    addAtlasJobs(jobs, pack, menuAtlases());
    addImageJobs(jobs, pack, menuImages());
}

} // namespace content
