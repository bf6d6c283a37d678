#pragma once

#include <functional>

union SDL_Event;

namespace engine {

// The engine's services (input, sound, timers, tweens) plug into the game's frame through these
// hooks, so that the loop does not need to know every module. Main thread only.

// Per-frame updates, run by Game::step after the elapsed time is known, in this order.
enum class FramePhase { Input, Sound, Timers, Tweens };

// Work done when a state switch is carried out, after the cameras are reset and before the old
// state is destroyed, in this order.
enum class SwitchPhase { Input, Sound, Timers, Tweens };

using HookId = int;

HookId addFrameHook(FramePhase phase, std::function<void(double elapsed)> hook);
HookId addSwitchHook(SwitchPhase phase, std::function<void()> hook);
// Every SDL event the application polls, before the stage dispatches its own events; the timed
// form also hears when the event was received (seconds on clock::monotonicSeconds()).
HookId addSdlEventHook(std::function<void(const SDL_Event&)> hook);
HookId addSdlEventHook(std::function<void(const SDL_Event&, double moment)> hook);
// Releases every key, button and action edge; run when a substate opens over a state that stops
// updating, so the key that opened it does not act inside it.
HookId addInputResetHook(std::function<void()> hook);
void removeHook(HookId id);

void runFrameHooks(FramePhase phase, double elapsed);
void runSwitchHooks(SwitchPhase phase);
void runSdlEventHooks(const SDL_Event& event, double moment);
// An event received now.
void runSdlEventHooks(const SDL_Event& event);
void runInputResetHooks();

} // namespace engine
