#pragma once

#include "engine/util/error.hpp"
#include "engine/util/main_thread_queue.hpp"

#include <condition_variable>
#include <cstddef>
#include <deque>
#include <exception>
#include <functional>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <thread>
#include <type_traits>
#include <vector>

namespace engine {

// The result of work done on a worker thread, delivered on the main thread: it becomes done
// when the main-thread queue is drained after the work finished, and its callbacks run there.
// All members are for the main thread.
template <class T> class MainFuture {
    using Stored = std::conditional_t<std::is_void_v<T>, bool, T>;

public:
    using Callback = std::conditional_t<std::is_void_v<T>, std::function<void()>,
                                        std::function<void(const Stored&)>>;
    using ErrorCallback = std::function<void(const std::string& message)>;

    MainFuture() : state_(std::make_shared<State>()) {}

    bool isDone() const { return state_->done; }
    bool failed() const { return state_->done && !state_->value; }
    // The result; raises engine::Error when not done or failed.
    const Stored& value() const {
        if (!state_->value) {
            throw Error(state_->done ? "Task failed: " + state_->error : "Task not finished");
        }
        return *state_->value;
    }
    const std::string& error() const { return state_->error; }

    // Runs at once when already done.
    MainFuture& onComplete(Callback fn) {
        if (!state_->done) {
            state_->completed.push_back(std::move(fn));
        } else if (state_->value) {
            invoke(fn);
        }
        return *this;
    }
    MainFuture& onError(ErrorCallback fn) {
        if (!state_->done) {
            state_->failures.push_back(std::move(fn));
        } else if (!state_->value) {
            fn(state_->error);
        }
        return *this;
    }

    // Main thread: marks the future done and runs its callbacks.
    void complete(std::optional<Stored> value, std::string error) {
        state_->done = true;
        state_->value = std::move(value);
        state_->error = std::move(error);
        if (state_->value) {
            for (auto& fn : state_->completed) {
                invoke(fn);
            }
        } else {
            for (auto& fn : state_->failures) {
                fn(state_->error);
            }
        }
        state_->completed.clear();
        state_->failures.clear();
    }

private:
    struct State {
        bool done = false;
        std::optional<Stored> value;
        std::string error;
        std::vector<Callback> completed;
        std::vector<ErrorCallback> failures;
    };

    void invoke(const Callback& fn) const {
        if constexpr (std::is_void_v<T>) {
            fn();
        } else {
            fn(*state_->value);
        }
    }

    std::shared_ptr<State> state_;
};

// A fixed set of worker threads. Jobs must not touch scene, GL or audio control; their results
// come back through MainFuture on the main thread.
class ThreadPool {
public:
    explicit ThreadPool(size_t threads, MainThreadQueue& queue = mainThreadQueue());
    // Lets running jobs finish and drops the ones not started; their futures never complete.
    ~ThreadPool();
    ThreadPool(const ThreadPool&) = delete;
    ThreadPool& operator=(const ThreadPool&) = delete;

    template <class F> auto submit(F fn) -> MainFuture<std::invoke_result_t<F>> {
        using R = std::invoke_result_t<F>;
        MainFuture<R> future;
        MainThreadQueue* queue = queue_;
        enqueue([fn = std::move(fn), future, queue]() mutable {
            using Stored = std::conditional_t<std::is_void_v<R>, bool, R>;
            std::optional<Stored> value;
            std::string error;
            try {
                if constexpr (std::is_void_v<R>) {
                    fn();
                    value = true;
                } else {
                    value = fn();
                }
            } catch (const std::exception& e) {
                error = e.what();
            } catch (...) {
                error = "unknown error";
            }
            queue->post([future, value = std::move(value), error = std::move(error)]() mutable {
                future.complete(std::move(value), std::move(error));
            });
        });
        return future;
    }

    // Blocks until every submitted job has run (not until the futures are completed: that
    // needs a drain of the main-thread queue).
    void waitIdle();
    size_t threadCount() const { return workers_.size(); }

private:
    void enqueue(std::function<void()> job);
    void work();

    MainThreadQueue* queue_;
    std::mutex mutex_;
    std::condition_variable wake_;
    std::condition_variable idle_;
    std::deque<std::function<void()>> jobs_;
    size_t running_ = 0;
    bool stopping_ = false;
    std::vector<std::thread> workers_;
};

} // namespace engine
