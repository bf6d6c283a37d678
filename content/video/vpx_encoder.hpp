#pragma once

#include "art/canvas.hpp"

#include <functional>
#include <vector>

namespace content {

struct EncodedFrame {
    std::vector<unsigned char> bytes;
    bool key = false;
};

enum class VideoCodec { Vp8, Vp9 };

// Encodes `count` frames drawn by `draw` with libvpx, one thread and no look-ahead, so the same
// pictures always give the same stream.
std::vector<EncodedFrame> encodeVideo(VideoCodec codec, int w, int h, int fps, int count,
                                      const std::function<Canvas(int)>& draw);

} // namespace content
