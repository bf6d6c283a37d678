#pragma once

#include "game/video/VideoHandler.hpp"

#include <memory>

class WebmHandler;

// The current background video. Only the WebM slot is ever filled, so get() gives the WebM
// handler once one is set and null before.
class GlobalVideo {
public:
    static inline std::shared_ptr<VideoHandler> video;
    static inline std::shared_ptr<WebmHandler> webm;
    static inline bool isWebm = false;

    static std::shared_ptr<WebmHandler> get() { return isWebm ? webm : nullptr; }
    static std::shared_ptr<VideoHandler> getVid() { return video; }
    static std::shared_ptr<WebmHandler> getWebm() { return webm; }
    static void setWebm(std::shared_ptr<WebmHandler> handler) {
        webm = std::move(handler);
        isWebm = true;
    }
};
