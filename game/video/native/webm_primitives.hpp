#pragma once

#include "engine/util/error.hpp"
#include "game/video/native/byte_source.hpp"
#include "game/video/native/vpx_frame_decoder.hpp"
#include "game/video/native/webm_demuxer.hpp"

#include <memory>
#include <vector>

// The WebM primitives the player looks up by name: a byte source over three callbacks, a WebM
// decoder on it, its stream information, and a VP8 decoder context.
namespace video_native {

// A stream that cannot be opened.
class WebmError : public engine::Error {
public:
    using engine::Error::Error;
};

// The byte source: the decoder reads the file only through these callbacks.
struct IoHandle {
    IoCallbacks callbacks;
};

// An open stream: its headers are read and the demuxer stands before the first frame. The sound
// flag is kept; no sound track is decoded.
struct DecoderHandle {
    DecoderHandle(std::shared_ptr<IoHandle> io, bool soundEnabled);
    std::shared_ptr<IoHandle> io;
    bool soundEnabled;
    WebmDemuxer demuxer;
};

using ReadCallback = std::function<std::vector<uint8_t>(int count)>;
using SeekCallback = std::function<int(double offset, int origin)>;
using TellCallback = std::function<double()>;

std::shared_ptr<IoHandle> hx_create_io(ReadCallback read, SeekCallback seek, TellCallback tell);
// Throws WebmError when the source holds no playable WebM video.
std::shared_ptr<DecoderHandle> hx_webm_decoder_create(const std::shared_ptr<IoHandle>& io,
                                                      bool soundEnabled);
// [width, height, frames per second, duration in seconds].
std::vector<double> hx_webm_decoder_get_info(const std::shared_ptr<DecoderHandle>& decoder);
std::shared_ptr<VpxFrameDecoder> hx_vpx_codec_dec_init();

} // namespace video_native
