#include "game/services/DiscordClient.hpp"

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
    std::lock_guard lock(mutex_);
    if (!running_) {
        return;
    }
    backend_->changePresence(PresenceUpdate{details, std::move(state), std::move(smallImageKey),
                                            hasStartTimestamp, endTimestamp});
}

void DiscordClient::setBackend(std::shared_ptr<DiscordBackend> backend) {
    shutdown();
    std::lock_guard lock(mutex_);
    backend_ = backend ? std::move(backend) : std::make_shared<NoPresence>();
}
