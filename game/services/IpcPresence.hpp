#pragma once

#include "game/services/DiscordBackend.hpp"
#include "game/services/DiscordRpc.hpp"

#include <chrono>
#include <condition_variable>
#include <mutex>
#include <thread>

// Presence through the local client's socket, run by a thread of its own that services the
// connection every couple of seconds until stopped.
class IpcPresence : public DiscordBackend {
public:
    struct Timing {
        std::chrono::milliseconds interval{2000};
        std::chrono::milliseconds reconnectShortest{500};
        std::chrono::milliseconds reconnectLongest{60'000};
    };

    IpcPresence() : IpcPresence(Timing{}) {}
    explicit IpcPresence(Timing timing) : timing_(timing) {}
    ~IpcPresence() override { stop(); }

    // Starts the thread and returns; the connection is made on the thread.
    void start() override;
    // Stops the loop, waits for the thread, then closes the connection.
    void stop() override;
    // Queues the presence and wakes the thread so it goes out without waiting a whole interval.
    void changePresence(const PresenceUpdate& update) override;

private:
    void run(DiscordRpcOptions options);

    Timing timing_;
    DiscordRpc rpc_;
    std::thread thread_;
    std::mutex loopMutex_;
    std::condition_variable wake_;
    bool stopping_ = false;
    bool woken_ = false;
};
