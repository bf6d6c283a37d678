#pragma once

#include "game/video/native/vpx_frame_decoder.hpp"

#include <functional>
#include <memory>

namespace webm {

// Holds a native VP8 decoder context.
class VpxDecoder {
public:
    using DecInit = std::function<std::shared_ptr<video_native::VpxFrameDecoder>()>;
    static DecInit hx_vpx_codec_dec_init;

    VpxDecoder();

    std::shared_ptr<video_native::VpxFrameDecoder> context;
};

} // namespace webm
