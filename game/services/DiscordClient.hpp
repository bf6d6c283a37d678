#pragma once

#include <cstdint>
#include <memory>
#include <mutex>
#include <optional>
#include <string>

// What the rich presence shows.
struct PresenceUpdate {
    std::string details;
    std::optional<std::string> state;
    std::optional<std::string> smallImageKey;
    bool hasStartTimestamp = false;
    std::optional<double> endTimestamp;
};

// A presence as published: the large image fixed, time stamps in whole seconds (0: none).
struct DiscordPresence {
    std::string details;
    std::string state;
    std::string smallImageKey;
    std::string largeImageKey = "icon";
    std::string largeImageText = "zestrel";
    int64_t startTimestamp = 0;
    int64_t endTimestamp = 0;
};

// What rich presence runs on. The local-IPC client plugs in here; until it does, presence is a
// no-op.
class DiscordBackend {
public:
    virtual ~DiscordBackend() = default;
    // Returns at once; the connection and its callbacks run on the backend's own thread.
    virtual void start() = 0;
    // Stops the thread and closes the connection; the backend is not started again.
    virtual void stop() = 0;
    // Shows new presence; only called while running.
    virtual void changePresence(const PresenceUpdate&) {}
};

// Rich presence for the whole run: started once by the main sprite, shut down by its exit hook.
class DiscordClient {
public:
    DiscordClient() = delete;

    // Starts presence on the backend; a second call while running does nothing.
    static void initialize();
    // Stops presence; safe to call again, or without initialize.
    static void shutdown();
    static bool running();
    // Updates the presence (the backend hears it only while presence runs). With
    // `hasStartTimestamp` it starts now, and a positive `endTimestamp` (ms) is added to now.
    static void changePresence(const std::string& details,
                               std::optional<std::string> state = std::nullopt,
                               std::optional<std::string> smallImageKey = std::nullopt,
                               bool hasStartTimestamp = false,
                               std::optional<double> endTimestamp = std::nullopt);
    // The last presence asked for, whether or not presence runs.
    static std::optional<DiscordPresence> lastPresence();

    // Replaces the backend (the real client, tests); the running one is shut down first. Null
    // goes back to the no-op backend.
    static void setBackend(std::shared_ptr<DiscordBackend> backend);

private:
    static std::mutex mutex_;
    static std::shared_ptr<DiscordBackend> backend_;
    static bool running_;
    static std::optional<DiscordPresence> last_;
};
