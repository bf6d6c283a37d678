/*
 * Runs the connection on one thread that alternates between a pass of process() and a timed wait.
 * The loop mutex guards only the two flags that end the wait early; the connection has its own
 * lock. Events travel from process() through the handlers to DiscordClient.
 */
#include "game/services/IpcPresence.hpp"

#include "engine/util/log.hpp"
#include "game/services/DiscordClient.hpp"

#include <exception>
#include <system_error>

void IpcPresence::start() {
    // Assigning a new thread over a joinable one would terminate the program.
    if (thread_.joinable()) {
        return;
    }
    DiscordRpcOptions options;
    options.clientID = DiscordClient::clientID();
    options.socketFolder = discordSocketFolder();
    options.handlers.ready = [] { DiscordClient::onReady(); };
    options.handlers.disconnected = [](int code, const std::string& message) {
        DiscordClient::onDisconnected(code, message);
    };
    options.handlers.errored = [](int code, const std::string& message) {
        DiscordClient::onError(code, message);
    };
    options.reconnectShortest = timing_.reconnectShortest;
    options.reconnectLongest = timing_.reconnectLongest;
    {
        std::lock_guard lock(loopMutex_);
        stopping_ = false;
        woken_ = false;
    }
    try {
        thread_ = std::thread(
            [this, options = std::move(options)]() mutable { run(std::move(options)); });
    } catch (const std::system_error& error) {
        engine::logWarn(std::string("Discord: presence not started: ") + error.what());
    }
}

void IpcPresence::stop() {
    {
        std::lock_guard lock(loopMutex_);
        stopping_ = true;
    }
    wake_.notify_all();
    if (thread_.joinable()) {
        thread_.join();
    }
    // Follows the join, because a thread that had only just begun could otherwise start the
    // connection again after it was closed.
    rpc_.shutdown();
}

void IpcPresence::changePresence(const PresenceUpdate& update) {
    rpc_.presence(presenceRecord(update));
    {
        std::lock_guard lock(loopMutex_);
        woken_ = true;
    }
    wake_.notify_all();
}

void IpcPresence::run(DiscordRpcOptions options) {
    rpc_.start(std::move(options));
    std::unique_lock lock(loopMutex_);
    while (!stopping_) {
        // Cleared before the pass, so a presence queued during it skips the next wait.
        woken_ = false;
        // The ready handler can come back into changePresence on this very thread, which would
        // deadlock if the mutex were still held.
        lock.unlock();
        try {
            rpc_.process();
        } catch (const std::exception& error) {
            engine::warnOnce("discord-process", std::string("Discord: ") + error.what());
        }
        lock.lock();
        wake_.wait_for(lock, timing_.interval, [this] { return stopping_ || woken_; });
    }
}
