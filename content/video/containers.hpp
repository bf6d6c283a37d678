#pragma once

#include "video/vpx_encoder.hpp"

#include <vector>

namespace content {

// A WebM file with one VP8 video track.
std::vector<unsigned char> webmFile(const std::vector<EncodedFrame>& frames, int w, int h, int fps);
// An MP4 file with one VP9 video track (sample entry "vp09").
std::vector<unsigned char> mp4File(const std::vector<EncodedFrame>& frames, int w, int h, int fps);

} // namespace content
