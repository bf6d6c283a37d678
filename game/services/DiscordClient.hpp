#pragma once

#include "game/services/DiscordBackend.hpp"
#include "game/services/PresenceRecord.hpp"

#include <memory>
#include <mutex>
#include <optional>
#include <string>

// Rich presence for the whole run: started once by the main sprite, shut down by its exit hook.
class DiscordClient {
public:
    DiscordClient() = delete;

    // The application the presence is shown for: ZESTREL_DISCORD_APP_ID when it holds a
    // decimal identifier, else the built-in one.
    static std::string clientID();
    static const char* const builtInClientID;

    // Starts presence on the backend and returns at once; a second call while running does
    // nothing.
    static void initialize();
    // Stops presence: the backend's thread is joined before its connection closes. Safe to call
    // again, or without initialize.
    static void shutdown();
    static bool running();
    // Updates the presence (the backend hears it only while presence runs). With `useStartTime`
    // it starts now; a positive `endTimestamp` (ms) is counted from the start.
    static void changePresence(const std::string& details,
                               std::optional<std::string> state = std::nullopt,
                               std::optional<std::string> smallImageKey = std::nullopt,
                               bool useStartTime = false, double endTimestamp = 0);
    // The last presence asked for, whether or not presence runs.
    static std::optional<DiscordPresence> lastPresence();

    // The connection's events, on the presence thread. Ready shows the menus' presence;
    // errors and disconnections are left to the reconnecting client.
    static void onReady();
    static void onError(int errorCode, const std::string& message);
    static void onDisconnected(int errorCode, const std::string& message);

    // Replaces the backend (tests); the running one is shut down first. Null goes back to the
    // local-socket client.
    static void setBackend(std::shared_ptr<DiscordBackend> backend);

private:
    static std::mutex mutex_;
    static std::shared_ptr<DiscordBackend> backend_;
    static bool running_;
    static std::optional<DiscordPresence> last_;
};
