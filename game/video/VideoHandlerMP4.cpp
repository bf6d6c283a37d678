#include "game/video/VideoHandlerMP4.hpp"

#include "engine/fx/timer.hpp"
#include "engine/util/log.hpp"

void VideoHandlerMP4::playMP4(const std::string& path) {
    engine::warnOnce("mp4-not-played", "videos are not played yet; skipping " + path);
    auto finish = finishCallback;
    // Handed over from the next frame, like the end of a real video.
    engine::Timer::create()->start(0, [finish](engine::Timer&) {
        if (finish) {
            finish();
        }
    });
}
