#pragma once

#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace engine {

// Hands work to the main thread; it runs at the start of the next frame (a frame hook drains
// the list). Any thread may post.
void postAssetCompletion(std::function<void()> work);
// Runs what has been posted so far; main thread. The frame hook calls it, and so can tests.
void runAssetCompletions();
// Installs the frame hook once; main thread.
void ensureAssetCompletionHook();

// The result of a background asset load. Completion and error handlers run on the main thread;
// one added after the outcome is known runs at once.
template <typename T> class AssetFuture {
public:
    AssetFuture() : state_(std::make_shared<State>()) {}

    bool isComplete() const { return state_->done && !state_->failed; }
    bool isError() const { return state_->done && state_->failed; }
    const T& value() const { return state_->value; }
    const std::string& error() const { return state_->error; }

    AssetFuture& onComplete(std::function<void(const T&)> handler) {
        if (isComplete()) {
            handler(state_->value);
        } else if (!state_->done) {
            state_->completeHandlers.push_back(std::move(handler));
        }
        return *this;
    }

    AssetFuture& onError(std::function<void(const std::string&)> handler) {
        if (isError()) {
            handler(state_->error);
        } else if (!state_->done) {
            state_->errorHandlers.push_back(std::move(handler));
        }
        return *this;
    }

    // The outcome becomes known on the main thread at the next drain.
    void complete(T value) const {
        postAssetCompletion([state = state_, value = std::move(value)]() mutable {
            state->finish(false, std::move(value), "");
        });
    }
    void fail(std::string error) const {
        postAssetCompletion([state = state_, error = std::move(error)]() mutable {
            state->finish(true, T{}, std::move(error));
        });
    }

private:
    struct State {
        bool done = false;
        bool failed = false;
        T value{};
        std::string error;
        std::vector<std::function<void(const T&)>> completeHandlers;
        std::vector<std::function<void(const std::string&)>> errorHandlers;

        void finish(bool asError, T result, std::string message) {
            if (done) {
                return;
            }
            done = true;
            failed = asError;
            value = std::move(result);
            error = std::move(message);
            if (failed) {
                for (auto& handler : errorHandlers) {
                    handler(error);
                }
            } else {
                for (auto& handler : completeHandlers) {
                    handler(value);
                }
            }
            completeHandlers.clear();
            errorHandlers.clear();
        }
    };

    std::shared_ptr<State> state_;
};

} // namespace engine
