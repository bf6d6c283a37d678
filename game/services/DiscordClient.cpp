#include "game/services/DiscordClient.hpp"

#include <chrono>

namespace {

class NoPresence : public DiscordBackend {
public:
    void start() override {}
    void stop() override {}
};

} // namespace

std::mutex DiscordClient::mutex_;
std::shared_ptr<DiscordBackend> DiscordClient::backend_ = std::make_shared<NoPresence>();
bool DiscordClient::running_ = false;
std::optional<DiscordPresence> DiscordClient::last_;

void DiscordClient::changePresence(const std::string& details, const std::string& state,
                                   const std::string& smallImageKey, bool hasStartTimestamp,
                                   double endTimestamp) {
    DiscordPresence presence;
    presence.details = details;
    presence.state = state;
    presence.smallImageKey = smallImageKey;
    if (hasStartTimestamp) {
        const auto now = std::chrono::duration_cast<std::chrono::seconds>(
                             std::chrono::system_clock::now().time_since_epoch())
                             .count();
        presence.startTimestamp = now;
        if (endTimestamp > 0) {
            presence.endTimestamp = now + static_cast<int64_t>(endTimestamp / 1000);
        }
    }
    std::lock_guard lock(mutex_);
    last_ = presence;
    if (running_) {
        backend_->update(presence);
    }
}

std::optional<DiscordPresence> DiscordClient::lastPresence() {
    std::lock_guard lock(mutex_);
    return last_;
}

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

void DiscordClient::setBackend(std::shared_ptr<DiscordBackend> backend) {
    shutdown();
    std::lock_guard lock(mutex_);
    backend_ = backend ? std::move(backend) : std::make_shared<NoPresence>();
}
