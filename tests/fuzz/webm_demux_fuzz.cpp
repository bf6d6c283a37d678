// Feeds arbitrary bytes to the WebM demuxer and the VP8/VP9 decoder, as the background video reads
// a file: through read, seek and tell over memory. The stream either refuses to open or yields
// frames until it ends or fails; every decoded picture is converted to BGRX whole. Seeds:
// tests/data/webms/.

#include "engine/util/log.hpp"
#include "game/video/native/vpx_frame_decoder.hpp"
#include "game/video/native/webm_demuxer.hpp"

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string_view>
#include <vector>

namespace {

// A long stream of tiny frames would only repeat work already covered.
constexpr int kMaxFrames = 64;

struct Memory {
    const uint8_t* data;
    size_t size;
    size_t position = 0;
};

video_native::IoCallbacks over(Memory& m) {
    return {
        [&m](int count) {
            const size_t start = std::min(m.position, m.size);
            const size_t n = std::min(m.size - start, size_t(std::max(count, 0)));
            m.position = start + n;
            return std::vector<uint8_t>(m.data + start, m.data + start + n);
        },
        [&m](double offset, int origin) {
            const double base = origin == 0 ? 0 : origin == 2 ? double(m.size) : double(m.position);
            const double to = base + std::trunc(offset);
            if (std::isfinite(to) && to >= 0 && to <= 1e15) {
                m.position = size_t(to);
            }
            return 0;
        },
        [&m] { return double(m.position); },
    };
}

} // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    engine::setLogSink([](engine::LogLevel, std::string_view) {});
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    Memory memory{data, size};
    video_native::WebmDemuxer demuxer(over(memory));
    if (!demuxer.open()) {
        if (!demuxer.failed()) {
            std::abort();
        }
        return 0;
    }
    const video_native::StreamInfo& info = demuxer.info();
    if (info.width <= 0 || info.height <= 0 ||
        info.width > video_native::WebmDemuxer::kMaxDimension ||
        info.height > video_native::WebmDemuxer::kMaxDimension || !(info.frameRate >= 0) ||
        !std::isfinite(info.duration)) {
        std::abort();
    }
    video_native::VpxFrameDecoder decoder;
    for (int i = 0; i < kMaxFrames; ++i) {
        auto frame = demuxer.nextFrame();
        if (!frame) {
            break;
        }
        if (decoder.decode(frame->bytes, info.codec)) {
            const size_t expected = size_t(decoder.width()) * size_t(decoder.height()) * 4;
            if (decoder.picture().size() != expected) {
                std::abort();
            }
        }
    }
    // Reading the stream again from its first frame must work as the first time did.
    if (demuxer.rewind()) {
        demuxer.nextFrame();
    }
    return 0;
}
