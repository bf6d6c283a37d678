/*
 * Makes the overlay objects behind base-class pointers, so callers need only the forward
 * declarations in the header and not the overlay classes.
 */
#include "game/gameplay/FrameLinks.hpp"

#include "engine/scene/state.hpp"
#include "game/overlays/AltPauseScreen.hpp"
#include "game/overlays/GameOverBattle.hpp"
#include "game/overlays/GameOverDialogue.hpp"
#include "game/overlays/GameOverSubstate.hpp"

namespace frame_links {

std::shared_ptr<engine::SubState> makeGameOver(GameOver kind, double x, double y) {
    switch (kind) {
    case GameOver::Battle:
        return std::make_shared<GameOverBattle>(x, y);
    case GameOver::Dialogue:
        return std::make_shared<GameOverDialogue>(x, y);
    case GameOver::Standard:
        // Standard leaves the switch for the final return, which makes the standard screen for any
        // other value too, so the result is never null.
        break;
    }
    return std::make_shared<GameOverSubstate>(x, y);
}

std::shared_ptr<engine::State> makeAltPauseScreen() {
    return std::make_shared<AltPauseScreen>();
}

} // namespace frame_links
