#include "engine/util/main_thread_queue.hpp"

#include <iterator>

namespace engine {

void MainThreadQueue::post(std::function<void()> fn) {
    if (!fn) {
        return;
    }
    std::lock_guard lock(mutex_);
    queue_.push_back(std::move(fn));
}

size_t MainThreadQueue::drain() {
    std::deque<std::function<void()>> batch;
    {
        std::lock_guard lock(mutex_);
        batch.swap(queue_);
    }
    size_t ran = 0;
    while (!batch.empty()) {
        auto fn = std::move(batch.front());
        batch.pop_front();
        ++ran;
        try {
            fn();
        } catch (...) {
            // The caller sees the error; what was queued behind it runs at the next drain.
            std::lock_guard lock(mutex_);
            queue_.insert(queue_.begin(), std::make_move_iterator(batch.begin()),
                          std::make_move_iterator(batch.end()));
            throw;
        }
    }
    return ran;
}

size_t MainThreadQueue::pending() const {
    std::lock_guard lock(mutex_);
    return queue_.size();
}

MainThreadQueue& mainThreadQueue() {
    static MainThreadQueue queue;
    return queue;
}

} // namespace engine
