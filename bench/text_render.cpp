#include "engine/text/fonts.hpp"
#include "engine/text/text_cache.hpp"
#include "engine/text/text_layout.hpp"

#include <benchmark/benchmark.h>

#include <filesystem>
#include <string>

namespace {

using namespace engine;

// The game's HUD font when the content pack is built, else the engine's default font.
TextStyle scoreStyle(FontLibrary& fonts) {
    TextStyle style;
    std::string retro = std::string(ZESTREL_ROOT_DIR) + "/assets/fonts/retro.ttf";
    style.font = std::filesystem::exists(retro) && fonts.registerFont(retro) ? retro : "smallfont";
    style.size = 16;
    style.align = TextAlign::Center;
    style.borderStyle = BorderStyle::Outline;
    style.borderColor = Color::BLACK;
    return style;
}

std::string scoreLine(int64_t i) {
    return "Score:" + std::to_string(123456 + i * 350) + " | Misses:" + std::to_string(i % 7) +
           " | Accuracy:99.5 %";
}

void BM_ScoreLineChangingEachFrame(benchmark::State& state) {
    FontLibrary fonts;
    TextStyle style = scoreStyle(fonts);
    style.borderSize = double(state.range(0));
    TextRenderCache cache(fonts);
    int64_t i = 0;
    for (auto _ : state) {
        benchmark::DoNotOptimize(cache.render(scoreLine(i++), style).get());
    }
    state.counters["width"] = cache.image()->width();
    state.counters["height"] = cache.image()->height();
}
BENCHMARK(BM_ScoreLineChangingEachFrame)->Arg(1)->Arg(4)->Unit(benchmark::kMicrosecond);

void BM_ScoreLineLayoutOnly(benchmark::State& state) {
    FontLibrary fonts;
    TextStyle style = scoreStyle(fonts);
    int64_t i = 0;
    for (auto _ : state) {
        benchmark::DoNotOptimize(layoutText(scoreLine(i++), style, fonts).blockWidth);
    }
}
BENCHMARK(BM_ScoreLineLayoutOnly)->Unit(benchmark::kMicrosecond);

void BM_ScoreLineUnchanged(benchmark::State& state) {
    FontLibrary fonts;
    TextStyle style = scoreStyle(fonts);
    TextRenderCache cache(fonts);
    const std::string line = scoreLine(0);
    for (auto _ : state) {
        benchmark::DoNotOptimize(cache.render(line, style).get());
    }
}
BENCHMARK(BM_ScoreLineUnchanged)->Unit(benchmark::kMicrosecond);

} // namespace
