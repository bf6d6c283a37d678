/*
 * Decodes compressed VP8 or VP9 frames with libvpx and keeps the latest picture as BGRX bytes.
 * decode() makes a new context when none is ready or the codec changes, checks the size a key
 * frame declares, feeds the data to libvpx and converts what comes out through yuv420ToBgrx. A new
 * context has no reference frames, so decoding after a codec change has to begin with a key frame.
 */
#include "game/video/native/vpx_frame_decoder.hpp"

#include "game/video/native/yuv_to_bgrx.hpp"

#include <vpx/vp8dx.h>
#include <vpx/vpx_decoder.h>

namespace video_native {

struct VpxFrameDecoder::Context {
    vpx_codec_ctx_t codec{};
};

namespace {

vpx_codec_iface_t* interfaceFor(VideoCodec codec) {
    return codec == VideoCodec::Vp9 ? vpx_codec_vp9_dx() : vpx_codec_vp8_dx();
}

} // namespace

VpxFrameDecoder::VpxFrameDecoder() {
    start(VideoCodec::Vp8);
}

VpxFrameDecoder::~VpxFrameDecoder() {
    stop();
}

bool VpxFrameDecoder::start(VideoCodec codec) {
    stop();
    context_ = std::make_unique<Context>();
    vpx_codec_dec_cfg_t cfg{};
    cfg.threads = 1;
    if (vpx_codec_dec_init(&context_->codec, interfaceFor(codec), &cfg, 0) != VPX_CODEC_OK) {
        error_ = "the video decoder cannot start";
        context_.reset();
        return false;
    }
    codec_ = codec;
    ready_ = true;
    return true;
}

void VpxFrameDecoder::stop() {
    // A context whose init failed never set ready_, so it is freed without vpx_codec_destroy.
    if (context_ && ready_) {
        vpx_codec_destroy(&context_->codec);
    }
    context_.reset();
    ready_ = false;
}

bool VpxFrameDecoder::decode(std::span<const uint8_t> bytes, VideoCodec codec) {
    if ((!ready_ || codec != codec_) && !start(codec)) {
        return false;
    }
    // libvpx takes the length as an unsigned int, so a longer span would be cut short by the casts
    // below.
    if (bytes.empty() || bytes.size() > 0xFFFFFFFFu) {
        error_ = "an empty video frame";
        return false;
    }
    // A key frame names its size; a huge one is damage, not a reason to allocate.
    vpx_codec_stream_info_t info{};
    info.sz = sizeof(info);
    // Frames that are not key frames pass this test, as do those the peek cannot read;
    // vpx_codec_decode judges them.
    if (vpx_codec_peek_stream_info(interfaceFor(codec), bytes.data(), unsigned(bytes.size()),
                                   &info) == VPX_CODEC_OK &&
        info.is_kf &&
        (info.w == 0 || info.h == 0 || info.w > unsigned(kMaxDimension) ||
         info.h > unsigned(kMaxDimension))) {
        error_ = "a key frame of " + std::to_string(info.w) + "x" + std::to_string(info.h);
        return false;
    }
    if (vpx_codec_decode(&context_->codec, bytes.data(), unsigned(bytes.size()), nullptr, 0) !=
        VPX_CODEC_OK) {
        // The detail may be null, and building a std::string from a null pointer is undefined.
        const char* detail = vpx_codec_error_detail(&context_->codec);
        error_ = std::string("damaged video frame: ") + vpx_codec_error(&context_->codec) +
                 (detail ? std::string(" (") + detail + ")" : std::string());
        return false;
    }
    vpx_codec_iter_t iter = nullptr;
    bool got = false;
    while (vpx_image_t* img = vpx_codec_get_frame(&context_->codec, &iter)) {
        // The conversion reads chroma planes of half width and height, so another layout would
        // make it read the wrong bytes.
        if (img->fmt != VPX_IMG_FMT_I420 || img->d_w == 0 || img->d_h == 0 ||
            img->d_w > unsigned(kMaxDimension) || img->d_h > unsigned(kMaxDimension)) {
            error_ = "a picture format the player cannot show";
            return false;
        }
        width_ = int(img->d_w);
        height_ = int(img->d_h);
        // A 640x360 picture takes 640 * 360 * 4 = 921600 bytes. The planes belong to the decoder
        // and last only until its next call, hence the conversion right here.
        picture_.resize(size_t(width_) * size_t(height_) * 4);
        yuv420ToBgrx({img->planes[VPX_PLANE_Y], img->planes[VPX_PLANE_U], img->planes[VPX_PLANE_V],
                      img->stride[VPX_PLANE_Y], img->stride[VPX_PLANE_U], img->stride[VPX_PLANE_V]},
                     width_, height_, picture_.data());
        got = true;
    }
    // Data that yields no picture, such as a hidden frame, still counts as success: decode()
    // returns true while picture() and decoded() stay as they were.
    if (got) {
        ++decoded_;
    }
    return true;
}

} // namespace video_native
