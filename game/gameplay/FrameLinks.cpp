#include "game/gameplay/FrameLinks.hpp"

#include "engine/scene/state.hpp"

namespace frame_links {

std::shared_ptr<engine::SubState> makeGameOver(GameOver, double, double) {
    return nullptr;
}

std::shared_ptr<engine::State> makeAltPauseScreen() {
    return nullptr;
}

} // namespace frame_links
