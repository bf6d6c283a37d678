#include "game/gameplay/PlayState.hpp"

#include "engine/app/event.hpp"
#include "engine/input/keys.hpp"
#include "engine/save/save.hpp"
#include "engine/util/math.hpp"
#include "engine/util/str.hpp"
#include "game/actors/Note.hpp"
#include "game/shell/PlayStateChangeables.hpp"
#include "game/shell/Ratings.hpp"

#include <cmath>

namespace {

constexpr const char* bindKeys[4] = {"leftBind", "downBind", "upBind", "rightBind"};

} // namespace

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

    // The list is the last frame's; a note hit or removed since then is no candidate.
    std::vector<std::shared_ptr<Note>> candidates;
    for (const auto& note : closestNotes) {
        if (note && note->noteData == lane && note->alive && !note->destroyed() &&
            !note->wasGoodHit) {
            candidates.push_back(note);
        }
    }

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
