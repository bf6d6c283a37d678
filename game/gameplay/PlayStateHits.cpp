/*
 * Settles what a hit or a missed note does to score, combo, animations and the replay log.
 * goodNoteHit leads to judgeAndHit, which fixes the rating first and leaves on a "miss" before
 * anything is scored; noteMiss is the separate path for penalties. Both append to saveNotes and
 * saveJudge together, so the two lists stay in step, and neither records while a replay is loaded.
 * Lucky notes roll for an effect instead of scoring.
 */
#include "game/gameplay/PlayState.hpp"

#include "engine/audio/sound_front_end.hpp"
#include "engine/save/save.hpp"
#include "engine/util/clock.hpp"
#include "engine/util/random.hpp"
#include "game/actors/Character.hpp"
#include "game/actors/Hero.hpp"
#include "game/actors/Note.hpp"
#include "game/actors/StaticArrow.hpp"
#include "game/shell/Conductor.hpp"
#include "game/shell/Paths.hpp"
#include "game/shell/PlayStateChangeables.hpp"
#include "game/shell/Ratings.hpp"

#include <cmath>
#include <string>

// Folds any note number into lanes 0 to 3, whatever its sign: 6 gives 2 and -5 gives 1.
int PlayState::laneOf(const Note& note) {
    return std::abs(note.noteData) % 4;
}

void PlayState::goodNoteHit(const std::shared_ptr<Note>& note, bool resetMashViolation) {
    judgeAndHit(note, resetMashViolation, std::nullopt);
}

// The rating comes from the replay if one is loaded, else from givenRating, else from judgeNote.
// The steps after that may destroy the note, so callers should not rely on it afterwards.
void PlayState::judgeAndHit(const std::shared_ptr<Note>& note, bool resetMashViolation,
                            const std::optional<std::string>& givenRating) {
    if (!note) {
        return;
    }
    if (mashing != 0) {
        mashing = 0;
    }

    double noteDiff = 0;
    if (loadRep) {
        const auto entry = findByTime(note->strumTime);
        noteDiff = entry ? (*entry)[3] : 0;
        // A note the replay never judged is not scored as a hit.
        note->rating = replayJudgementAt(findByTimeIndex(note->strumTime)).value_or("miss");
    } else {
        // Positive means late: a note at 1000 hit at 1010 gives 10.
        noteDiff = Conductor::songPosition - note->strumTime;
        note->rating = givenRating.value_or(Ratings::judgeNote(*note));
    }
    if (note->rating == "miss") {
        return;
    }

    if (!note->isSustainNote) {
        notesHitArray.push_back(engine::clock::nowMs());
    }
    if (!resetMashViolation && mashViolations >= 1) {
        mashViolations--;
    }
    if (mashViolations < 0) {
        mashViolations = 0;
    }

    if (note->luckyAnim) {
        applyLuckRoll(rollLuck());
    }
    if (note->wasGoodHit) {
        return;
    }

    const int lane = laneOf(*note);
    if (!note->isSustainNote && !note->luckyAnim) {
        // The pop-up shows the combo as it was before this hit.
        popUpScore(note);
        combo++;
    }
    if (!note->luckyAnim && hero) {
        hero->playAnim("sing" + dataSuffix[size_t(lane)] + (note->isAlt ? "-alt" : ""), true);
    }
    scriptCall("playerOneSing", {engine::Value(lane), engine::Value(Conductor::songPosition)});

    // An entry holds strum time, sustain length, lane and timing offset. A length of -1 marks a
    // sustain piece.
    if (!loadRep && note->mustPress) {
        saveNotes.push_back({note->strumTime, note->isSustainNote ? -1.0 : note->sustainLength,
                             double(lane), noteDiff});
        saveJudge.push_back(note->rating);
    }

    // In plain bot play autoPlay lights the receptors itself.
    if ((!PlayStateChangeables::botPlay || fakemode) && playerStrums) {
        playerStrums->forEach([&](const std::shared_ptr<StaticArrow>& arrow) {
            pressArrow(*arrow, arrow->ID, *note);
        });
    }

    // A sustain piece stays in the group, marked as hit, while a tap note is removed and destroyed
    // at once.
    if (note->isSustainNote) {
        note->wasGoodHit = true;
    } else {
        removeNote(note, true);
        updateAccuracy();
    }
}

// A null daNote means a press that met no note. While the hero is stunned, as freezeForDeath
// leaves him, a miss costs nothing and is not recorded.
void PlayState::noteMiss(int direction, const std::shared_ptr<Note>& daNote) {
    if (hero && hero->stunned) {
        return;
    }
    const int lane = std::abs(direction) % 4;
    // Has to run before the combo is cleared. A combo of 6 triggers the animation, 5 does not.
    if (combo > 5 && pal && pal->animOffsets.count("sad")) {
        pal->playAnim("sad");
    }
    combo = 0;
    misses++;

    if (!loadRep) {
        // The offset is the safe window in milliseconds, rounded down and negated: 10 frames give
        // 166.67 and are stored as -166.
        saveNotes.push_back({daNote ? daNote->strumTime : Conductor::songPosition, 0.0,
                             double(direction), -std::floor(replaySafeFrames() / 60.0 * 1000)});
        saveJudge.push_back("miss");
    }

    const auto& save = engine::G::save().data();
    if (save["accuracyMod"].toInt() == 1) {
        totalNotesHit -= 1;
    }
    // A missed sustain piece costs no points, though it still breaks the combo and counts as a
    // miss.
    if (!daNote || !daNote->isSustainNote) {
        songScore -= 10;
    }
    if (save["missSounds"].toBool() && candie) {
        const int variant = engine::G::random().integer(1, 3);
        const double volume = engine::G::random().real(0.1, 0.2);
        engine::G::sound().play(Paths::sound("missnote" + std::to_string(variant)), volume);
    }
    if (hero) {
        hero->playAnim("sing" + dataSuffix[size_t(lane)] + "miss", true);
    }
    scriptCall("playerOneMiss", {engine::Value(direction), engine::Value(Conductor::songPosition)});
    updateAccuracy();
}

void PlayState::pressArrow(StaticArrow& receptor, int idCheck, const Note& note) {
    if (std::abs(note.noteData) != idCheck) {
        return;
    }
    if (engine::G::save().data()["stepMania"].toBool()) {
        receptor.playAnim("dirCon" + std::to_string(note.originColor), true);
        receptor.localAngle = note.originAngle;
    } else {
        receptor.playAnim("confirm", true);
    }
}

// With luck at 50, half the rolls are Bad, about 35 in 100 are Good and 15 in 100 are MoreLuck.
// The comparison is strict, so a luck of 0 gives Bad every time.
PlayState::LuckRoll PlayState::rollLuck() {
    const double draw = engine::G::random().real(0, 100);
    if (luck > draw) {
        return engine::G::random().real(0, 100) < 70 ? LuckRoll::Good : LuckRoll::MoreLuck;
    }
    return LuckRoll::Bad;
}

// The note leaves the group before it is destroyed, so later walks over notes do not meet a
// destroyed one.
void PlayState::removeNote(const std::shared_ptr<Note>& note, bool destroy) {
    note->kill();
    if (notes) {
        notes->remove(note, true);
    }
    if (destroy) {
        note->destroy();
    }
}

void PlayState::applyLuckRoll(LuckRoll roll) {
    switch (roll) {
    case LuckRoll::Good:
        goodeffect();
        break;
    case LuckRoll::MoreLuck:
        luckincrease();
        break;
    case LuckRoll::Bad:
        badeffect();
        break;
    }
}
