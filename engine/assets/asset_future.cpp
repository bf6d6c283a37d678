/*
 * A queue behind a mutex that carries asset results from any thread to the one running the frame
 * hooks. Posting only appends; the work runs when the input-phase hook, or a direct call, drains
 * the list, so without either it stays queued.
 */
#include "engine/assets/asset_future.hpp"

#include "engine/app/hooks.hpp"

#include <mutex>

namespace engine {
namespace {

struct CompletionList {
    std::mutex mutex;
    std::vector<std::function<void()>> pending;
};

CompletionList& completions() {
    static CompletionList list;
    return list;
}

} // namespace

void postAssetCompletion(std::function<void()> work) {
    auto& list = completions();
    std::lock_guard lock(list.mutex);
    list.pending.push_back(std::move(work));
}

void runAssetCompletions() {
    auto& list = completions();
    std::vector<std::function<void()>> ready;
    {
        // The lock covers only the swap, so work that posts again does not deadlock.
        std::lock_guard lock(list.mutex);
        ready.swap(list.pending);
    }
    // Work posted while these run waits for the next frame.
    for (auto& work : ready) {
        work();
    }
}

void ensureAssetCompletionHook() {
    static bool installed = false;
    if (!installed) {
        installed = true;
        addFrameHook(FramePhase::Input, [](double) { runAssetCompletions(); });
    }
}

} // namespace engine
