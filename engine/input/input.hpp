#pragma once

#include <vector>

#include <SDL_events.h>

namespace engine {

// The input layer's place in the frame. install() plugs it into the loop's hooks: every polled
// SDL event is queued, the Input frame phase applies the queue and starts the update (key,
// button and mouse edges, then every action evaluated), and a state switch resets the edges.
class Input {
public:
    // Idempotent; uninstall() takes the hooks out again.
    static void install();
    static void uninstall();

    // Queues a key, controller or mouse event for the next update; others are ignored.
    static void handleEvent(const SDL_Event& event);
    // One update: applies the queued events in order, moves every edge on by one update, then
    // evaluates the actions.
    static void update();
    // Releases every key, button and action edge (state switch, a substate opening over a state
    // that stops updating). Keys held now stay released until they are pressed again.
    static void reset();
    // Back to the start: nothing held, no gamepads, empty queues (shutdown, tests).
    static void shutdown();

    // Scripted input: events queued here wait until the loop takes them, at the start of the
    // next frame, and go through the same path as polled events (stage events included).
    static void inject(const SDL_Event& event);
    static std::vector<SDL_Event> takeInjected();
    // Without a loop (engine tests): runs the SDL-event hooks on every injected event.
    static void feedInjected();
};

} // namespace engine
