/*
 * Runs queued jobs on several threads, which draw indices from one shared atomic counter, and
 * leaves the list empty for reuse.
 */
#include "core/tasks.hpp"

#include <atomic>
#include <exception>
#include <iostream>
#include <mutex>
#include <thread>

namespace content {

int TaskList::run(unsigned threads) {
    std::atomic<std::size_t> nextJob{0};
    std::atomic<int> failures{0};
    std::mutex errMutex;
    auto worker = [&] {
        for (;;) {
            // Each index is handed out once. Every worker stops on its first index past the end.
            std::size_t i = nextJob.fetch_add(1);
            if (i >= jobs_.size()) {
                return;
            }
            try {
                jobs_[i]();
            } catch (const std::exception& e) {
                std::lock_guard lock(errMutex);
                std::cerr << "zestrel_content: " << e.what() << "\n";
                ++failures;
            }
        }
    };
    if (threads == 0) {
        threads = 1;
    }
    std::vector<std::thread> pool;
    for (unsigned t = 1; t < threads; ++t) {
        pool.emplace_back(worker);
    }
    // The calling thread works too, so threads = 4 starts only three extra ones.
    worker();
    for (auto& t : pool) {
        t.join();
    }
    jobs_.clear();
    return failures;
}

} // namespace content
