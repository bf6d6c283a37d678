/*
 * Draws frames one at a time and encodes them with libvpx as VP8 or VP9. encodeVideo() configures
 * the encoder, converts each canvas to I420 in one reused picture, and collects the packets after
 * each call. A final call without a picture flushes the encoder. The result has exactly one entry
 * per drawn frame, in order; otherwise the function throws.
 */
#include "video/vpx_encoder.hpp"

#include <vpx/vp8cx.h>
#include <vpx/vpx_encoder.h>

#include <algorithm>
#include <stdexcept>

namespace content {

namespace {

std::uint8_t clampByte(int v) {
    return static_cast<std::uint8_t>(std::clamp(v, 0, 255));
}

// RGB to limited-range BT.601 Y'CbCr, chroma averaged over 2×2 blocks.
void toI420(const Canvas& c, vpx_image_t& img) {
    for (int y = 0; y < c.height(); ++y) {
        for (int x = 0; x < c.width(); ++x) {
            Rgba p = c.get(x, y);
            // The weights are in 256ths and the 128 rounds to nearest. White gives 56228 / 256 =
            // 219, plus 16 makes 235; black gives 16. Rows are addressed by stride, which can be
            // larger than the width.
            img.planes[0][y * img.stride[0] + x] =
                clampByte((66 * p.r + 129 * p.g + 25 * p.b + 128) / 256 + 16);
        }
    }
    for (int y = 0; y < c.height() / 2; ++y) {
        for (int x = 0; x < c.width() / 2; ++x) {
            int r = 0, g = 0, b = 0;
            for (int k = 0; k < 4; ++k) {
                // k runs through the block as (0,0), (1,0), (0,1), (1,1).
                Rgba p = c.get(x * 2 + k % 2, y * 2 + k / 2);
                r += p.r, g += p.g, b += p.b;
            }
            r /= 4, g /= 4, b /= 4;
            // The weights add up to zero, so any grey gives the neutral value 128 in both chroma
            // planes.
            img.planes[1][y * img.stride[1] + x] =
                clampByte((-38 * r - 74 * g + 112 * b + 128) / 256 + 128);
            img.planes[2][y * img.stride[2] + x] =
                clampByte((112 * r - 94 * g - 18 * b + 128) / 256 + 128);
        }
    }
}

} // namespace

std::vector<EncodedFrame> encodeVideo(VideoCodec codec, int w, int h, int fps, int count,
                                      const std::function<Canvas(int)>& draw) {
    vpx_codec_iface_t* iface = codec == VideoCodec::Vp8 ? vpx_codec_vp8_cx() : vpx_codec_vp9_cx();
    vpx_codec_enc_cfg_t cfg;
    if (vpx_codec_enc_config_default(iface, &cfg, 0) != VPX_CODEC_OK) {
        throw std::runtime_error("libvpx: no default encoder settings");
    }
    cfg.g_w = static_cast<unsigned>(w);
    cfg.g_h = static_cast<unsigned>(h);
    // One tick is one frame, so the encode calls below pass the frame index as time and 1 as
    // duration.
    cfg.g_timebase = {1, fps};
    cfg.g_threads = 1;
    // Without lookahead the encoder does not hold pictures back to study later ones.
    cfg.g_lag_in_frames = 0;
    cfg.g_error_resilient = 0;
    cfg.rc_end_usage = VPX_VBR;
    cfg.rc_target_bitrate = 300;
    cfg.kf_mode = VPX_KF_AUTO;
    // Key frames are at most fps frames apart, so a player can seek to within about a second.
    cfg.kf_max_dist = static_cast<unsigned>(fps);
    vpx_codec_ctx_t ctx;
    if (vpx_codec_enc_init(&ctx, iface, &cfg, 0) != VPX_CODEC_OK) {
        throw std::runtime_error("libvpx: encoder init failed");
    }
    vpx_codec_control(&ctx, VP8E_SET_CPUUSED, 4);
    vpx_image_t img;
    if (!vpx_img_alloc(&img, VPX_IMG_FMT_I420, static_cast<unsigned>(w), static_cast<unsigned>(h),
                       16)) {
        vpx_codec_destroy(&ctx);
        throw std::runtime_error("libvpx: cannot allocate a picture");
    }
    std::vector<EncodedFrame> out;
    auto collect = [&] {
        vpx_codec_iter_t iter = nullptr;
        while (const vpx_codec_cx_pkt_t* pkt = vpx_codec_get_cx_data(&ctx, &iter)) {
            if (pkt->kind == VPX_CODEC_CX_FRAME_PKT) {
                const auto* data = static_cast<const unsigned char*>(pkt->data.frame.buf);
                // Copies the bytes out, because libvpx owns the packet buffer and may reuse it at
                // the next encode call.
                out.push_back({{data, data + pkt->data.frame.sz},
                               (pkt->data.frame.flags & VPX_FRAME_IS_KEY) != 0});
            }
        }
    };
    bool ok = true;
    for (int i = 0; i < count && ok; ++i) {
        toI420(draw(i), img);
        ok = vpx_codec_encode(&ctx, &img, i, 1, 0, VPX_DL_GOOD_QUALITY) == VPX_CODEC_OK;
        collect();
    }
    // A null picture tells libvpx that the input has ended. After a failed frame the flush is
    // skipped, since ok is already false.
    ok = ok && vpx_codec_encode(&ctx, nullptr, count, 1, 0, VPX_DL_GOOD_QUALITY) == VPX_CODEC_OK;
    collect();
    // Picture and encoder are released before the check, so the throw below leaks neither.
    vpx_img_free(&img);
    vpx_codec_destroy(&ctx);
    // A frame dropped by the encoder also counts as failure: the containers derive times from list
    // positions, so a gap would shift later frames.
    if (!ok || static_cast<int>(out.size()) != count) {
        throw std::runtime_error("libvpx: encoding failed");
    }
    return out;
}

} // namespace content
