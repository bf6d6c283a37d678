#pragma once

#include <functional>
#include <string>

// Full-screen MP4 cutscenes. Video playback is not available yet: a cutscene hands over at once
// (on the next frame), as a finished one would.
class VideoHandlerMP4 {
public:
    std::function<void()> finishCallback;
    void playMP4(const std::string& path);
};
