#pragma once

#include "engine/app/event.hpp"

#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace engine {

using ListenerId = int;
using EventListener = std::function<void(Event&)>;

// Synchronous events by type: higher priority first, then in the order of registration. A
// listener added during a dispatch first runs on the next one; a removed one no longer runs.
class EventDispatcher {
public:
    EventDispatcher() = default;
    EventDispatcher(const EventDispatcher&) = delete;
    EventDispatcher& operator=(const EventDispatcher&) = delete;
    virtual ~EventDispatcher();

    // `weak` is accepted for compatibility; listeners are plain functions here.
    ListenerId addEventListener(const std::string& type, EventListener listener,
                                bool useCapture = false, int priority = 0, bool weak = false);
    void removeEventListener(const std::string& type, ListenerId id);
    bool hasEventListener(const std::string& type) const;

    // Runs the capture, target and (for bubbling events) bubble phases along the parent chain.
    // Returns false when a cancelable event was prevented.
    bool dispatchEvent(Event& event);

protected:
    // The next object up for capture and bubbling (display objects: the parent).
    virtual EventDispatcher* eventParent() const { return nullptr; }

private:
    struct Entry {
        ListenerId id;
        std::string type;
        EventListener fn;
        bool capture;
        int priority;
        bool alive = true;
    };
    void runPhase(Event& event, bool capture);

    std::vector<std::shared_ptr<Entry>> entries_;
};

} // namespace engine
