/*
 * Turns recorded note timings into rectangles on the display list. The constructor derives the
 * value range from the safe zone and draws the labels and axes; addToHistory only stores points,
 * which show once update redraws the graph. fitX and fitY turn song times and offsets into pixels,
 * so the music must still have its length at the time of drawing.
 */
#include "game/overlays/HitGraph.hpp"

#include "engine/audio/sound_front_end.hpp"
#include "engine/fx/vector_graphics.hpp"
#include "engine/save/save.hpp"
#include "engine/util/str.hpp"
#include "game/gameplay/PlayState.hpp"
#include "game/overlays/Replay.hpp"
#include "game/shell/Conductor.hpp"

#include <algorithm>

namespace {

// The safe zone of the current replay in whole ms.
double currentSafeZone() {
    // A replay's own safe-frame count takes precedence; the conductor's is used only when there is
    // no replay.
    const double sf = PlayState::rep ? PlayState::rep->replay.sf() : Conductor::safeFrames;
    return ReplayData::safeZoneMs(sf);
}

struct Band {
    double ms;
    uint32_t fill;
};

// Offsets for a safe zone of 166 ms; drawJudgementLine scales them to the current one. The second
// row mirrors the first for early hits.
constexpr Band bands[] = {
    {45, 0x00FF00},  {90, 0xFF0000},  {135, 0x8B0000},  {166, 0x580000},
    {-45, 0x00FF00}, {-90, 0xFF0000}, {-135, 0x8B0000}, {-166, 0x580000},
};

// An empty optional equals no string, so a point without a judgement ends up white, as does an
// unknown name.
uint32_t judgementColour(const std::optional<std::string>& judge) {
    if (judge == "bad") {
        return 0xFF0000;
    }
    if (judge == "good") {
        return 0x00FF00;
    }
    if (judge == "miss") {
        return 0x580000;
    }
    if (judge == "shit") {
        return 0x8B0000;
    }
    if (judge == "sick") {
        return 0x00FFFF;
    }
    return 0xFFFFFF;
}

} // namespace

HitGraph::HitGraph(int X, int Y, int Width, int Height) {
    showInput = engine::G::save().data().get("inputShow").toBool();
    const double safe = currentSafeZone();
    // Leaves 95 ms beyond the safe zone on both sides: a zone of 166 ms gives a range from -261 to
    // 261.
    maxValue = safe + 95;
    minValue = -95 - safe;
    x = X;
    y = Y;
    _width = Width;
    _height = Height;

    _axis = std::make_shared<engine::DisplayShape>();
    _axis->x = _labelWidth + 10;
    _axis->y = 0;

    // A safe zone of 83 ms gives 0.5, and the labels then read 83 and -83.
    ts = safe / 166;
    // Offsets are positive when late and plotted higher, so late is the top half.
    auto late = createTextField(10, 10, 0xFFFFFFFF, 12);
    late->setText("Late (" + engine::str::toString(166 * ts) + "ms)");
    auto early = createTextField(10, _height - 20, 0xFFFFFFFF, 12);
    early->setText("Early (" + engine::str::toString(-166 * ts) + "ms)");
    addChild(late);
    addChild(early);
    addChild(_axis);
    drawAxes();
}

void HitGraph::addToHistory(double diff, std::optional<std::string> judge, double time) {
    history.push_back({diff, std::move(judge), time});
}

void HitGraph::update() {
    drawGraph();
}

double HitGraph::fitY(double value) const {
    // The lower bound keeps the divisor above zero while maxValue is positive. With a range from
    // -261 to 261 and a height of 200, offset 0 lands at 200 - 100 - 1 = 99, and larger offsets
    // land higher up.
    const double range = std::max(maxValue - minValue, maxValue * 0.1);
    return _height - ((value - minValue) / range) * _height - 1;
}

double HitGraph::fitX(double x) const {
    const auto& music = engine::G::sound().music();
    const double length = music ? music->length() : 0;
    // Written as a negated test so that a NaN length is caught too.
    if (!(length > 0)) {
        return 0;
    }
    return width() * x / length;
}

// The axes have their own shape, so the clear in drawGraph leaves them alone and drawing them once
// is enough.
void HitGraph::drawAxes() {
    auto& g = _axis->graphics();
    g.clear();
    g.lineStyle(1, 0xFFFFFF, 0.5);
    g.moveTo(0, 0);
    g.lineTo(0, _height);
    g.moveTo(0, _height);
    g.lineTo(_width, _height);
    g.moveTo(0, _height * 0.5);
    g.lineTo(_width, _height * 0.5);
}

void HitGraph::drawJudgementLine(double ms) {
    auto& g = graphics();
    g.lineStyle(1, graphColor, 0.3);
    // With a safe zone of 83 ms, the 90 ms band is drawn at 45 ms.
    const double value = ms * currentSafeZone() / 166;
    g.drawRect(_axis->x + 1, _axis->y + fitY(value), _width, 1);
    // Back to full opacity, because the squares drawn after the bands use the line style left
    // here.
    g.lineStyle(1, graphColor, 1);
}

void HitGraph::drawGraph() {
    auto& g = graphics();
    g.clear();
    g.lineStyle(1, graphColor, 1);
    for (const Band& band : bands) {
        g.beginFill(band.fill, 1);
        drawJudgementLine(band.ms);
        g.endFill();
    }

    const double graphX = _axis->x + 1;
    if (showInput && PlayState::rep) {
        for (const Ana& ana : PlayState::rep->replay.analysis().anaArray) {
            g.beginFill(ana.hit ? 0xFFFF00 : 0xC2B280, 1);
            if (ana.hitTime >= 0) {
                // Keys are spread 25 ms apart on the offset scale: key 0 lies on the centre line,
                // key 3 at the height of a 75 ms offset.
                g.drawRect(graphX + fitX(ana.hitTime), fitY(ana.key * 25), 2, 2);
            }
            g.endFill();
        }
    }

    for (const Point& point : history) {
        g.beginFill(judgementColour(point.judge), 1);
        g.drawRect(fitX(point.time), fitY(point.diff), 4, 4);
        g.endFill();
    }
}

std::shared_ptr<engine::TextField> HitGraph::createTextField(double x, double y, uint32_t color,
                                                             int size) {
    auto field = std::make_shared<engine::TextField>();
    initTextField(*field, x, y, color, size);
    return field;
}

engine::TextField& HitGraph::initTextField(engine::TextField& field, double x, double y,
                                           uint32_t color, int size) {
    field.x = x;
    field.y = y;
    field.multiline = false;
    field.wordWrap = false;
    field.embedFonts = true;
    field.selectable = false;
    // The colour is ARGB: its low 24 bits go to the text format and its top byte to the field's
    // alpha. 0x80FF0000 gives red at about half opacity.
    field.defaultTextFormat = engine::TextFormat("assets/fonts/retro.ttf", size, color & 0xFFFFFF);
    field.alpha = ((color >> 24) & 0xFF) / 255.0;
    field.autoSize = engine::TextFieldAutoSize::LEFT;
    return field;
}
