// The background video decodes each frame and converts it to BGRX on the main thread, inside the
// game's frame: one frame of the demo clip (320×180 VP8), and the colour conversion alone at the
// sizes a video may have.
#include "game/video/native/vpx_frame_decoder.hpp"
#include "game/video/native/webm_demuxer.hpp"
#include "game/video/native/yuv_to_bgrx.hpp"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <fstream>
#include <iterator>
#include <vector>

namespace {

// Loads the whole clip into memory and demuxes it there, so no disk access falls into the timed
// loop. If the demuxer cannot open the data, the result is empty and info keeps what the caller
// passed.
std::vector<video_native::EncodedFrame> demoFrames(video_native::StreamInfo& info) {
    std::ifstream in(ZESTREL_ROOT_DIR "/assets/videos/daWeirdVid/dontDelete.webm",
                     std::ios::binary);
    const std::vector<uint8_t> bytes{std::istreambuf_iterator<char>(in), {}};
    size_t position = 0;
    // The callbacks share position and hold references to these locals, which works because the
    // demuxer lives no longer than this function.
    video_native::IoCallbacks io{
        [&](int count) {
            // A negative count becomes 0 before the cast, which would otherwise turn it into a
            // huge size. With 100 bytes left, a request for 4096 returns 100, and at the end the
            // result is empty.
            const size_t n = std::min(bytes.size() - position, size_t(std::max(count, 0)));
            std::vector<uint8_t> out(bytes.begin() + std::ptrdiff_t(position),
                                     bytes.begin() + std::ptrdiff_t(position + n));
            position += n;
            return out;
        },
        [&](double offset, int origin) {
            const double base = origin == 0   ? 0
                                : origin == 2 ? double(bytes.size())
                                              : double(position);
            // The clamp keeps position within the data, which the subtraction in the read callback
            // relies on. With 1000 bytes, origin 2 and offset -10.7 lead to 990.
            position = size_t(std::clamp(base + std::trunc(offset), 0.0, double(bytes.size())));
            return 0;
        },
        [&] { return double(position); },
    };
    video_native::WebmDemuxer demuxer(io);
    std::vector<video_native::EncodedFrame> frames;
    if (!demuxer.open()) {
        return frames;
    }
    info = demuxer.info();
    while (auto frame = demuxer.nextFrame()) {
        frames.push_back(std::move(*frame));
    }
    return frames;
}

// Frames in stream order, starting over at the key frame that opens the clip.
void BM_WebmFrameDecode(benchmark::State& state) {
    video_native::StreamInfo info;
    const auto frames = demoFrames(info);
    if (frames.empty()) {
        state.SkipWithError("no demo clip");
        return;
    }
    // One decoder serves all iterations, because a predicted frame is decoded against pictures
    // that came before it.
    video_native::VpxFrameDecoder decoder;
    size_t next = 0;
    for (auto _ : state) {
        if (!decoder.decode(frames[next].bytes, info.codec)) {
            // SkipWithError does not leave the loop by itself, hence the return.
            state.SkipWithError("decode failed");
            return;
        }
        benchmark::DoNotOptimize(decoder.picture().data());
        next = (next + 1) % frames.size();
    }
    state.SetItemsProcessed(state.iterations());
    state.counters["width"] = info.width;
    state.counters["height"] = info.height;
}
BENCHMARK(BM_WebmFrameDecode);

void BM_Yuv420ToBgrx(benchmark::State& state) {
    const int w = int(state.range(0));
    const int h = int(state.range(1));
    // 4:2:0 chroma has half the width and half the height: 320×180 takes 57600 bytes of luma and
    // 14400 for each chroma plane. The halving truncates, and the registered sizes are all even.
    std::vector<uint8_t> y(size_t(w) * h), u(size_t(w / 2) * (h / 2)), v(u.size());
    for (size_t i = 0; i < y.size(); ++i) {
        y[i] = uint8_t(i * 7);
    }
    for (size_t i = 0; i < u.size(); ++i) {
        u[i] = uint8_t(i * 3);
        // The subtraction may wrap below zero; the cast keeps the low eight bits, so index 52
        // gives 251.
        v[i] = uint8_t(255 - i * 5);
    }
    std::vector<uint8_t> out(size_t(w) * h * 4);
    const video_native::YuvPlanes planes{y.data(), u.data(), v.data(), w, w / 2, w / 2};
    for (auto _ : state) {
        video_native::yuv420ToBgrx(planes, w, h, out.data());
        benchmark::DoNotOptimize(out.data());
    }
    // Throughput counts the BGRX output at four bytes per pixel, not the smaller YUV input.
    state.SetBytesProcessed(state.iterations() * int64_t(out.size()));
}
BENCHMARK(BM_Yuv420ToBgrx)->Args({320, 180})->Args({1280, 720})->Args({1920, 1080});

} // namespace
