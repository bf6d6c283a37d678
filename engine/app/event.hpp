#pragma once

#include <optional>
#include <string>

namespace engine {

class EventDispatcher;

// A display-list event; subclasses add their own fields.
class Event {
public:
    static constexpr const char* ADDED_TO_STAGE = "addedToStage";
    static constexpr const char* REMOVED_FROM_STAGE = "removedFromStage";
    static constexpr const char* RESIZE = "resize";
    static constexpr const char* ENTER_FRAME = "enterFrame";
    static constexpr const char* FULLSCREEN = "fullScreen";
    static constexpr const char* ACTIVATE = "activate";
    static constexpr const char* DEACTIVATE = "deactivate";

    explicit Event(std::string type, bool bubbles = false, bool cancelable = false)
        : type_(std::move(type)), bubbles_(bubbles), cancelable_(cancelable) {}
    virtual ~Event() = default;

    const std::string& type() const { return type_; }
    bool bubbles() const { return bubbles_; }
    bool cancelable() const { return cancelable_; }
    EventDispatcher* target() const { return target_; }
    EventDispatcher* currentTarget() const { return currentTarget_; }

    void preventDefault() {
        if (cancelable_) {
            prevented_ = true;
        }
    }
    bool isDefaultPrevented() const { return prevented_; }
    void stopPropagation() { stopped_ = true; }
    void stopImmediatePropagation() { stopped_ = stoppedNow_ = true; }

    template <typename T> T* as() { return dynamic_cast<T*>(this); }

private:
    friend class EventDispatcher;
    std::string type_;
    bool bubbles_;
    bool cancelable_;
    bool prevented_ = false;
    bool stopped_ = false;
    bool stoppedNow_ = false;
    EventDispatcher* target_ = nullptr;
    EventDispatcher* currentTarget_ = nullptr;
};

// A stage "fullScreen" event.
class FullScreenEvent : public Event {
public:
    FullScreenEvent(bool fullScreen, bool interactive)
        : Event(FULLSCREEN), fullScreen(fullScreen), interactive(interactive) {}
    bool fullScreen;
    bool interactive;
};

// Stage "keyDown"/"keyUp" events, one per OS key event including repeats.
class KeyboardEvent : public Event {
public:
    static constexpr const char* KEY_DOWN = "keyDown";
    static constexpr const char* KEY_UP = "keyUp";

    explicit KeyboardEvent(std::string type) : Event(std::move(type), true, false) {}

    int keyCode = 0; // 0 for keys outside the engine's key table
    int charCode = 0;
    bool shiftKey = false;
    bool ctrlKey = false;
    bool altKey = false;
    bool repeat = false;
    // When the key event was received, in seconds on clock::monotonicSeconds(); empty for
    // events made by code, which count as happening at the frame's own moment.
    std::optional<double> time;
};

} // namespace engine
