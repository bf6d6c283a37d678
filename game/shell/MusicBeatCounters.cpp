#include "game/shell/MusicBeatCounters.hpp"

#include "game/shell/Conductor.hpp"
#include "game/shell/PlayerSettings.hpp"

#include <cmath>

#include <optional>

Controls& MusicBeatCounters::playerControls() {
    if (!PlayerSettings::player1) {
        // Only the creation of player one; gamepads are the start-up's business.
        PlayerSettings::init({[] { return 0; }, [](int) { return std::optional<int>(); }});
    }
    return *PlayerSettings::player1->controls;
}

int32_t MusicBeatCounters::stepFromTempoChanges(bool changeAtPositionCounts) {
    const double position = Conductor::songPosition;
    BpmChange last;
    // The whole list is walked: the last qualifying change wins.
    for (const BpmChange& change : Conductor::bpmChangeMap) {
        if (change.songTime < position || (changeAtPositionCounts && change.songTime == position)) {
            last = change;
        }
    }
    const double step =
        double(last.stepTime) + std::floor((position - last.songTime) / Conductor::stepCrochet);
    // A clock that is not a number gives no step rather than a jump to 0 or to the end.
    return std::isfinite(step) ? engine::math::toInt(step) : -1;
}
