#include "game/gameplay/PlayState.hpp"

#include "engine/app/event.hpp"
#include "engine/audio/sound.hpp"
#include "engine/audio/sound_front_end.hpp"
#include "engine/input/keys.hpp"
#include "engine/save/save.hpp"
#include "engine/scene/g.hpp"
#include "engine/util/math.hpp"
#include "engine/util/str.hpp"
#include "game/actors/Note.hpp"
#include "game/shell/Conductor.hpp"
#include "game/shell/PlayStateChangeables.hpp"
#include "game/shell/Ratings.hpp"

#include <algorithm>
#include <cmath>

namespace {

constexpr const char* bindKeys[4] = {"leftBind", "downBind", "upBind", "rightBind"};

// The song clock at a key event's moment for as long as the event is handled, so that the hit
// window, the rating, the accuracy, the pop-up and the replay all read that moment; the frame's
// position comes back afterwards for the frame's own passes.
class SongClockAt {
public:
    explicit SongClockAt(double position) : frame_(Conductor::songPosition) {
        Conductor::songPosition = position;
    }
    ~SongClockAt() { Conductor::songPosition = frame_; }
    SongClockAt(const SongClockAt&) = delete;
    SongClockAt& operator=(const SongClockAt&) = delete;

private:
    double frame_;
};

} // namespace

double PlayState::songPositionAt(const std::optional<double>& moment) const {
    if (!moment || !std::isfinite(*moment)) {
        return Conductor::songPosition;
    }
    if (startingSong) {
        if (!startedCountdown) {
            return Conductor::songPosition;
        }
        // The countdown runs on the frames' elapsed time, capped as they are.
        const double maxElapsed = engine::G::maxElapsed();
        const double since = std::clamp(*moment - songClockMoment_, -maxElapsed, maxElapsed);
        return Conductor::songPosition + since * engine::G::timeScale() * 1000;
    }
    const auto& music = engine::G::sound().music();
    if (!music) {
        return Conductor::songPosition;
    }
    // The frame update copies the music's time; carried to the moment the same way.
    return Conductor::songPosition + (music->positionAt(*moment) - music->time());
}

int PlayState::laneOfKey(int keyCode) {
    int lane = -1;
    switch (keyCode) {
    case engine::Key::LEFT:
        lane = 0;
        break;
    case engine::Key::DOWN:
        lane = 1;
        break;
    case engine::Key::UP:
        lane = 2;
        break;
    case engine::Key::RIGHT:
        lane = 3;
        break;
    default:
        break;
    }
    const std::string_view* name = engine::Key::names().toStringMap().get(keyCode);
    if (!name) {
        return lane;
    }
    const std::string keyName = engine::str::toLowerCase(*name);
    const auto& save = engine::G::save().data();
    // The last matching bind wins, and a bind overrides the arrow keys.
    for (int i = 0; i < 4; ++i) {
        const engine::Value& bind = save[bindKeys[i]];
        if (!bind.isNull() && engine::str::toLowerCase(bind.toString()) == keyName) {
            lane = i;
        }
    }
    return lane;
}

void PlayState::releaseInput(const engine::KeyboardEvent& event) {
    const SongClockAt at(songPositionAt(event.time));
    const int lane = laneOfKey(event.keyCode);
    if (lane >= 0) {
        keys[size_t(lane)] = false;
    }
}

void PlayState::handleInput(const engine::KeyboardEvent& event) {
    if (PlayStateChangeables::botPlay || loadRep || paused) {
        return;
    }
    const int lane = laneOfKey(event.keyCode);
    if (lane < 0) {
        return;
    }
    // Held already: an OS key repeat, which hits nothing.
    if (keys[size_t(lane)]) {
        return;
    }
    keys[size_t(lane)] = true;

    // The notes in their window when the key went down, which need not be the last frame's: a
    // note may have come into reach, or gone out of it, since then.
    const SongClockAt at(songPositionAt(event.time));
    std::vector<std::shared_ptr<Note>> candidates;
    if (notes) {
        for (const auto& note : notes->members()) {
            if (note && note->noteData == lane && note->exists && note->alive &&
                !note->destroyed() && note->mustPress && !note->wasGoodHit &&
                note->hittableAt(Conductor::songPosition)) {
                candidates.push_back(note);
            }
        }
    }
    sortByStrumDifference(candidates);

    if (candidates.empty()) {
        if (engine::G::save().data()["ghost"].toBool() || !songStarted ||
            (swagNote && swagNote->luckyAnim)) {
            return;
        }
        if (!fakemode) {
            noteMiss(lane, nullptr);
        }
        health -= 0.2;
        return;
    }

    std::shared_ptr<Note> chosen;
    for (const auto& note : candidates) {
        if (!note->isSustainNote) {
            chosen = note;
            break;
        }
    }
    // Held sustain pieces are the held-key pass's.
    if (!chosen) {
        return;
    }
    if (candidates.size() >= 2) {
        for (const auto& note : candidates) {
            if (note != chosen && !note->isSustainNote && note->strumTime - chosen->strumTime < 2) {
                removeNote(note, true);
            }
        }
    }
    goodNoteHit(chosen, true);
}

int PlayState::getKeyPresses(const std::shared_ptr<Note>&) {
    int possible = 0;
    if (notes) {
        notes->forEachAlive([&](const std::shared_ptr<Note>& note) {
            if (note->canBeHit && note->mustPress) {
                possible++;
            }
        });
    }
    return possible == 1 ? 2 : possible;
}

void PlayState::noteCheck(const std::array<bool, 4>& controlArray,
                          const std::shared_ptr<Note>& note) {
    if (!note) {
        return;
    }
    note->rating = Ratings::judgeNote(*note);
    if (controlArray[size_t(laneOf(*note))] && !fakemode) {
        goodNoteHit(note, mashing > getKeyPresses(note));
    }
}

std::optional<std::string> PlayState::getKey(int charCode) {
    for (const auto& [name, code] : engine::Key::names().fromStringMap()) {
        if (code == charCode) {
            return std::string(name);
        }
    }
    return std::nullopt;
}

bool PlayState::NearlyEquals(double value1, double value2, double unimportantDifference) {
    return std::abs(engine::math::roundDecimal(value1, 1) - engine::math::roundDecimal(value2, 1)) <
           unimportantDifference;
}
