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

void DiscordClient::setBackend(std::shared_ptr<DiscordBackend> backend) {
    shutdown();
    std::lock_guard lock(mutex_);
    backend_ = backend ? std::move(backend) : std::make_shared<NoPresence>();
}
