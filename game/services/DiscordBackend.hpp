#pragma once

#include "game/services/PresenceRecord.hpp"

// What rich presence runs on: the local-socket client in the game, a recorder in tests.
class DiscordBackend {
public:
    virtual ~DiscordBackend() = default;
    // Returns at once; the connection and its callbacks run on the backend's own thread.
    virtual void start() = 0;
    // Stops the thread and then closes the connection; start() may follow again.
    virtual void stop() = 0;
    // Shows new presence; only called while running.
    virtual void changePresence(const PresenceUpdate&) {}
};
