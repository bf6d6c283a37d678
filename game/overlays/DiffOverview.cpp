/*
 * Turns the selected chart into a scrolling preview that plays itself. create sets up the cameras
 * and receptors, then generateSong fills unspawnNotes in time order and starts the music. After
 * the opening frames, update advances the clock in Conductor::songPosition while the vocals play,
 * moves due notes from that queue into the notes group, and places them from the clock. stepHit
 * pulls the clock and vocals back to the instrumental when they drift. quit sets off the fade that
 * ends in close, and destroy undoes the camera and sound list changes.
 */
#include "game/overlays/DiffOverview.hpp"

#include "engine/audio/fade.hpp"
#include "engine/audio/sound.hpp"
#include "engine/audio/sound_front_end.hpp"
#include "engine/fx/ease.hpp"
#include "engine/fx/tween.hpp"
#include "engine/input/gamepad.hpp"
#include "engine/input/gamepad_button.hpp"
#include "engine/input/gamepad_manager.hpp"
#include "engine/input/keyboard.hpp"
#include "engine/input/keys.hpp"
#include "engine/save/save.hpp"
#include "engine/scene/g.hpp"
#include "engine/scene/sprite.hpp"
#include "engine/util/log.hpp"
#include "engine/util/math.hpp"
#include "game/actors/Note.hpp"
#include "game/menus/FreeplayState.hpp"
#include "game/overlays/DiffCalc.hpp"
#include "game/shell/Conductor.hpp"
#include "game/shell/Paths.hpp"
#include "game/shell/SongData.hpp"

#include <algorithm>
#include <cmath>
#include <string>

std::shared_ptr<DiffOverview::SpriteGroup> DiffOverview::playerStrums;

namespace {

// A hold longer than this many pieces is cut: a damaged chart must not fill memory.
constexpr int32_t maxSustainPieces = 10000;

struct ReceptorLook {
    const char* staticPrefix;
    const char* pressedPrefix;
    const char* confirmPrefix;
};
// Indexed by lane: 0 left, 1 down, 2 up, 3 right. buildReceptors adds the receptors in the same
// order.
constexpr ReceptorLook receptorLooks[4] = {
    {"arrowLEFT", "left press", "left confirm"},
    {"arrowDOWN", "down press", "down confirm"},
    {"arrowUP", "up press", "up confirm"},
    {"arrowRIGHT", "right press", "right confirm"},
};

engine::TweenOptions expoInOut() {
    engine::TweenOptions options;
    options.ease = engine::Ease::expoInOut;
    return options;
}

// Milliseconds added to chart times; 0 when the save holds no number under this key.
double savedOffset() {
    const engine::Value& offset = engine::G::save().data().get("offset");
    return offset.isNumber() ? offset.toFloat() : 0;
}

} // namespace

DiffOverview::DiffOverview(engine::Color bgColor) : engine::SubState(bgColor) {}

DiffOverview::~DiffOverview() = default;

// Gives null for a selection outside the list, an empty slot, a difficulty outside 0 to 2, or a
// song with no entry in songData. create then takes its no-chart path.
std::shared_ptr<SongData> DiffOverview::selectedChart() {
    const auto& songs = FreeplayState::songs;
    const int32_t selected = FreeplayState::curSelected;
    const int32_t difficulty = FreeplayState::curDifficulty;
    if (selected < 0 || selected >= int32_t(songs.size()) || !songs[size_t(selected)] ||
        difficulty < 0 || difficulty >= 3) {
        return nullptr;
    }
    const auto charts = FreeplayState::songData.find(songs[size_t(selected)]->songName);
    return charts == FreeplayState::songData.end() ? nullptr : charts->second[size_t(difficulty)];
}

void DiffOverview::create() {
    Conductor::songPosition = 0;
    Conductor::lastSongPos = 0;
    buildCameras();
    playerStrums = std::make_shared<SpriteGroup>();

    SONG = selectedChart();
    const int width = engine::G::width();
    const int height = engine::G::height();
    // Must exist before buildReceptors, which reads its y. On a screen 720 high this is 360 - 295
    // = 65.
    strumLine = std::make_shared<engine::Sprite>(0, height * 0.5 - 295);
    strumLine->makeGraphic(width, 10);
    strumLine->scrollFactor = {0, 0};

    blackBox = std::make_shared<engine::Sprite>(0, 0);
    blackBox->makeGraphic(width, height, engine::Color::BLACK);
    blackBox->setAlpha(0);
    add(blackBox);

    handOne = DiffCalc::lastDiffHandOne;
    handTwo = DiffCalc::lastDiffHandTwo;
    // Set before the no-chart branch below, whose quit clears it again.
    FreeplayState::openedPreview = true;

    buildReceptors();
    add(playerStrums);
    notes = std::make_shared<NoteGroup>();
    if (SONG) {
        generateSong();
    } else {
        // Nothing to preview: fade out at once so the list beneath gets its input back.
        engine::logWarn("The selected song has no chart of this difficulty to preview");
        add(notes);
        stopInput = true;
        quit();
    }

    for (const auto& drawnByHud :
         std::initializer_list<std::shared_ptr<engine::Basic>>{playerStrums, notes, blackBox}) {
        drawnByHud->setCamera(camHUD);
    }
    // buildReceptors has always added four receptors by now, so front is valid. On a screen 1280
    // wide the first one stands at 50 + 640 = 690, which puts the box at 590.
    const auto& first = playerStrums->members().front();
    blackBox->x = first->x - 100;
    blackBox->y = strumLine->y - 100;
    // The hit box only: the black graphic keeps its size.
    blackBox->height = camHUD->height;
    // The camera is stretched and moved only after the box has taken its height above; swapping
    // the two would give the box a height of 5000.
    camHUD->zoom = 0.6;
    camHUD->alpha = 0;
    camHUD->height = 5000;
    camHUD->y += 280;
    // Without a chart quit has already started fading to 0, and a fade-in would pull the same
    // alphas the other way.
    if (!stopInput) {
        fadeIn();
    }
}

void DiffOverview::buildCameras() {
    auto& cameras = engine::G::cameras();
    // Kept so that destroy can put the earlier defaults back; it must be read before
    // setDefaultCameras replaces them.
    previousDefaults_ = cameras.defaultCameras();
    camHUD = std::make_shared<engine::Camera>();
    camHUD->bgColor = engine::Color::TRANSPARENT;
    camGame_ = std::make_shared<engine::Camera>();
    cameras.add(camGame_);
    cameras.add(camHUD);
    // Members without a camera of their own go to camGame_; create moves the receptors, notes and
    // black box to camHUD.
    cameras.setDefaultCameras({camGame_});
    camerasAdded_ = true;
}

void DiffOverview::buildReceptors() {
    const bool smooth = engine::G::save().data().get("antialiasing").toBool();
    const double halfWidth = engine::G::width() / 2.0;
    for (int i = 0; i < 4; ++i) {
        auto arrow = std::make_shared<engine::Sprite>(0, strumLine->y);
        arrow->setFrames(Paths::sparrowFrames("NOTE_assets", "shared"));
        auto& anim = arrow->animation();
        anim.addByPrefix("green", "arrowUP");
        anim.addByPrefix("blue", "arrowDOWN");
        anim.addByPrefix("purple", "arrowLEFT");
        anim.addByPrefix("red", "arrowRIGHT");
        arrow->antialiasing = smooth;
        arrow->setGraphicSize(engine::math::toInt(arrow->width * 0.7));
        arrow->x += Note::swagWidth * i;
        const ReceptorLook& look = receptorLooks[i];
        anim.addByPrefix("static", look.staticPrefix);
        anim.addByPrefix("pressed", look.pressedPrefix, 24, false);
        anim.addByPrefix("confirm", look.confirmPrefix, 24, false);
        arrow->updateHitbox();
        arrow->scrollFactor = {0, 0};
        arrow->y -= 10;
        arrow->setAlpha(1);
        // The lane number. placeNote finds a note's receptor by its position in the group, which
        // is the same number.
        arrow->ID = i;
        playerStrums->add(arrow);
        anim.play("static");
        arrow->x += 50 + halfWidth;
    }
}

void DiffOverview::fadeIn() {
    engine::Tween::tween(blackBox, {{"alpha", 0.5}}, 1, expoInOut());
    engine::Tween::tween(camHUD, {{"alpha", 1}}, 0.5, expoInOut());
}

void DiffOverview::generateSong() {
    // Has to come before the notes are built, since addChartNote divides hold lengths by
    // Conductor::stepCrochet.
    Conductor::changeBPM(SONG->bpm);
    auto& sound = engine::G::sound();
    // Created even for a song without voices, so the calls below always have a sound object to
    // work on.
    vocals = std::make_shared<engine::Sound>();
    if (SONG->needsVoices) {
        vocals->loadEmbedded(Paths::vocalsPath(SONG->song));
    }
    sound.list().add(vocals);
    add(notes);

    const double offset = savedOffset();
    for (const SectionData& section : SONG->notes) {
        for (const NoteEntry& entry : section.sectionNotes) {
            // Lanes 0 to 3 belong to the side the section is for, higher ones to the other side.
            // Lane 5 is therefore the player's in a section without mustHitSection, and the
            // opponent's in one with it.
            const bool playerSide = section.mustHitSection ? entry.lane <= 3 : entry.lane > 3;
            addChartNote(entry.strumTime, offset, entry.lane, entry.sustainLength, playerSide);
        }
    }
    // update looks only at the front of the queue, so it must be in time order. Being stable, the
    // sort keeps notes of equal time in the order they were built. It waits until all notes exist,
    // because addChartNote links each new note to the back of the queue.
    std::stable_sort(unspawnNotes.begin(), unspawnNotes.end(),
                     [](const auto& a, const auto& b) { return a->strumTime < b->strumTime; });

    Conductor::mapBPMChanges(*SONG);
    Conductor::changeBPM(SONG->bpm);
    sound.playMusic(Paths::instrumentalPath(SONG->song), 1, false);
    if (const auto& music = sound.music()) {
        // The sound front end holds this callback and may outlive the overview, so only a weak
        // pointer is captured.
        music->onComplete = [self = weak_from_this()] {
            if (auto overview = self.lock()) {
                static_cast<DiffOverview&>(*overview).endSong();
            }
        };
    }
    vocals->play();
}

void DiffOverview::addChartNote(double chartTime, double offset, int32_t lane, double sustain,
                                bool playerSide) {
    // The opponent's notes are not shown; a lane below 0 has no receptor.
    if (!playerSide || lane < 0) {
        return;
    }
    // A note at 20 ms with an offset of -50 is placed at 0, not before the song starts.
    const double time = std::max(0.0, chartTime + offset);
    const int32_t noteData = lane % 4;
    const double halfWidth = engine::G::width() / 2.0;
    // Reads the back of the queue afresh on each call, so the first hold piece links to its head
    // and each later piece to the one before. placeNote follows that link when it clips holds.
    auto last = [this] { return unspawnNotes.empty() ? nullptr : unspawnNotes.back(); };
    auto head = std::make_shared<Note>(time, noteData, last(), false, true);
    // The chart time without the offset, so offsetChange can apply a new offset to it.
    head->baseStrum = engine::math::round(chartTime);
    head->sustainLength = sustain;
    head->scrollFactor = {0, 0};
    unspawnNotes.push_back(head);

    // With a stepCrochet of 100 ms, a hold of 450 ms gives 4.5 steps, so 4 pieces, due 100, 200,
    // 300 and 400 ms after the head. A sustain of 0 gives none.
    const double steps = sustain / Conductor::stepCrochet;
    const int32_t pieces =
        std::clamp(engine::math::toInt(std::floor(steps)), int32_t(0), maxSustainPieces);
    if (std::isfinite(steps) && steps > maxSustainPieces) {
        engine::warnOnce("diff-overview-long-hold",
                         "A hold of the previewed chart is too long; it is shown cut short");
    }
    for (int32_t k = 0; k < pieces; ++k) {
        auto piece = std::make_shared<Note>(time + Conductor::stepCrochet * (k + 1), noteData,
                                            last(), true, true);
        piece->scrollFactor = {0, 0};
        unspawnNotes.push_back(piece);
        piece->mustPress = true;
        piece->x += halfWidth;
    }
    head->mustPress = true;
    head->x += halfWidth;
}

void DiffOverview::update(double elapsed) {
    engine::SubState::update(elapsed);
    if (frames < openingFrames) {
        ++frames;
        return;
    }
    // While the overview fades out, the clock and the notes stand still.
    if (stopInput) {
        return;
    }
    updateCurStep();
    // stepHit records the step in oldStep, so it runs once per step however many updates the step
    // lasts. Step 0 and the steps before it are passed over.
    if (oldStep != currentStep && currentStep > 0) {
        stepHit();
    }
    if (closeKeyPressed()) {
        stopInput = true;
        quit();
    }
    // The clock runs in milliseconds and elapsed in seconds. It stands still whenever the vocals
    // are not playing.
    if (vocals && vocals->playing()) {
        Conductor::songPosition += elapsed * 1000;
    }
    // At most one note enters per update, so two notes due together arrive in successive updates,
    // well ahead of their time.
    if (!unspawnNotes.empty() &&
        unspawnNotes.front()->strumTime - Conductor::songPosition < lookaheadMs) {
        notes->add(unspawnNotes.front());
        unspawnNotes.pop_front();
    }
    placeNotes();
}

bool DiffOverview::closeKeyPressed() const {
    if (engine::G::keys().pressed(engine::Key::SPACE)) {
        return true;
    }
    const auto pad = engine::G::gamepads().lastActive();
    return pad && pad->justPressed(engine::GamepadButton::X);
}

void DiffOverview::placeNotes() {
    // A copy: notes that reach the receptors leave the group during the walk.
    const std::vector<std::shared_ptr<Note>> onScreen = notes->members();
    for (const auto& note : onScreen) {
        if (note && note->exists && note->alive) {
            placeNote(*note);
        }
    }
}

void DiffOverview::placeNote(Note& note) {
    if (note.tooLate) {
        note.active = false;
        note.visible = false;
    } else {
        note.visible = true;
        note.active = true;
    }
    const auto& members = playerStrums->members();
    if (note.noteData < 0 || note.noteData >= int(members.size()) ||
        !members[size_t(note.noteData)]) {
        return;
    }
    const engine::Sprite& receptor = *members[size_t(note.noteData)];
    const double speed = engine::math::roundDecimal(SONG ? SONG->speed : 1, 2);
    // The position is worked out afresh from the clock, so a resync moves the notes with it. A
    // note 1000 ms ahead at speed 2 lies 0.45 * 1000 * 2 = 900 pixels below its receptor and meets
    // it exactly when due.
    note.y = receptor.y - 0.45 * (Conductor::songPosition - note.strumTime) * speed;

    if (note.isSustainNote) {
        note.y -= note.height / 2;
        const bool passing =
            !note.mustPress || note.wasGoodHit || (note.prevNote().wasGoodHit && !note.canBeHit);
        const double centre = strumLine->y + Note::swagWidth / 2;
        if (passing && note.y + note.offset.y * note.scale.y <= centre) {
            // Hides the part above the receptor's centre.
            const double top = (receptor.y + Note::swagWidth / 2 - note.y) / note.scale.y;
            // The rectangle is in unscaled pixels, hence the divisions. At scale 0.5, a piece 100
            // high whose top is 40 above the centre gets top = 80 and keeps 200 - 80 = 120.
            note.clipRect =
                engine::Rect{0, top, note.width / note.scale.x, note.height / note.scale.y - top};
        }
    }
    note.visible = receptor.visible;
    note.x = receptor.x;
    note.setAlpha(receptor.alpha());
    if (!note.isSustainNote) {
        note.angle = receptor.angle;
    }

    // The preview hits notes by itself. Receptors sit 10 pixels above strumLine, so at speed 1 a
    // plain note can count as hit from about 22 ms before it is due (10 / 0.45).
    if (note.y < strumLine->y && note.mustPress && (note.canBeHit || note.tooLate)) {
        note.wasGoodHit = true;
        if (vocals) {
            vocals->setVolume(1);
        }
        note.kill();
        // The note is still needed after it leaves the group; this pointer and the copy in
        // placeNotes keep it alive until destroy has run.
        auto held = std::static_pointer_cast<Note>(note.shared_from_this());
        notes->remove(held, true);
        note.destroy();
    }
}

// The last change at or before the clock wins, so bpmChangeMap must be in time order. With a
// change at step 64 and 8000 ms, a clock of 8450 and a stepCrochet of 100, the result is 64 +
// floor(4.5) = 68.
void DiffOverview::updateCurStep() {
    BpmChange lastChange;
    for (const BpmChange& change : Conductor::bpmChangeMap) {
        if (Conductor::songPosition >= change.songTime) {
            lastChange = change;
        }
    }
    currentStep = lastChange.stepTime +
                  engine::math::floorInt((Conductor::songPosition - lastChange.songTime) /
                                         Conductor::stepCrochet);
}

void DiffOverview::stepHit() {
    const auto& music = engine::G::sound().music();
    // Music at 5030 ms against a clock of 5000 is 30 ms apart, above the limit of 20, and forces a
    // resync.
    if (music && std::fabs(music->time() - Conductor::songPosition) > resyncMs) {
        resyncVocals();
    }
    oldStep = currentStep;
}

// The instrumental leads: its time is copied to the clock and then to the vocals, which are paused
// while they are moved.
void DiffOverview::resyncVocals() {
    const auto& music = engine::G::sound().music();
    if (!music || !vocals) {
        return;
    }
    vocals->pause();
    music->play();
    Conductor::songPosition = music->time();
    vocals->setTime(Conductor::songPosition);
    vocals->play();
}

void DiffOverview::quit() {
    engine::Tween::tween(blackBox, {{"alpha", 0}}, 1, expoInOut());
    engine::TweenOptions closing = expoInOut();
    // Nothing else closes the overview; it goes once it has faded.
    closing.onComplete = [self = weak_from_this()](engine::Tween&) {
        if (auto overview = self.lock()) {
            static_cast<DiffOverview&>(*overview).close();
        }
    };
    engine::Tween::tween(camHUD, {{"alpha", 0}}, 1, closing);
    if (vocals) {
        // A fade already running would go on changing the same volume, so it is cancelled before
        // the new one starts.
        if (const auto& fade = vocals->fadeTween()) {
            fade->cancel();
        }
        vocals->fadeOut(1, 0);
    }
    FreeplayState::openedPreview = false;
}

void DiffOverview::endSong() {}

// Starts from baseStrum rather than shifting strumTime, so repeated calls do not add up.
void DiffOverview::offsetChange() {
    const double offset = savedOffset();
    for (const auto& note : unspawnNotes) {
        note->strumTime = note->baseStrum + offset;
    }
    for (const auto& note : notes->members()) {
        if (note) {
            note->strumTime = note->baseStrum + offset;
        }
    }
}

void DiffOverview::destroy() {
    if (vocals) {
        vocals->stop();
        engine::G::sound().list().remove(*vocals);
    }
    // camerasAdded_ is false if create never ran or destroy has already done this, so the cameras
    // are taken out and the defaults restored only once.
    if (camerasAdded_ && engine::G::hasGame()) {
        auto& cameras = engine::G::cameras();
        cameras.remove(camHUD);
        cameras.remove(camGame_);
        cameras.setDefaultCameras(previousDefaults_);
    }
    camerasAdded_ = false;
    engine::SubState::destroy();
}
