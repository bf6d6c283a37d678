/*
 * Creates the player objects and binds gamepads to them at start-up. The engine's gamepad manager
 * is reached through two function objects, so init works the same on any source of a count and
 * ids. Players live in shared static pointers, and init may run again: existing players are kept
 * while the mappings are bound anew.
 */
#include "game/shell/PlayerSettings.hpp"

#include "engine/input/gamepad_manager.hpp"
#include "engine/util/log.hpp"

#include <string>

int32_t PlayerSettings::numPlayers = 0;
std::shared_ptr<PlayerSettings> PlayerSettings::player1;
std::shared_ptr<PlayerSettings> PlayerSettings::player2;

PlayerSettings::PlayerSettings(int32_t playerId, KeyboardScheme scheme)
    : id(playerId),
      controls(std::make_shared<Controls>("player" + std::to_string(playerId), scheme)) {}

PlayerSettings::ConnectedGamepads PlayerSettings::ConnectedGamepads::fromManager() {
    // Both functions ask the manager when called, not now, so the count and a later id can
    // disagree; idAt therefore turns a null gamepad into an empty id.
    return {
        [] { return engine::G::gamepads().numActiveGamepads(); },
        [](int position) -> std::optional<int> {
            auto pad = engine::G::gamepads().getActiveGamepad(position);
            return pad ? std::optional<int>(pad->id()) : std::nullopt;
        },
    };
}

namespace {

// Binds the default mapping of the gamepad at `position` for that player. A gamepad that is
// counted but cannot be had (it went away meanwhile) must not stop start-up.
void addDefaultGamepadAt(PlayerSettings& player, const PlayerSettings::ConnectedGamepads& gamepads,
                         int position) {
    std::optional<int> id = gamepads.idAt(position);
    if (!id) {
        engine::logWarn("Unexpected null gamepad. id:" + std::to_string(position) +
                        " (skipped; its default mapping is not bound)");
        return;
    }
    player.controls->addDefaultGamepad(*id);
}

} // namespace

void PlayerSettings::init() {
    init(ConnectedGamepads::fromManager());
}

void PlayerSettings::init(const ConnectedGamepads& gamepads) {
    // The null check keeps numPlayers in step with the players that exist when init runs more than
    // once.
    if (!player1) {
        player1 = std::make_shared<PlayerSettings>(0, KeyboardScheme::Solo);
        ++numPlayers;
    }

    // Read once for both tests. With two gamepads, position 0 goes to player one and position 1 to
    // player two.
    const int connected = gamepads.count();
    if (connected >= 1) {
        addDefaultGamepadAt(*player1, gamepads, 0);
    }
    if (connected >= 2) {
        if (!player2) {
            player2 = std::make_shared<PlayerSettings>(1, KeyboardScheme::None);
            ++numPlayers;
        }
        addDefaultGamepadAt(*player2, gamepads, 1);
    }
}
