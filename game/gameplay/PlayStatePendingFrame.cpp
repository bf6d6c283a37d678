#include "game/gameplay/PlayState.hpp"

#include "game/shell/PlayStateChangeables.hpp"

// Stand-ins for what the frame calls in the scenery, battle-box and effect code while those
// are not here yet; each owner replaces its part.

void PlayState::applyLuckRoll(LuckRoll) {}
void PlayState::registerNoteWithScript(const std::shared_ptr<Note>&, int) {}
void PlayState::updateTrainPos() {}
void PlayState::trophygot() {}

// No replay records until the replay holder lands: nothing is found and presses are not kept.
int PlayState::findByTimeIndex(double) const {
    return -1;
}
std::optional<std::array<double, 4>> PlayState::findByTime(double) const {
    return std::nullopt;
}
std::optional<std::string> PlayState::replayJudgementAt(int) const {
    return std::nullopt;
}
double PlayState::replaySafeFrames() const {
    return PlayStateChangeables::safeFrames;
}
void PlayState::appendAnalysis(const PressRecord&) {}
