#pragma once

#include "engine/app/event.hpp"

#include <string>

namespace webm {

// The events a WebM player dispatches ("restart" goes out as a plain event).
class WebmEvent : public engine::Event {
public:
    static constexpr const char* PLAY = "play";
    static constexpr const char* COMPLETE = "complete";
    static constexpr const char* STOP = "stop";
    static constexpr const char* RESTART = "restart";
    // The stream could not be opened or read on; WebmPlayer::error() says why.
    static constexpr const char* ERROR = "error";

    explicit WebmEvent(std::string type, bool bubbles = false, bool cancelable = false)
        : engine::Event(std::move(type), bubbles, cancelable) {}
};

} // namespace webm
