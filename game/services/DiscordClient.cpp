/*
 * Holds the process-wide presence state and passes calls on to a replaceable backend. One mutex
 * guards the backend pointer, the running flag and the last presence, since game code and the
 * backend's own thread both come in here. Starting the backend leads back to onReady on that
 * thread, which shows the menus' presence. Updates are remembered even while stopped but reach the
 * backend only between initialize and shutdown.
 */
#include "game/services/DiscordClient.hpp"

#include "engine/util/clock.hpp"
#include "engine/util/log.hpp"
#include "game/services/IpcPresence.hpp"

#include <algorithm>
#include <cctype>
#include <cstdlib>
#include <string_view>

namespace {

constexpr const char* appIdVariable = "ZESTREL_DISCORD_APP_ID";
// Application identifiers are snowflakes: up to 20 decimal digits.
constexpr size_t longestAppId = 20;

bool isAppId(std::string_view text) {
    return !text.empty() && text.size() <= longestAppId &&
           std::all_of(text.begin(), text.end(),
                       [](char c) { return std::isdigit(static_cast<unsigned char>(c)); });
}

} // namespace

const char* const DiscordClient::builtInClientID = "813947260518274903";

std::mutex DiscordClient::mutex_;
std::shared_ptr<DiscordBackend> DiscordClient::backend_ = std::make_shared<IpcPresence>();
bool DiscordClient::running_ = false;
std::optional<DiscordPresence> DiscordClient::last_;

std::string DiscordClient::clientID() {
    const char* value = std::getenv(appIdVariable);
    // An unset and an empty variable both fall back silently; a value such as "12a" or one of 21
    // digits draws the warning below.
    if (!value || !*value) {
        return builtInClientID;
    }
    if (!isAppId(value)) {
        engine::warnOnce("discord-app-id", std::string(appIdVariable) +
                                               " is not a decimal identifier; using the "
                                               "built-in one");
        return builtInClientID;
    }
    return value;
}

void DiscordClient::initialize() {
    std::lock_guard lock(mutex_);
    if (running_) {
        return;
    }
    running_ = true;
    // Called with the lock held, so a ready callback that comes at once waits until the start has
    // returned.
    backend_->start();
}

void DiscordClient::shutdown() {
    std::shared_ptr<DiscordBackend> backend;
    {
        std::lock_guard lock(mutex_);
        if (!running_) {
            return;
        }
        // Cleared before the backend stops, so an onReady still waiting for the lock finds
        // presence stopped and sends nothing.
        running_ = false;
        backend = backend_;
    }
    // Outside the lock: the presence thread may be waiting for it in onReady while it is joined.
    backend->stop();
}

bool DiscordClient::running() {
    std::lock_guard lock(mutex_);
    return running_;
}

void DiscordClient::changePresence(const std::string& details, std::optional<std::string> state,
                                   std::optional<std::string> smallImageKey, bool useStartTime,
                                   double endTimestamp) {
    const PresenceUpdate update{details,      std::move(state), std::move(smallImageKey),
                                useStartTime, endTimestamp,     engine::clock::nowMs()};
    std::lock_guard lock(mutex_);
    last_ = presenceRecord(update);
    if (running_) {
        backend_->changePresence(update);
    }
}

std::optional<DiscordPresence> DiscordClient::lastPresence() {
    std::lock_guard lock(mutex_);
    return last_;
}

void DiscordClient::onReady() {
    // Goes to the backend alone: lastPresence keeps reporting what was last asked for through
    // changePresence.
    PresenceUpdate menus;
    menus.details = "In the Menus";
    std::lock_guard lock(mutex_);
    if (running_) {
        backend_->changePresence(menus);
    }
}

// The client reconnects by itself, and presence is not worth troubling the player over.
void DiscordClient::onError(int /*errorCode*/, const std::string& /*message*/) {}
void DiscordClient::onDisconnected(int /*errorCode*/, const std::string& /*message*/) {}

void DiscordClient::setBackend(std::shared_ptr<DiscordBackend> backend) {
    // Comes before the lock is taken, because shutdown locks the same non-recursive mutex.
    shutdown();
    std::lock_guard lock(mutex_);
    backend_ = backend ? std::move(backend) : std::make_shared<IpcPresence>();
}
