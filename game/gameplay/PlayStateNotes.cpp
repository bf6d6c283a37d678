/*
 * Moves notes along their lanes and settles what becomes of each one. notePass places a note by
 * its distance in song time from the receptor, then routes it: an opponent note marked as hit goes
 * to opponentHit, which plays the singer's side and removes it, while any other note copies its
 * receptor's state. A player note beyond the late window goes to chargeLateNote, which may pass it
 * to chargeMissedChain for the health loss. These steps share health, the vocal volume and each
 * piece's sustainActive flag, and they read Conductor::songPosition as the current time.
 */
#include "game/gameplay/PlayState.hpp"

#include "engine/audio/sound.hpp"
#include "engine/fx/tween.hpp"
#include "engine/scene/camera.hpp"
#include "game/actors/Character.hpp"
#include "game/actors/Note.hpp"
#include "game/actors/StaticArrow.hpp"
#include "game/shell/Conductor.hpp"
#include "game/shell/PlayStateChangeables.hpp"
#include "game/shell/SectionData.hpp"
#include "game/shell/SongData.hpp"

namespace {

// Pixels per millisecond at scroll speed 1: a note due in 1000 ms stands 450 pixels from its
// receptor, or 900 at speed 2.
constexpr double scrollPerMs = 0.45;
constexpr double lateWindowMs = 166;
constexpr double missHealth = 0.15;
constexpr double fadedAlpha = 0.3;

// Gives null for a missing group or an index outside it, so callers test the result instead of the
// group. The pointer is borrowed; the group keeps ownership.
StaticArrow* receptorAt(const std::shared_ptr<PlayState::ArrowGroup>& group, int index) {
    if (!group || index < 0 || index >= group->length()) {
        return nullptr;
    }
    return group->members()[size_t(index)].get();
}

bool chartStyleIsPixel() {
    return PlayState::SONG && PlayState::SONG->noteStyle && *PlayState::SONG->noteStyle == "pixel";
}

// Every piece of the chain the note heads or belongs to.
void fadeChain(Note& head) {
    // The children are weak references, so pieces that no longer exist are skipped. Clearing
    // sustainActive also stops followReceptor from copying the receptor's alpha over the faded
    // value.
    for (const auto& weak : head.children) {
        if (auto piece = weak.lock()) {
            piece->setAlpha(fadedAlpha);
            piece->sustainActive = false;
        }
    }
}

} // namespace

// doup cancels the player's downscroll option, while dodown forces downscroll whatever the other
// two say.
bool PlayState::downscrollLayout() const {
    return (PlayStateChangeables::useDownscroll && !doup) || dodown;
}

void PlayState::placeNote(Note& note, const std::array<bool, 4>& holdArray) {
    const int lane = laneOf(note);
    StaticArrow* receptor = receptorAt(note.mustPress ? playerStrums : strumLineNotes, lane);
    if (!receptor) {
        return;
    }
    const double speedNow = Note::roundedScrollSpeed();
    // Negative while the note is still ahead. A note due in 1000 ms at speed 1 gives -450, which
    // puts it 450 pixels below the receptor in upscroll and 450 above it in downscroll, before
    // noteYOff.
    const double travelled = scrollPerMs * (Conductor::songPosition - note.strumTime) * speedNow;
    const bool down = downscrollLayout();
    if (down) {
        note.y = receptor->y + travelled - note.noteYOff;
        if (note.isSustainNote && note.animation().name().ends_with("end") &&
            note.hasOwnPrevNote()) {
            note.y += note.prevNote().height;
        }
    } else {
        note.y = receptor->y - travelled + note.noteYOff;
    }
    if (!note.isSustainNote) {
        return;
    }

    // Pieces are cut at the receptor line once they reach it.
    StaticArrow* line = receptorAt(strumLineNotes, lane);
    if (!line) {
        return;
    }
    const double centre = (strumLine ? strumLine->y : 0) + Note::swagWidth / 2;
    bool clip = false;
    if (PlayStateChangeables::botPlay && fakemode) {
        clip = !note.luckyAnim;
    } else {
        // A player's piece is cut only if it or the note before it was hit, or the lane is held;
        // otherwise it slides past the receptor whole. Opponent pieces need no such proof.
        const bool eligible = !note.mustPress || note.wasGoodHit || note.prevNote().wasGoodHit ||
                              holdArray[size_t(lane)];
        const bool reached = down ? note.y - note.offset.y * note.scale.y + note.height >= centre
                                  : note.y + note.offset.y * note.scale.y <= centre;
        clip = eligible && reached;
    }
    if (!clip) {
        return;
    }
    // The rectangle is in unscaled frame pixels, hence the divisions by scale. In upscroll, with
    // the receptor's middle at 100, the note at 80 and a scale of 0.5, the top 40 frame pixels are
    // cut. In downscroll the kept height is measured from the note's top to that middle instead.
    engine::Rect rect;
    const double half = Note::swagWidth / 2;
    if (down) {
        rect.width = note.frameWidth * 2;
        rect.height = (line->y + half - note.y) / note.scale.y;
        rect.y = note.frameHeight - rect.height;
    } else {
        rect.width = note.width / note.scale.x;
        rect.height = note.height / note.scale.y;
        rect.y = (line->y + half - note.y) / note.scale.y;
        rect.height -= rect.y;
    }
    note.clipRect = rect;
}

void PlayState::opponentHit(const std::shared_ptr<Note>& note) {
    const int lane = laneOf(*note);
    if (SONG && SONG->song != "Warmup") {
        camZooming = true;
    }
    const bool alt = (currentSection && currentSection->CPUAltAnim) || note->isAlt;
    // spotInLine counts from zero, so in a chain of four children the last piece has spot 3.
    // Heads, notes without a parent and this last piece trigger the singing below; the pieces
    // between are only removed.
    const bool lastPiece = note->isSustainNote && note->parent &&
                           note->parent->children.size() == size_t(note->spotInLine + 1);
    if (note->isParent || !note->parent || !lastPiece) {
        if (rival) {
            rival->playAnim("sing" + dataSuffix[size_t(lane)] + (alt ? "-alt" : ""), true);
        }
        if (cpuStrums) {
            cpuStrums->forEach([&](const std::shared_ptr<StaticArrow>& arrow) {
                pressArrow(*arrow, arrow->ID, *note);
                if (arrow->animation().name() == "confirm" && chartStyleIsPixel()) {
                    arrow->centerOffsets();
                }
            });
        }
        scriptCall("playerTwoSing", {engine::Value(std::abs(note->noteData)),
                                     engine::Value(Conductor::songPosition)});
        if (rival) {
            rival->holdTimer = 0;
        }
        if (SONG && SONG->needsVoices && vocals) {
            // Brings the voices back after chargeLateNote has muted them for a missed note.
            vocals->setVolume(1);
        }
    }
    note->active = false;
    removeNote(note, true);

    if (songLowercase == "iron-will") {
        // The drain stops once health is at 0.25 or less, so it cannot empty the bar by itself:
        // 0.251 drops to 0.242 on a plain note and then stays there.
        if (health > 0.25) {
            health -= note->isSustainNote ? 0.005 : 0.009;
        }
        cantshake = curStep >= 1694 && curStep <= 1713;
        if (!cantshake) {
            if (camGame) {
                camGame->shake(0.0002, 0.01);
            }
            if (camHUD) {
                camHUD->shake(0.002, 0.01);
            }
        }
        // A chromatic flash per opponent note.
        chromnumber = 0.009;
        // The tween can still be running when the state is gone, so its callback holds a weak
        // handle and checks it before writing.
        const auto self = weakSelf();
        engine::Tween::num(chromnumber, 0, 0.05, {}, [self](double value) {
            if (auto state = self.lock()) {
                state->chromnumber = value;
            }
        });
    }
}

void PlayState::followReceptor(Note& note) {
    const int lane = laneOf(note);
    StaticArrow* own = receptorAt(note.mustPress ? playerStrums : strumLineNotes, lane);
    StaticArrow* alphaSource = receptorAt(playerStrums, lane);
    // Notes moved by a script keep the position the script gave them, and opponent notes already
    // hit are left alone.
    if (!own || note.modifiedByLua || (!note.mustPress && note.wasGoodHit)) {
        return;
    }
    note.visible = own->visible;
    note.x = own->x;
    if (note.sustainActive && executeModchart && alphaSource) {
        note.setAlpha(alphaSource->alpha());
    }
    note.modAngle = own->modAngle;
}

void PlayState::chargeLateNote(const std::shared_ptr<Note>& note) {
    Note& n = *note;
    // A held piece that was already hit is simply cleared away, with no charge.
    if (n.isSustainNote && n.wasGoodHit) {
        removeNote(note, false);
        return;
    }
    bool botHit = false;
    // A sustain piece found in the replay counts as one full hit and skips the muting, the judging
    // and the health loss.
    if (loadRep && n.isSustainNote && findByTime(n.strumTime)) {
        totalNotesHit += 1;
    } else {
        if (!n.luckyAnim && vocals) {
            vocals->setVolume(0);
        }
        // A watched replay plays with the bot on, but a note the replay did not hit was missed
        // when it was played, and is missed again here.
        const bool refusedByReplay = loadRep && !findByTime(n.strumTime);
        if (theFunne && !n.isSustainNote) {
            if (fakemode || (PlayStateChangeables::botPlay && !refusedByReplay)) {
                // Counted as a bad hit, however late it is.
                judgeAndHit(note, true, "bad");
                botHit = true;
            } else if (!n.luckyAnim) {
                noteMiss(n.noteData, note);
            }
        }
        // A note the bot has just hit is no miss.
        if (!botHit) {
            // Runs even when theFunne is off or the note is a sustain piece, so health is charged
            // in cases where noteMiss is not called.
            chargeMissedChain(n);
        }
    }
    // Hidden only now, because chargeMissedChain tests visible before it charges a chain's head.
    n.visible = false;
    removeNote(note, false);
}

void PlayState::chargeMissedChain(Note& n) {
    // A missed head costs 0.15 health once and fades its whole chain. The fade clears
    // sustainActive, so the pieces that follow do not reach the sustain branch at the end.
    if (n.isParent && n.visible && !n.luckyAnim) {
        health -= missHealth;
        fadeChain(n);
        return;
    }
    if (n.wasGoodHit) {
        return;
    }
    if (!n.isSustainNote) {
        if (!n.luckyAnim) {
            health -= missHealth;
        }
        return;
    }
    if (n.sustainActive && n.parent && n.parent->children.size() != size_t(n.spotInLine)) {
        fadeChain(*n.parent);
        // A chain dropped after its head was hit adds one miss here. The fade just before it keeps
        // the remaining pieces from adding another.
        if (n.parent->wasGoodHit) {
            misses++;
        }
        updateAccuracy();
    }
}

void PlayState::notePass(const std::shared_ptr<Note>& note, const std::array<bool, 4>& holdArray) {
    Note& n = *note;
    if (!n.modifiedByLua) {
        placeNote(n, holdArray);
    }
    // opponentHit has removed the note, so nothing after this may touch it for this frame.
    if (!n.mustPress && n.wasGoodHit) {
        opponentHit(note);
        return;
    }
    followReceptor(n);
    if (n.isSustainNote) {
        n.x += n.width / 2 + 20;
        if (chartStyleIsPixel()) {
            n.x -= 11;
        }
    }
    if (n.isSustainNote && n.wasGoodHit && Conductor::songPosition >= n.strumTime) {
        removeNote(note, true);
        return;
    }
    // Late player notes are charged whatever the layout; a flip only moves them.
    if (n.mustPress && songStarted &&
        n.strumTime - Conductor::songPosition < -lateWindowMs * Conductor::timeScale) {
        chargeLateNote(note);
    }
}
