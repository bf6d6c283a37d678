#pragma once

#include "game/video/native/webm_demuxer.hpp"

#include <cstdint>
#include <memory>
#include <span>
#include <string>
#include <vector>

namespace video_native {

// A libvpx decoder context that turns compressed VP8 (or VP9) frames into BGRX pictures. The
// context starts as VP8 and is made again when a frame of the other codec arrives.
class VpxFrameDecoder {
public:
    // Pictures larger than this in either direction are refused before libvpx sees them.
    static constexpr int kMaxDimension = WebmDemuxer::kMaxDimension;

    VpxFrameDecoder();
    ~VpxFrameDecoder();
    VpxFrameDecoder(const VpxFrameDecoder&) = delete;
    VpxFrameDecoder& operator=(const VpxFrameDecoder&) = delete;

    bool ready() const { return ready_; }
    // Decodes one frame; false (and error()) when the data is damaged or the picture unusable.
    // The decoded picture replaces the last one.
    bool decode(std::span<const uint8_t> bytes, VideoCodec codec = VideoCodec::Vp8);

    // The last decoded picture, 4 bytes per pixel (B, G, R, unused), rows of width() × 4 bytes.
    const std::vector<uint8_t>& picture() const { return picture_; }
    int width() const { return width_; }
    int height() const { return height_; }
    // Frames decoded into pictures so far.
    int decoded() const { return decoded_; }
    const std::string& error() const { return error_; }

private:
    bool start(VideoCodec codec);
    void stop();

    struct Context;
    std::unique_ptr<Context> context_;
    VideoCodec codec_ = VideoCodec::Vp8;
    bool ready_ = false;
    std::vector<uint8_t> picture_;
    int width_ = 0;
    int height_ = 0;
    int decoded_ = 0;
    std::string error_;
};

} // namespace video_native
