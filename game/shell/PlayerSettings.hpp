#pragma once

#include "game/shell/Controls.hpp"
#include "game/shell/KeyboardScheme.hpp"

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>

// One player's index and action set. Player one's set is the one every screen polls; player two
// exists only when a second gamepad is connected at start-up.
class PlayerSettings {
public:
    PlayerSettings(int32_t id, KeyboardScheme scheme);

    int32_t id;
    // Named "player" + id, bound from the save data when created.
    std::shared_ptr<Controls> controls;

    // How init sees the connected gamepads: their count, and the id of the one at a position
    // in slot order, which may come back empty.
    struct ConnectedGamepads {
        std::function<int()> count;
        std::function<std::optional<int>(int position)> idAt;
        // The engine's gamepad manager.
        static ConnectedGamepads fromManager();
    };

    static int32_t numPlayers;
    static std::shared_ptr<PlayerSettings> player1;
    static std::shared_ptr<PlayerSettings> player2;

    // Creates player one when missing and gives each connected gamepad (the first two) its
    // player's default mapping. A gamepad the manager counts but cannot return is skipped with a
    // log line, so start-up goes on.
    static void init();
    static void init(const ConnectedGamepads& gamepads);
};
