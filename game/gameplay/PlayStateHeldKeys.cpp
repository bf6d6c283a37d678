/*
 * Turns the controls' held and just-pressed states into note hits, misses and animations, one pass
 * at a time. heldKeysPass reads the controls, tells the script, hits held sustain pieces, and then
 * lets gamepadPresses and autoPlay do their part before it updates the hero and the receptors.
 * Keyboard taps are not judged here: they arrive as key events in handleInput, which also keeps
 * the keys array that the receptors follow. Hits go through goodNoteHit and stray presses through
 * noteMiss.
 */
#include "game/gameplay/PlayState.hpp"

#include "engine/input/keyboard.hpp"
#include "engine/save/save.hpp"
#include "engine/text/text.hpp"
#include "game/actors/Hero.hpp"
#include "game/actors/Note.hpp"
#include "game/actors/StaticArrow.hpp"
#include "game/shell/Conductor.hpp"
#include "game/shell/Controls.hpp"
#include "game/shell/KeyBinds.hpp"
#include "game/shell/PlayStateChangeables.hpp"
#include "game/shell/Ratings.hpp"

#include <algorithm>
#include <optional>

namespace {

using Lanes = std::array<bool, 4>;

// In lane order, the same order as the control arrays below: index 0 is left and index 3 is right.
constexpr const char* keyNames[4] = {"left", "down", "up", "right"};

bool anyOf(const Lanes& lanes) {
    return lanes[0] || lanes[1] || lanes[2] || lanes[3];
}

} // namespace

void PlayState::heldKeysPass() {
    auto& c = controls();
    Lanes holdArray = {c._left->check(), c._down->check(), c._up->check(), c._right->check()};
    Lanes pressArray = {c._leftP->check(), c._downP->check(), c._upP->check(), c._rightP->check()};
    Lanes releaseArray = {c._leftR->check(), c._downR->check(), c._upR->check(),
                          c._rightR->check()};

    // The script hears the real controls, bot play or not.
    if (luaModchart) {
        for (int i = 0; i < 4; ++i) {
            if (pressArray[size_t(i)]) {
                scriptCall("keyPressed", {engine::Value(keyNames[i])});
            }
        }
        for (int i = 0; i < 4; ++i) {
            if (releaseArray[size_t(i)]) {
                scriptCall("keyReleased", {engine::Value(keyNames[i])});
            }
        }
    }
    // Cleared only after the script calls, so that nothing further down reacts to the player's
    // real input during bot play.
    if (PlayStateChangeables::botPlay) {
        holdArray = pressArray = releaseArray = Lanes{};
    }

    // One record for each lane pressed in this pass. It starts out as a miss, and gamepadPresses
    // overwrites it if the press finds a note.
    std::array<std::optional<PressRecord>, 4> presses;
    for (int i = 0; i < 4; ++i) {
        if (pressArray[size_t(i)]) {
            presses[size_t(i)] =
                PressRecord{Conductor::songPosition, std::nullopt, false, "miss", i};
        }
    }

    // Sustain pieces need the lane held, not a fresh press. A piece that was hit stays in notes
    // with wasGoodHit set, and judgeAndHit returns early on it in later passes.
    if (anyOf(holdArray) && generatedMusic && !fakemode && notes) {
        notes->forEachAlive([&](const std::shared_ptr<Note>& note) {
            if (note->isSustainNote && note->canBeHit && note->mustPress &&
                holdArray[size_t(laneOf(*note))] && note->sustainActive) {
                goodNoteHit(note);
            }
        });
    }

    // Skipped when a keyboard key went down in the same frame, since handleInput deals with
    // keyboard presses itself and the same press could otherwise count twice.
    if (KeyBinds::gamepad && !engine::G::keys().justPressed(engine::Key::ANY) &&
        anyOf(pressArray) && generatedMusic && !fakemode) {
        gamepadPresses(holdArray, pressArray, presses);
    }

    autoPlay();

    // Four steps, turned from milliseconds into seconds: a stepCrochet of 150 gives 0.6.
    const double idleAfter = Conductor::stepCrochet * 4 * 0.001;
    if (hero &&
        ((hero->holdTimer > idleAfter && (!anyOf(holdArray) || PlayStateChangeables::botPlay)) ||
         fakemode)) {
        returnHeroToIdle();
    }

    // Bot play is left out because its keys stay up, and the "static" call below would wipe the
    // confirm animations that autoPlay starts.
    if (!PlayStateChangeables::botPlay && playerStrums) {
        playerStrums->forEach([&](const std::shared_ptr<StaticArrow>& arrow) {
            const int lane = std::clamp(arrow->ID, 0, 3);
            const std::string& name = arrow->animation().name();
            // A receptor that shows a hit ("confirm" or "dirCon...") keeps it while the key is
            // down. Testing for "pressed" stops that animation from restarting in every pass.
            if (keys[size_t(lane)] && name != "confirm" && name != "pressed" &&
                !name.starts_with("dirCon") && !fakemode) {
                arrow->playAnim("pressed", false);
            }
            if (!keys[size_t(lane)]) {
                arrow->playAnim("static", false);
            }
        });
    }
}

// Judges the lanes pressed in this pass: first it gathers one candidate note per lane, then it
// charges presses in empty lanes, hits the matching notes and finally logs the presses. The caller
// has already checked that at least one lane is pressed and that music is generated; notes must
// not be null.
void PlayState::gamepadPresses(const std::array<bool, 4>& holdArray,
                               const std::array<bool, 4>& pressArray,
                               std::array<std::optional<PressRecord>, 4>& presses) {
    if (hero) {
        hero->holdTimer = 0;
    }
    // Either of these two flags makes a press without a note free of charge.
    const bool ghost = engine::G::save().data()["ghost"].toBool();
    const bool ghostFree = swagNote && swagNote->luckyAnim;

    // The first hittable note met in each lane.
    std::vector<std::shared_ptr<Note>> possibleNotes;
    Lanes laneTaken{};
    // The notes are gathered first and hit after the walk, because goodNoteHit takes tap notes out
    // of this same group.
    notes->forEachAlive([&](const std::shared_ptr<Note>& note) {
        const size_t lane = size_t(laneOf(*note));
        if (note->canBeHit && note->mustPress && !note->wasGoodHit && !laneTaken[lane]) {
            laneTaken[lane] = true;
            possibleNotes.push_back(note);
        }
    });
    sortByStrumDifference(possibleNotes);

    Lanes hit{};
    Lanes charged{};
    if (!possibleNotes.empty()) {
        // These charges come before the hits, so a stray press resets the combo first and a note
        // hit in the same pass then starts a new one. With no candidate at all, the loop further
        // down does the charging.
        if (!ghost && !ghostFree) {
            for (int i = 0; i < 4; ++i) {
                if (pressArray[size_t(i)] && !laneTaken[size_t(i)]) {
                    noteMiss(i, nullptr);
                    charged[size_t(i)] = true;
                }
            }
        }
        for (const auto& coolNote : possibleNotes) {
            const size_t lane = size_t(laneOf(*coolNote));
            if (!pressArray[lane] || hit[lane]) {
                continue;
            }
            if (mashViolations != 0) {
                mashViolations--;
            }
            hit[lane] = true;
            if (scoreTxt) {
                scoreTxt->setColor(engine::Color::WHITE);
            }
            // The record is filled in before goodNoteHit, which may destroy the note whose times
            // are copied here.
            if (presses[lane]) {
                presses[lane]->hit = true;
                presses[lane]->judgement = Ratings::judgeNote(*coolNote);
                presses[lane]->nearestNote = std::array<double, 3>{
                    coolNote->strumTime, double(coolNote->noteData), coolNote->sustainLength};
            }
            goodNoteHit(coolNote);
        }
    }

    const double idleAfter = Conductor::stepCrochet * 4 * 0.001;
    const bool anyHeld = holdArray[0] || holdArray[1] || holdArray[2] || holdArray[3];
    if (hero && hero->holdTimer > idleAfter && (!anyHeld || PlayStateChangeables::botPlay)) {
        returnHeroToIdle();
    } else if (!ghost && !ghostFree) {
        // One charge per press: lanes hit or already charged above are not charged again.
        for (int i = 0; i < 4; ++i) {
            if (pressArray[size_t(i)] && !hit[size_t(i)] && !charged[size_t(i)]) {
                noteMiss(i, nullptr);
            }
        }
    }

    // Presses made while a replay runs are not logged.
    if (!loadRep) {
        for (const auto& press : presses) {
            if (press) {
                appendAnalysis(*press);
            }
        }
    }
}

// Plays the notes itself during bot play or fakemode; otherwise it returns at once.
void PlayState::autoPlay() {
    if ((!PlayStateChangeables::botPlay && !fakemode) || !notes) {
        return;
    }
    notes->forEachAlive([&](const std::shared_ptr<Note>& note) {
        note->rating = Ratings::judgeNote(*note);
        // A note rated "sick" is taken straight away, even before its time. Any other rating waits
        // for the strum time: a note at 1000 that is not yet "sick" at 900 is left for a later
        // pass.
        if (!note->mustPress ||
            (note->rating != "sick" && Conductor::songPosition < note->strumTime)) {
            return;
        }
        // In a replay, notes without a recorded entry are left alone.
        if (loadRep && !findByTime(note->strumTime)) {
            return;
        }
        goodNoteHit(note);
        if (hero) {
            hero->holdTimer = 0;
        }
        if (playerStrums) {
            playerStrums->forEach([&](const std::shared_ptr<StaticArrow>& arrow) {
                pressArrow(*arrow, arrow->ID, *note);
            });
        }
    });
}

// Ends a singing pose only once it has reached frame 10 or finished, so short notes still show
// their animation. Miss poses are not cut off here, and without a current animation nothing
// happens.
void PlayState::returnHeroToIdle() {
    if (!hero) {
        return;
    }
    const auto* anim = hero->animation().curAnim();
    const std::string& name = hero->animation().name();
    if (anim && name.starts_with("sing") && !name.ends_with("miss") &&
        (anim->curFrame() >= 10 || anim->finished)) {
        hero->playAnim("idle");
    }
}
