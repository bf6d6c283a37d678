// Characters, stages and menus cut their sprites from Sparrow atlases when a screen is built;
// the big character sheets hold a couple of thousand frames, and every prefix is then looked up.
#include "engine/anim/atlas_frames.hpp"
#include "engine/anim/frame_lookup.hpp"
#include "engine/gfx/bitmap_data.hpp"
#include "engine/scene/g.hpp"
#include "engine/scene/graphic.hpp"

#include <benchmark/benchmark.h>

#include <string>

namespace {

constexpr int kFrames = 2000;
constexpr int kPrefixes = 40;

// 40 animations of 50 frames, trimmed, every fifth frame rotated, as a packer writes them.
std::string atlasXml() {
    std::string xml = "<?xml version=\"1.0\" encoding=\"utf-8\"?>\n"
                      "<TextureAtlas imagePath=\"character.png\">\n";
    for (int i = 0; i < kFrames; ++i) {
        char line[256];
        std::snprintf(line, sizeof line,
                      "\t<SubTexture name=\"pose %02d move%04d\" x=\"%d\" y=\"%d\" width=\"60\" "
                      "height=\"70\" frameX=\"-%d\" frameY=\"-%d\" frameWidth=\"80\" "
                      "frameHeight=\"85\"%s/>\n",
                      i % kPrefixes, i / kPrefixes, (i % 64) * 62, (i / 64) * 72, i % 7, i % 5,
                      i % 5 == 0 ? " rotated=\"true\"" : "");
        xml += line;
    }
    return xml + "</TextureAtlas>\n";
}

std::shared_ptr<engine::Graphic> sheet() {
    auto bitmap = std::make_shared<engine::BitmapData>(3968, 2304);
    bitmap->setKey("bench-character");
    return engine::G::bitmap().add(bitmap, false, "bench-character");
}

void BM_ParseSparrow2000(benchmark::State& state) {
    const std::string xml = atlasXml();
    auto graphic = sheet();
    for (auto _ : state) {
        auto frames = engine::AtlasFrames::parseSparrow(graphic, xml);
        benchmark::DoNotOptimize(frames);
    }
    state.SetBytesProcessed(int64_t(state.iterations()) * int64_t(xml.size()));
    state.counters["frames/s"] =
        benchmark::Counter(double(state.iterations()) * kFrames, benchmark::Counter::kIsRate);
}
BENCHMARK(BM_ParseSparrow2000)->Unit(benchmark::kMillisecond);

// A second character of the same kind while the first still holds the frames.
void BM_SharedSparrow2000(benchmark::State& state) {
    const std::string xml = atlasXml();
    auto graphic = sheet();
    auto held = engine::AtlasFrames::fromSparrow(graphic, xml);
    for (auto _ : state) {
        auto frames = engine::AtlasFrames::fromSparrow(graphic, xml);
        benchmark::DoNotOptimize(frames);
    }
}
BENCHMARK(BM_SharedSparrow2000)->Unit(benchmark::kMicrosecond);

// Every animation of the character added by prefix.
void BM_PrefixLookups2000(benchmark::State& state) {
    auto frames = engine::AtlasFrames::parseSparrow(sheet(), atlasXml());
    std::vector<std::string> prefixes;
    for (int p = 0; p < kPrefixes; ++p) {
        char prefix[32];
        std::snprintf(prefix, sizeof prefix, "pose %02d move", p);
        prefixes.emplace_back(prefix);
    }
    for (auto _ : state) {
        for (const auto& prefix : prefixes) {
            auto indices = engine::framesByPrefix(*frames, prefix);
            benchmark::DoNotOptimize(indices);
        }
    }
}
BENCHMARK(BM_PrefixLookups2000)->Unit(benchmark::kMillisecond);

} // namespace
