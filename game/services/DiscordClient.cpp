#include "game/services/DiscordClient.hpp"

#include <chrono>

namespace {

class NoPresence : public DiscordBackend {
public:
    void start() override {}
    void stop() override {}
};

DiscordPresence published(const PresenceUpdate& update) {
    DiscordPresence presence;
    presence.details = update.details;
    presence.state = update.state.value_or("");
    presence.smallImageKey = update.smallImageKey.value_or("");
    if (update.hasStartTimestamp) {
        const auto now = std::chrono::duration_cast<std::chrono::seconds>(
                             std::chrono::system_clock::now().time_since_epoch())
                             .count();
        presence.startTimestamp = now;
        if (update.endTimestamp && *update.endTimestamp > 0) {
            presence.endTimestamp = now + static_cast<int64_t>(*update.endTimestamp / 1000);
        }
    }
    return presence;
}

} // namespace

std::mutex DiscordClient::mutex_;
std::shared_ptr<DiscordBackend> DiscordClient::backend_ = std::make_shared<NoPresence>();
bool DiscordClient::running_ = false;
std::optional<DiscordPresence> DiscordClient::last_;

void DiscordClient::initialize() {
    std::lock_guard lock(mutex_);
    if (running_) {
        return;
    }
    running_ = true;
    backend_->start();
}

void DiscordClient::shutdown() {
    std::lock_guard lock(mutex_);
    if (!running_) {
        return;
    }
    running_ = false;
    backend_->stop();
}

bool DiscordClient::running() {
    std::lock_guard lock(mutex_);
    return running_;
}

void DiscordClient::changePresence(const std::string& details, std::optional<std::string> state,
                                   std::optional<std::string> smallImageKey, bool hasStartTimestamp,
                                   std::optional<double> endTimestamp) {
    const PresenceUpdate update{details, std::move(state), std::move(smallImageKey),
                                hasStartTimestamp, endTimestamp};
    std::lock_guard lock(mutex_);
    last_ = published(update);
    if (running_) {
        backend_->changePresence(update);
    }
}

std::optional<DiscordPresence> DiscordClient::lastPresence() {
    std::lock_guard lock(mutex_);
    return last_;
}

void DiscordClient::setBackend(std::shared_ptr<DiscordBackend> backend) {
    shutdown();
    std::lock_guard lock(mutex_);
    backend_ = backend ? std::move(backend) : std::make_shared<NoPresence>();
}
