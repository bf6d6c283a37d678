// Cutscene videos: short drawn clips, VP9 in MP4 for the cutscene player and VP8 in WebM for the
// background video.
#include "recipes/recipes.hpp"

#include "art/painter.hpp"
#include "art/props.hpp"
#include "video/containers.hpp"

#include <cmath>

namespace content {

namespace {

constexpr int kW = 320, kH = 180, kFps = 24, kFrames = 72;

// A street at night with a bouncing heart crossing it, so playback shows motion.
Canvas clipFrame(const std::string& title, int i) {
    static const Canvas backdrop = streetScene(kW, kH, false, 40);
    Canvas c = backdrop;
    double t = static_cast<double>(i) / kFrames;
    outlined(c, heartShape(20 + t * (kW - 40), kH * 0.62 - std::abs(std::sin(t * 12)) * 30, 22),
             colourOf(title), 2);
    if (debugLabels()) {
        drawDebugLabel(c, title, i, kFrames);
    }
    return c;
}

} // namespace

void addVideoJobs(TaskList& jobs, Pack& pack) {
    for (const char* name : {"cutscene", "LMAO"}) {
        jobs.add([&pack, name] {
            auto frames = encodeVideo(VideoCodec::Vp9, kW, kH, kFps, kFrames,
                                      [&](int i) { return clipFrame(std::string(name), i); });
            pack.write(std::string("assets/videos/") + name + ".mp4",
                       mp4File(frames, kW, kH, kFps));
        });
    }
    jobs.add([&pack] {
        auto frames = encodeVideo(VideoCodec::Vp8, kW, kH, kFps, kFrames,
                                  [](int i) { return clipFrame("background video", i); });
        pack.write("assets/videos/daWeirdVid/dontDelete.webm", webmFile(frames, kW, kH, kFps));
    });
}

} // namespace content
