#include "game/menus/LoadingState.hpp"

#include "engine/audio/sound_front_end.hpp"
#include "game/gameplay/PlayState.hpp"
#include "game/shell/Paths.hpp"

#include <string>

std::shared_ptr<engine::State> LoadingState::getNextState(std::shared_ptr<engine::State> target,
                                                          bool stopMusic) {
    Paths::setCurrentLevel("week" + std::to_string(PlayState::storyWeek));
    const auto& music = engine::G::sound().music();
    if (stopMusic && music && music->playing()) {
        music->stop();
    }
    return target;
}
