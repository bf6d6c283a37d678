#pragma once

#include <memory>

class WebmHandler;

// The current background video; there is none while video playback is not available.
class GlobalVideo {
public:
    static std::shared_ptr<WebmHandler> get() { return current_; }
    static void setWebm(std::shared_ptr<WebmHandler> handler) {
        current_ = std::move(handler);
        isWebm = current_ != nullptr;
    }
    static inline bool isWebm = false;

private:
    static inline std::shared_ptr<WebmHandler> current_;
};
