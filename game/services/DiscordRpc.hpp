#pragma once

#include "game/services/IpcFrame.hpp"
#include "game/services/IpcSocket.hpp"
#include "game/services/PresenceRecord.hpp"

#include <chrono>
#include <cstdint>
#include <functional>
#include <mutex>
#include <optional>
#include <string>
#include <vector>

// What the connection reports; the handlers run on the thread that calls process().
struct DiscordEventHandlers {
    std::function<void()> ready;
    std::function<void(int errorCode, const std::string& message)> disconnected;
    std::function<void(int errorCode, const std::string& message)> errored;
};

struct DiscordRpcOptions {
    std::string clientID;
    DiscordEventHandlers handlers;
    // Empty: discordSocketFolder() when started.
    std::string socketFolder;
    // Wait before connecting again; doubles after each failure up to the longest, and starts
    // over once the client is ready.
    std::chrono::milliseconds reconnectShortest{500};
    std::chrono::milliseconds reconnectLongest{60'000};
};

// Rich presence over the local client's IPC socket. Every call takes one lock and none waits
// on the peer, so any thread may call it; the handlers run outside the lock.
class DiscordRpc {
public:
    // Codes of what went wrong on our side; the client's own codes come in close frames.
    static constexpr int pipeClosed = 1;
    static constexpr int readCorrupt = 2;

    DiscordRpc() = default;
    ~DiscordRpc() { shutdown(); }
    DiscordRpc(const DiscordRpc&) = delete;
    DiscordRpc& operator=(const DiscordRpc&) = delete;

    // Keeps the options; the connection is made by process().
    void start(DiscordRpcOptions options);
    // Connects when due, answers pings, reads replies, sends what is queued, then runs the
    // handlers of what happened.
    void process();
    // Queues a presence for the client; the newest queued one is sent once it is ready.
    void presence(const DiscordPresence& record);
    // Says goodbye to the client, closes the connection and drops the handlers.
    void shutdown();

    bool ready() const;

private:
    enum class Link { Closed, SentHandshake, Ready };
    struct Event {
        enum class Kind { Ready, Disconnected, Errored } kind;
        int code = 0;
        std::string message;
    };
    using Clock = std::chrono::steady_clock;

    void connectIfDue(Clock::time_point now);
    void readIncoming(Clock::time_point now);
    void handle(IpcFrame& frame, Clock::time_point now);
    void handleMessage(const std::string& payload);
    void flushOutgoing(Clock::time_point now);
    void drop(int code, const std::string& message, Clock::time_point now);

    mutable std::mutex mutex_;
    bool started_ = false;
    DiscordRpcOptions options_;
    Link link_ = Link::Closed;
    IpcSocket socket_;
    IpcFrameReader reader_;
    std::string outgoing_;
    std::optional<DiscordPresence> queued_;
    std::vector<Event> events_;
    Clock::time_point nextAttempt_{};
    std::chrono::milliseconds delay_{0};
};
