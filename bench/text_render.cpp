/*
 * Times the rendering of a score line and the wrapping of a very long one, with layout also
 * measured apart from rendering. The benchmarks start from one shared style and adjust their own
 * copy. Each owns its font library, and a render cache is built on that library, so the library is
 * declared first and outlives it. Text that changes per iteration is built inside the timed loop,
 * fixed text before it.
 */
#include "engine/text/fonts.hpp"
#include "engine/text/text_cache.hpp"
#include "engine/text/text_layout.hpp"

#include <benchmark/benchmark.h>

#include <cstdint>
#include <filesystem>
#include <string>

namespace {

using namespace engine;

// The game's HUD font when the content pack is built, else the engine's default font.
TextStyle scoreStyle(FontLibrary& fonts) {
    TextStyle style;
    std::string retro = std::string(ZESTREL_ROOT_DIR) + "/assets/fonts/retro.ttf";
    // The file check comes first, so registerFont runs only on a file that exists; a refusal there
    // falls back to smallfont just as a missing file does.
    style.font = std::filesystem::exists(retro) && fonts.registerFont(retro) ? retro : "smallfont";
    style.size = 16;
    style.align = TextAlign::Center;
    style.borderStyle = BorderStyle::Outline;
    style.borderColor = Color::BLACK;
    return style;
}

// The score rises by 350 per index, so successive lines differ: index 0 gives 123456 with 0
// misses, index 8 gives 126256 with 1. From index 2505 on the score has seven digits and the line
// is one character longer.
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
    // Read after the loop, so the size is that of the last line rendered.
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

// A dialogue line of 200,000 characters wrapped into the dialogue box's width: words, one word
// without a space, and bytes that are no text at all.
std::string longLine(int64_t kind) {
    constexpr size_t length = 200000;
    std::string text;
    text.reserve(length);
    uint32_t seed = 7;
    while (text.size() < length) {
        // Unsigned arithmetic wraps, and the fixed seed gives the same text on every run. The
        // cases use the bits from 16 up, as the low bits of such a generator repeat quickly. The
        // first draw is 52332: a space for kind 0, 'u' for kind 1, 'l' for the rest.
        seed = seed * 1103515245 + 12345;
        switch (kind) {
        case 0:
            // One draw decides both whether this is a space and which letter it is otherwise.
            text += (seed >> 16) % 7 == 0 ? ' ' : char('a' + (seed >> 16) % 26);
            break;
        case 1:
            text += char('a' + (seed >> 16) % 26);
            break;
        default:
            text += char((seed >> 16) & 0xFF);
            break;
        }
    }
    return text;
}

void BM_WrapLongDialogueLine(benchmark::State& state) {
    FontLibrary fonts;
    TextStyle style = scoreStyle(fonts);
    style.size = 32;
    style.align = TextAlign::Left;
    style.fieldWidth = 940;
    style.wordWrap = true;
    const std::string text = longLine(state.range(0));
    size_t lines = 0;
    for (auto _ : state) {
        const TextLayout layout = layoutText(text, style, fonts);
        lines = layout.lines.size();
        benchmark::DoNotOptimize(layout.blockHeight);
    }
    state.SetBytesProcessed(int64_t(state.iterations()) * int64_t(text.size()));
    state.counters["lines"] = double(lines);
}
BENCHMARK(BM_WrapLongDialogueLine)
    ->ArgName("words0_oneword1_junk2")
    ->DenseRange(0, 2)
    ->Unit(benchmark::kMillisecond);

} // namespace
