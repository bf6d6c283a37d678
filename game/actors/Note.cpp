/*
 * Builds a chart note in one pass, then judges it each frame against the song clock. The
 * constructor places the note, loads its skin and picks its colour; a sustain piece also restyles
 * the piece before it, so notes must be built in chart order. Skin, speed and options are read
 * from shared state at that moment.
 */
#include "game/actors/Note.hpp"

#include "game/actors/NoteSkin.hpp"
#include "game/gameplay/PlayState.hpp"
#include "game/shell/Conductor.hpp"
#include "game/shell/PlayStateChangeables.hpp"
#include "game/shell/SongData.hpp"

#include "engine/save/save.hpp"
#include "engine/util/math.hpp"

namespace {

const engine::Value& setting(const char* key) {
    return engine::G::save().data()[key];
}

// The stage named by the chart in play; empty when there is none.
std::string chartStage() {
    const auto& song = PlayState::SONG;
    return song && song->stage ? *song->stage : std::string();
}

bool modchartRunning() {
    return PlayState::instance && PlayState::instance->executeModchart;
}

// Colour index by the note's position in forty-eighths of a beat.
int quantisedColour(double beat, const std::array<int, 8>& quantityColor) {
    // Adding a half before the floor rounds to the nearest step: beat 0.3333 gives 16. Tests run
    // from coarse to fine because multiples of 48 also pass the later ones. Beat 1.5 gives 72,
    // which fails 48 but passes 24, so entry 2 (blue) is used.
    int r = engine::math::floorInt(beat * 48 + 0.5);
    if (r % 48 == 0) {
        return quantityColor[0];
    }
    if (r % 24 == 0) {
        return quantityColor[2];
    }
    if (r % 16 == 0) {
        return quantityColor[4];
    }
    if (r % 12 == 0) {
        return quantityColor[6];
    }
    if (r % 8 == 0 || r % 6 == 0) {
        return quantityColor[4];
    }
    return 0;
}

} // namespace

Note::Note(double strumTime, int noteData, std::shared_ptr<Note> prevNote, bool sustainNote,
           bool preview, bool isAlt, double beat, std::optional<std::string> noteSkin, bool lucky)
    : engine::Sprite(0, 0), prev_(std::move(prevNote)) {
    this->beat = beat;
    this->isAlt = isAlt;
    isSustainNote = sustainNote;
    this->noteSkin = noteSkin.value_or("normal");

    x += 50;
    y -= 2000; // far above the screen

    this->strumTime = strumTime < 0 ? 0 : strumTime;
    rStrumTime = strumTime;
    if (!preview) {
        const engine::Value& offset = setting("offset");
        // A value stored as text adds nothing.
        y += (offset.isNumber() ? offset.toFloat() : 0.0) + PlayState::songOffset;
    }
    this->noteData = noteData;

    // The skin registers the animations played below, so it comes first; isSustainNote must
    // already be set because the pixel skin chooses its sheet by it.
    loadSkin(preview);
    x += swagWidth * noteData;

    if (lucky) {
        if (const char* name = NoteSkin::statusAnimation(noteData)) {
            animation().play(name);
        }
    } else {
        playColour(noteData, "Scroll");
    }
    originColor = noteData;

    // Sustain pieces are left out because shapeSustain copies their colour from the note before.
    if (setting("stepMania").toBool() && !isSustainNote && !modchartRunning()) {
        quantise(noteData);
    }
    if (setting("downscroll").toBool() && isSustainNote) {
        flipY = true;
    }
    if (isSustainNote && chartStage() == "jesterbg") {
        y -= 35;
    }
    if (isSustainNote) {
        shapeSustain(preview);
    }
}

Note::~Note() {
    // Notes link back through the whole chart; unlink iteratively so a long chain released at
    // once does not recurse once per note.
    std::shared_ptr<Note> prev = std::move(prev_);
    // A count of one means this loop holds the last reference. Moving the older link out before
    // the reset leaves the dying note's destructor no chain to walk; a note with another owner
    // ends the loop.
    while (prev && prev.use_count() == 1) {
        std::shared_ptr<Note> older = std::move(prev->prev_);
        prev.reset();
        prev = std::move(older);
    }
}

double Note::roundedScrollSpeed() {
    double v = PlayStateChangeables::scrollSpeed;
    // A setting of exactly 1 stands for the chart's own speed, or 1.0 without a chart.
    if (v == 1) {
        v = PlayState::SONG ? PlayState::SONG->speed : 1.0;
    }
    return engine::math::roundDecimal(v, 2);
}

double Note::stepDistance() {
    // With a stepCrochet of 100 and a speed of 2 this is 90 pixels.
    return 0.45 * Conductor::stepCrochet * roundedScrollSpeed();
}

void Note::loadSkin(bool preview) {
    if (preview) {
        NoteSkin::loadAtlas(*this, "notetypes/heronotes", std::nullopt, false);
        return;
    }
    std::string style = "normal";
    // A style named by the chart wins even in week 6; the pixel default applies only when it names
    // none.
    if (PlayState::SONG && PlayState::SONG->noteStyle) {
        style = *PlayState::SONG->noteStyle;
    } else if (PlayState::storyWeek == 6) {
        style = "pixel";
    }
    if (style == "pixel") {
        NoteSkin::loadPixel(*this, chartStage() == "jesterbg");
    } else {
        NoteSkin::loadAtlas(*this, "notetypes/" + noteSkin, "shared", true);
    }
}

void Note::playColour(int colour, const char* suffix) {
    if (colour >= 0 && colour < int(dataColor.size())) {
        animation().play(dataColor[size_t(colour)] + suffix);
    }
}

void Note::quantise(int lane) {
    int col = quantisedColour(beat, quantityColor);
    playColour(col, "Scroll");
    // A red image (index 3, angle 0) in lane 0 turns by 0 - 0 + 180 = 180 degrees; an image
    // already in its own lane turns by nothing.
    auto angleOf = [this](int index) {
        return index >= 0 && index < int(arrowAngles.size()) ? arrowAngles[size_t(index)] : 0;
    };
    // The colour's arrow image is turned to point along the lane.
    localAngle = localAngle - angleOf(col) + angleOf(lane);
    originAngle = localAngle;
    originColor = col;
}

void Note::shapeSustain(bool preview) {
    setAlpha(0.6);
    // Half the old width goes on here and half the new one comes off below: from 100 to 36 wide, x
    // moves by 50 - 18 = 32.
    x += width / 2;
    Note& prev = prevNote();
    originColor = prev.originColor;
    originAngle = prev.originAngle;
    playColour(originColor, "holdend");
    updateHitbox();
    x -= width / 2; // the new width: the piece stays centred on the lane
    if (preview) {
        x += 30;
    }
    if (!prev.isSustainNote) {
        return;
    }
    // The previous piece becomes a middle piece stretched over one step.
    prev.playColour(prev.originColor, "hold");
    // The hitbox is refreshed first so that height belongs to the hold frame just chosen, and
    // again after scaling so that the offset read below fits the stretched piece.
    prev.updateHitbox();
    if (prev.height > 0) {
        // A step distance of 89 and a height of 45 give 90 / 45, doubling the scale; the added 1
        // makes the piece one pixel longer than the step.
        prev.scale.y *= (1 + stepDistance()) / prev.height;
    }
    prev.updateHitbox();
    prev.noteYOff = engine::math::toInt(engine::math::round(-prev.offset.y));
    noteYOff = engine::math::toInt(engine::math::round(-offset.y));
}

void Note::update(double elapsed) {
    engine::Sprite::update(elapsed);
    angle = modifiedByLua ? modAngle : modAngle + localAngle;
    if (!modifiedByLua && !sustainActive) {
        setAlpha(0.3);
    }
    updateHitWindow();
    // This only ever lowers alpha, so a note already fainter than 0.3 stays as it is.
    if (tooLate && !wasGoodHit && alpha() > 0.3) {
        setAlpha(0.3);
    }
}

void Note::updateHitWindow() {
    if (!mustPress) {
        canBeHit = false;
        // Notes the player does not press count as hit once the song reaches them.
        if (strumTime <= Conductor::songPosition) {
            wasGoodHit = true;
        }
        return;
    }
    canBeHit = hittableAt(Conductor::songPosition);
}

bool Note::hittableAt(double songPosition) const {
    const double window = Conductor::timeScale * 166;
    const double lower = Conductor::timeScale * -166;
    // Positive while the note is still ahead, negative once it has passed. At a timeScale of 1 a
    // head is hittable from 166 early to 166 late, a sustain piece from 83 early to 166 late, and
    // a luckyAnim head from 49.8 early to 83 late.
    const double early = strumTime - songPosition;
    if (isSustainNote) {
        return early >= lower && early <= 0.5 * window;
    }
    if (luckyAnim) {
        return early >= lower * 0.5 && early <= 0.3 * window;
    }
    return early >= lower && early <= window;
}
