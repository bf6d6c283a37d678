/*
 * Keeps each dispatcher's listeners in one sorted list and walks an event from the outermost
 * ancestor to the target and, if it bubbles, back out. Each step runs a snapshot of shared
 * entries, whose alive flag lets removal or destruction take effect in a pass already running.
 */
#include "engine/app/event_dispatcher.hpp"

#include <algorithm>

namespace engine {
namespace {
ListenerId nextListenerId = 1;
}

EventDispatcher::~EventDispatcher() {
    for (auto& e : entries_) {
        e->alive = false;
    }
}

ListenerId EventDispatcher::addEventListener(const std::string& type, EventListener listener,
                                             bool useCapture, int priority, bool) {
    auto entry = std::make_shared<Entry>(
        Entry{nextListenerId++, type, std::move(listener), useCapture, priority});
    // Keep the list sorted: priority descending, registration order within a priority.
    auto at = std::find_if(entries_.begin(), entries_.end(),
                           [priority](const auto& e) { return e->priority < priority; });
    entries_.insert(at, entry);
    return entry->id;
}

void EventDispatcher::removeEventListener(const std::string& type, ListenerId id) {
    auto it = std::find_if(entries_.begin(), entries_.end(),
                           [&](const auto& e) { return e->id == id && e->type == type; });
    if (it != entries_.end()) {
        (*it)->alive = false;
        entries_.erase(it);
    }
}

bool EventDispatcher::hasEventListener(const std::string& type) const {
    return std::any_of(entries_.begin(), entries_.end(),
                       [&](const auto& e) { return e->type == type; });
}

void EventDispatcher::runPhase(Event& event, bool capture) {
    std::vector<std::shared_ptr<Entry>> snapshot;
    for (const auto& e : entries_) {
        if (e->type == event.type() && e->capture == capture) {
            snapshot.push_back(e);
        }
    }
    event.currentTarget_ = this;
    for (const auto& e : snapshot) {
        if (!e->alive) {
            continue;
        }
        e->fn(event);
        // Plain stopPropagation does not end this loop: the remaining listeners of the same object
        // still run.
        if (event.stoppedNow_) {
            break;
        }
    }
}

bool EventDispatcher::dispatchEvent(Event& event) {
    event.target_ = this;
    event.stopped_ = event.stoppedNow_ = false;
    // The path is fixed before any listener runs, so re-parenting during the dispatch does not
    // change it. For a shape in a sprite on a stage it is sprite, stage: capture reads it
    // backwards, bubbling forwards.
    std::vector<EventDispatcher*> ancestors;
    for (EventDispatcher* p = eventParent(); p; p = p->eventParent()) {
        ancestors.push_back(p);
    }
    for (auto it = ancestors.rbegin(); it != ancestors.rend() && !event.stopped_; ++it) {
        (*it)->runPhase(event, true);
    }
    if (!event.stopped_) {
        runPhase(event, false);
    }
    if (event.bubbles()) {
        for (auto* p : ancestors) {
            if (event.stopped_) {
                break;
            }
            p->runPhase(event, false);
        }
    }
    event.currentTarget_ = nullptr;
    return !event.isDefaultPrevented();
}

} // namespace engine
