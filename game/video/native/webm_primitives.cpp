/*
 * Wraps the demuxer and the frame decoder in shared handles and free functions for the player. A
 * caller makes an IoHandle, opens a decoder on it, which parses the headers at once, and then
 * reads the stream information.
 */
#include "game/video/native/webm_primitives.hpp"

namespace video_native {

// io is declared before demuxer and so is set by the time its callbacks are used; source must not
// be null.
DecoderHandle::DecoderHandle(std::shared_ptr<IoHandle> source, bool sound)
    : io(std::move(source)), soundEnabled(sound), demuxer(io->callbacks) {}

std::shared_ptr<IoHandle> hx_create_io(ReadCallback read, SeekCallback seek, TellCallback tell) {
    auto handle = std::make_shared<IoHandle>();
    handle->callbacks = {std::move(read), std::move(seek), std::move(tell)};
    return handle;
}

std::shared_ptr<DecoderHandle> hx_webm_decoder_create(const std::shared_ptr<IoHandle>& io,
                                                      bool soundEnabled) {
    if (!io) {
        throw WebmError("no byte source to read the video from");
    }
    auto decoder = std::make_shared<DecoderHandle>(io, soundEnabled);
    // Without a seek or tell callback the measured size is zero, so opening ends here with an
    // exception.
    if (!decoder->demuxer.open()) {
        throw WebmError(decoder->demuxer.error());
    }
    return decoder;
}

std::vector<double> hx_webm_decoder_get_info(const std::shared_ptr<DecoderHandle>& decoder) {
    if (!decoder) {
        // Callers have to check for an empty result before they index the four values.
        return {};
    }
    const StreamInfo& info = decoder->demuxer.info();
    return {double(info.width), double(info.height), info.frameRate, info.duration};
}

// The result is never null, but ready() is false if libvpx could not start; decode() then tries
// again.
std::shared_ptr<VpxFrameDecoder> hx_vpx_codec_dec_init() {
    return std::make_shared<VpxFrameDecoder>();
}

} // namespace video_native
