#include "game/video/WebmHandler.hpp"

#include "engine/util/log.hpp"

void WebmHandler::source(const std::string& path) {
    if (!path.empty()) {
        vidPath = path;
    }
}

void WebmHandler::makePlayer() {
    engine::warnOnce("webm-not-played",
                     "background videos are not played yet; skipping " + vidPath);
    onEnd();
}

void WebmHandler::pause() {
    paused = true;
    playing = false;
    onRestart();
}

void WebmHandler::resume() {
    paused = false;
    onRestart();
    onPlay();
}

void WebmHandler::restart() {
    onRestart();
}
