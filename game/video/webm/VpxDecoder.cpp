/*
 * Gives each decoder a context made by a static factory that can be replaced.
 */
#include "game/video/webm/VpxDecoder.hpp"

#include "game/video/native/webm_primitives.hpp"

namespace webm {

VpxDecoder::DecInit VpxDecoder::hx_vpx_codec_dec_init = video_native::hx_vpx_codec_dec_init;

VpxDecoder::VpxDecoder() : context(hx_vpx_codec_dec_init()) {}

} // namespace webm
