/*
 * Runs queued jobs on a fixed set of threads, starting them in order of arrival. Workers sleep on
 * `wake_`, take one job from the front under `mutex_` and run it with the lock released. `jobs_`,
 * `running_` and `stopping_` are shared by all threads and change only under that lock.
 */
#include "engine/util/thread_pool.hpp"

#include <algorithm>

namespace engine {

ThreadPool::ThreadPool(size_t threads, MainThreadQueue& queue) : queue_(&queue) {
    // A request for 0 still starts one worker; with none, a queued job would leave waitIdle
    // blocked forever.
    threads = std::max<size_t>(1, threads);
    workers_.reserve(threads);
    for (size_t i = 0; i < threads; ++i) {
        workers_.emplace_back([this] { work(); });
    }
}

ThreadPool::~ThreadPool() {
    {
        std::lock_guard lock(mutex_);
        stopping_ = true;
        jobs_.clear();
    }
    wake_.notify_all();
    for (auto& worker : workers_) {
        worker.join();
    }
}

void ThreadPool::enqueue(std::function<void()> job) {
    {
        std::lock_guard lock(mutex_);
        jobs_.push_back(std::move(job));
    }
    wake_.notify_one();
}

void ThreadPool::waitIdle() {
    std::unique_lock lock(mutex_);
    idle_.wait(lock, [this] { return jobs_.empty() && running_ == 0; });
}

void ThreadPool::work() {
    while (true) {
        std::function<void()> job;
        {
            std::unique_lock lock(mutex_);
            wake_.wait(lock, [this] { return stopping_ || !jobs_.empty(); });
            if (stopping_) {
                return;
            }
            job = std::move(jobs_.front());
            jobs_.pop_front();
            // Counted under the same lock as the pop, so waitIdle never sees an empty queue while
            // a taken job is uncounted.
            ++running_;
        }
        job();
        {
            std::lock_guard lock(mutex_);
            --running_;
        }
        idle_.notify_all();
    }
}

} // namespace engine
