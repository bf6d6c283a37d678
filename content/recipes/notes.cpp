// Note skins, receptors and the pixel note sheets.
#include "recipes/recipes.hpp"

#include "art/painter.hpp"
#include "art/shapes.hpp"

namespace content {

namespace {

// Draws arrow notes, hold pieces and receptors for several skins, plus small pixel sheets. One
// table of four lanes supplies the names, angle and colour for all of them, and its order also
// sets the columns of the pixel sheets. The larger drawings are gathered in an AtlasBuilder,
// packed and saved as an image with matching XML, while the pixel sheets are plain grids.
// addNoteJobs queues one job per skin and one for the rest; the jobs refer to the pack, which must
// outlive them.
struct Lane {
    std::string colour;    // note prefix word
    std::string direction; // receptor words
    std::string upper;     // "LEFT"
    std::string lucky;     // status-effect note prefix
    double angle;          // arrow direction, degrees
    Rgba tint;
};

// The order left, down, up, right is relied on by writeLuckyHits and by the grids. Angles grow
// clockwise on screen: 0 points right, 90 down, 270 up.
const std::vector<Lane>& lanes() {
    static const std::vector<Lane> table = {
        {"purple", "left", "LEFT", "lNote Left", 180, {194, 75, 153, 255}},
        {"blue", "down", "DOWN", "lNote Down", 90, {0, 255, 255, 255}},
        {"green", "up", "UP", "lNote UP", 270, {18, 250, 5, 255}},
        {"red", "right", "RIGHT", "lNote Right", 0, {249, 57, 63, 255}},
    };
    return table;
}

constexpr int kNote = 160;

// Each skin rounds its arrows its own way; the rim colour comes from the skin as well.
Canvas noteHead(const Lane& lane, const std::string& skin, Rgba rim) {
    Canvas c(kNote, kNote);
    // The ink spans 4 % to 96 % of the frame along the arrow, the lane colour at the centre.
    const Points shape = arrowShape(kNote / 2.0, kNote / 2.0, kNote * 0.83, lane.angle);
    // The arrow is 132.8 pixels long and the rim adds 7.2 at each end, 147.2 in all, which leaves
    // 6.4 clear on either side of the 160 pixel frame.
    outlined(c, shape, lane.tint, kNote * 0.045, rim);
    if (skin != "normal") {
        // Other skins carry a light stripe along the shaft, clear of the centre.
        const Points stripe = {{-0.4, -0.06}, {-0.14, -0.06}, {-0.14, 0.06}, {-0.4, 0.06}};
        // The stripe uses the arrow's own centre, scale and angle, so it turns with it. At angle 0
        // it lies to the left, from 53 to 19 pixels before the centre.
        c.fillPolygon(transformed(stripe, kNote / 2.0, kNote / 2.0, kNote * 0.83, lane.angle),
                      mix(lane.tint, {255, 255, 255, 255}, 0.45));
    }
    return c;
}

Canvas holdPiece(const Lane& lane, bool tail, Rgba rim) {
    Canvas c(50, tail ? 64 : 88);
    // The rim is 42 wide from x 4 and the colour 32 wide from x 9, which leaves 5 pixels of rim on
    // each side. A hold piece has no rim at its top or bottom, so repeated pieces join without a
    // line.
    c.fillRect(4, 0, 42, c.height() - (tail ? 10 : 0), rim);
    c.fillRect(9, 0, 32, c.height() - (tail ? 14 : 0), lane.tint);
    if (tail) {
        // The radii 21 and 16 are half the widths of the two bars, so the round end carries on
        // from their straight sides.
        c.fillCircle(25, c.height() - 14, 21, rim);
        c.fillCircle(25, c.height() - 16, 16, lane.tint);
    }
    return c;
}

Canvas luckyNote(const Lane& lane, Rgba rim) {
    // "normal" is passed whatever the skin, so lucky notes never carry the stripe; only the rim
    // differs between skins.
    Canvas c = noteHead(lane, "normal", rim);
    c.strokeCircle(kNote / 2.0, kNote / 2.0, kNote * 0.44, 8, {255, 215, 0, 255});
    return c;
}

Canvas receptor(const Lane& lane, int index, int count, int kind, Rgba rim) {
    // kind 0 static, 1 pressed, 2 confirm (bigger, with a glow).
    int size = kind == 2 ? 200 : kNote;
    Canvas c(size, size);
    // Grows from 1.0 to 1.18 over four frames. Only the confirm glow uses it, so the four press
    // frames are identical.
    double grow = count > 1 ? 1.0 + 0.06 * index : 1.0;
    if (kind == 2) {
        c.fillCircle(size / 2.0, size / 2.0, size * 0.46 * grow, lane.tint.withAlpha(90));
    }
    Rgba fill = kind == 0   ? Rgba{135, 163, 173, 255}
                : kind == 1 ? lane.tint.scaled(0.6)
                            : lane.tint.scaled(1.2);
    // The arrow is measured from kNote and not from size: the larger confirm frame gives room to
    // the glow, not to the arrow. A pressed arrow shrinks to 92 %.
    outlined(
        c, arrowShape(size / 2.0, size / 2.0, kNote * 0.83 * (kind == 1 ? 0.92 : 1.0), lane.angle),
        fill, kNote * 0.045, rim);
    return c;
}

void addReceptors(AtlasBuilder& b, Rgba rim) {
    for (const auto& lane : lanes()) {
        b.add(frameName("arrow" + lane.upper, 0), receptor(lane, 0, 1, 0, rim));
    }
    for (const auto& lane : lanes()) {
        for (int i = 0; i < 4; ++i) {
            b.add(frameName(lane.direction + " press", i), receptor(lane, i, 4, 1, rim));
        }
        for (int i = 0; i < 4; ++i) {
            b.add(frameName(lane.direction + " confirm", i), receptor(lane, i, 4, 2, rim));
        }
    }
}

void writeSkin(Pack& pack, const std::string& skin) {
    // The rim colour is worked out from the skin's name, so renaming a skin recolours it.
    const Rgba rim = colourOf(skin, 0.5, 0.35);
    AtlasBuilder b;
    for (const auto& lane : lanes()) {
        b.add(frameName(lane.colour + " alone", 0), noteHead(lane, skin, rim));
        b.add(frameName(lane.colour + " hold", 0), holdPiece(lane, false, rim));
        b.add(frameName(lane.colour + " tail", 0), holdPiece(lane, true, rim));
    }
    for (const auto& lane : lanes()) {
        b.add(frameName(lane.lucky, 0), luckyNote(lane, rim));
    }
    addReceptors(b, rim);
    PackedAtlas atlas = b.pack();
    const std::string base = "assets/shared/images/notetypes/" + skin;
    writeImage(pack, base + ".png", atlas.sheet);
    // The XML names its image without a folder, so the two files must stay side by side.
    pack.write(base + ".xml", atlas.sparrowXml(skin + ".png"));
    if (skin == "heronotes") {
        // The difficulty overview's notes ask for this skin without a library, over the
        // freeplay list, before any level has made shared the first place to look.
        writeImage(pack, "assets/images/notetypes/heronotes.png", atlas.sheet);
        pack.write("assets/images/notetypes/heronotes.xml", atlas.sparrowXml("heronotes.png"));
    }
}

void writeReceptorAtlas(Pack& pack) {
    AtlasBuilder b;
    // The same receptors as in the skins, but with one fixed dark rim.
    addReceptors(b, {30, 30, 30, 255});
    PackedAtlas atlas = b.pack();
    writeImage(pack, "assets/shared/images/NOTE_assets.png", atlas.sheet);
    pack.write("assets/shared/images/NOTE_assets.xml", atlas.sparrowXml("NOTE_assets.png"));
}

void writeLuckyHits(Pack& pack) {
    AtlasBuilder b;
    // Runs parallel to lanes(): index l picks both the name and the drawing, so the two lists must
    // keep the same order and length.
    const std::vector<std::string> names = {"Left", "Down", "Up", "Right"};
    for (std::size_t l = 0; l < lanes().size(); ++l) {
        for (int i = 0; i < 4; ++i) {
            Canvas c = luckyNote(lanes()[l], {60, 40, 0, 255});
            // The white ring widens from frame to frame, with radii of 48, 56, 64 and 72 pixels.
            c.strokeCircle(kNote / 2.0, kNote / 2.0, kNote * (0.3 + 0.05 * i), 4,
                           {255, 255, 255, 200});
            b.add(frameName("Note Hit " + names[l], i), std::move(c));
        }
    }
    PackedAtlas atlas = b.pack();
    writeImage(pack, "assets/shared/images/Lucky_note.png", atlas.sheet);
    pack.write("assets/shared/images/Lucky_note.xml", atlas.sparrowXml("Lucky_note.png"));
}

// 17×17 cells, 4 columns × 5 rows: statics, heads, two pressed rows, two confirm rows.
Canvas pixelArrows(Rgba rim) {
    std::vector<Canvas> cells;
    for (int row = 0; row < 5; ++row) {
        // Cells are added row by row, and gridSheet is given 4 columns, one per lane. A fifth lane
        // would need that number changed too.
        for (const auto& lane : lanes()) {
            Canvas c(17, 17);
            // Row 0 is grey, row 1 the plain lane colour, and rows 2, 3 and 4 scale it by 0.6, 1.3
            // and 0.9.
            Rgba fill = row == 0   ? Rgba{135, 163, 173, 255}
                        : row == 1 ? lane.tint
                        : row == 2 ? lane.tint.scaled(0.6)
                                   : lane.tint.scaled(row == 3 ? 1.3 : 0.9);
            // The larger arrow in the rim colour goes first, and the smaller one on the same
            // centre leaves its edge showing.
            c.arrow(8.5, 8.5, 16, lane.angle, rim);
            c.arrow(8.5, 8.5, 12, lane.angle, fill);
            cells.push_back(std::move(c));
        }
    }
    return gridSheet(cells, 4);
}

// 7×6 cells, 4 × 2: hold pieces, then tails.
Canvas pixelEnds(Rgba rim) {
    std::vector<Canvas> cells;
    for (int row = 0; row < 2; ++row) {
        for (const auto& lane : lanes()) {
            Canvas c(7, 6);
            // The colour is 3 wide inside a rim of 5, one pixel per side. In the tail row the rim
            // is one pixel longer than the colour, which closes the end.
            c.fillRect(1, 0, 5, row == 0 ? 6 : 4, rim);
            c.fillRect(2, 0, 3, row == 0 ? 6 : 3, lane.tint);
            cells.push_back(std::move(c));
        }
    }
    return gridSheet(cells, 4);
}

} // namespace

void addNoteJobs(TaskList& jobs, Pack& pack) {
    for (const char* skin : {"normal", "heronotes", "quorvnotes", "jester-pixels"}) {
        // skin is copied as a pointer to a string literal, so it stays valid after the loop ends.
        jobs.add([&pack, skin] { writeSkin(pack, skin); });
    }
    jobs.add([&pack] {
        writeReceptorAtlas(pack);
        writeLuckyHits(pack);
        const std::string dir = "assets/shared/images/retro/pixelUI/";
        // Each pair of sheets shares one layout and differs only in its rim colour.
        writeImage(pack, dir + "arrows-pixels.png", pixelArrows({20, 20, 20, 255}));
        writeImage(pack, dir + "jester-pixels.png", pixelArrows({90, 0, 90, 255}));
        writeImage(pack, dir + "arrowEnds.png", pixelEnds({20, 20, 20, 255}));
        writeImage(pack, dir + "jesterEnds.png", pixelEnds({90, 0, 90, 255}));
    });
}

} // namespace content
