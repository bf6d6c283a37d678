#pragma once

#include <cstddef>
#include <deque>
#include <functional>
#include <mutex>

namespace engine {

// Work handed to the main thread from any thread; the application drains it once per frame, so
// results of worker threads reach scene, GL and audio code on the main thread only.
class MainThreadQueue {
public:
    // Thread-safe.
    void post(std::function<void()> fn);
    // Main thread: runs everything posted so far, in order. Work posted while draining waits for
    // the next drain. An exception from a function propagates; the functions after it stay
    // queued. Returns how many functions ran.
    size_t drain();
    size_t pending() const;

private:
    mutable std::mutex mutex_;
    std::deque<std::function<void()>> queue_;
};

// The application's queue.
MainThreadQueue& mainThreadQueue();

} // namespace engine
