/*
 * Holds the engine's hooks in four lists, for frames, state switches, SDL events and input resets,
 * and runs them in order of registration. The add functions append an entry and return its id; the
 * run functions pass a list to runPhase, which calls the entries of the requested phase. Lists
 * without phases use 0 throughout.
 */
#include "engine/app/hooks.hpp"

#include "engine/util/clock.hpp"

#include <algorithm>
#include <vector>

namespace engine {
namespace {

template <typename Fn> struct Entry {
    HookId id;
    int phase;
    Fn fn;
};

struct Registry {
    // One counter serves all four lists, so an id is unique across them and removeHook can search
    // every list without being told which.
    HookId nextId = 1;
    std::vector<Entry<std::function<void(double)>>> frame;
    std::vector<Entry<std::function<void()>>> switches;
    std::vector<Entry<std::function<void(const SDL_Event&, double)>>> sdl;
    std::vector<Entry<std::function<void()>>> inputReset;
};

Registry& registry() {
    // Built on first call, so hooks can be added from static initialisers in any order.
    static Registry r;
    return r;
}

// Runs a snapshot so that hooks may add or remove hooks while they run.
template <typename List, typename... Args>
void runPhase(const List& list, int phase, Args&&... args) {
    // A hook added during the pass first runs in the next one; a hook removed during it still runs
    // this time, because the copy keeps it.
    auto snapshot = list;
    for (const auto& entry : snapshot) {
        if (entry.phase == phase) {
            entry.fn(args...);
        }
    }
}

} // namespace

HookId addFrameHook(FramePhase phase, std::function<void(double)> hook) {
    auto& r = registry();
    r.frame.push_back({r.nextId, int(phase), std::move(hook)});
    return r.nextId++;
}

HookId addSwitchHook(SwitchPhase phase, std::function<void()> hook) {
    auto& r = registry();
    r.switches.push_back({r.nextId, int(phase), std::move(hook)});
    return r.nextId++;
}

HookId addSdlEventHook(std::function<void(const SDL_Event&)> hook) {
    // The two-parameter lambda fits only the timed overload, so this call does not recurse; the
    // moment is dropped.
    return addSdlEventHook(
        [hook = std::move(hook)](const SDL_Event& event, double) { hook(event); });
}

HookId addSdlEventHook(std::function<void(const SDL_Event&, double)> hook) {
    auto& r = registry();
    r.sdl.push_back({r.nextId, 0, std::move(hook)});
    return r.nextId++;
}

HookId addInputResetHook(std::function<void()> hook) {
    auto& r = registry();
    r.inputReset.push_back({r.nextId, 0, std::move(hook)});
    return r.nextId++;
}

void removeHook(HookId id) {
    auto& r = registry();
    auto drop = [id](auto& list) {
        list.erase(
            std::remove_if(list.begin(), list.end(), [id](const auto& e) { return e.id == id; }),
            list.end());
    };
    drop(r.frame);
    drop(r.switches);
    drop(r.sdl);
    drop(r.inputReset);
}

void runFrameHooks(FramePhase phase, double elapsed) {
    runPhase(registry().frame, int(phase), elapsed);
}

void runSwitchHooks(SwitchPhase phase) {
    runPhase(registry().switches, int(phase));
}

void runSdlEventHooks(const SDL_Event& event, double moment) {
    runPhase(registry().sdl, 0, event, moment);
}

void runSdlEventHooks(const SDL_Event& event) {
    runSdlEventHooks(event, clock::monotonicSeconds());
}

} // namespace engine

namespace engine {

void runInputResetHooks() {
    runPhase(registry().inputReset, 0);
}

} // namespace engine
