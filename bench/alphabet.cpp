// Menus build a letter-sprite text per list entry and retype entries as options change; a list
// of a few dozen songs is built in one frame.
#include "game/shell/Alphabet.hpp"
#include "engine/assets/assets.hpp"
#include "game/shell/Conductor.hpp"
#include "game/shell/MusicBeatState.hpp"
#include "game/shell/TimingStruct.hpp"

#include <benchmark/benchmark.h>

#include <memory>
#include <string>
#include <vector>

namespace {

bool loadPack() {
    static const bool loaded = [] {
        engine::Assets::setBaseDirectory(ZESTREL_ROOT_DIR);
        engine::Assets::registerLibrary("default", ZESTREL_ROOT_DIR "/manifest/default.json");
        return bool(engine::Assets::loadLibraryNow("default"));
    }();
    return loaded;
}

// A freeplay-sized list: 30 bold entries built in one frame.
void BM_MenuListBuild(benchmark::State& state) {
    if (!loadPack()) {
        state.SkipWithError("no content pack");
        return;
    }
    const std::string line = "metro nice remix";
    int64_t glyphs = 0;
    for (auto _ : state) {
        std::vector<std::shared_ptr<Alphabet>> list;
        for (int i = 0; i < 30; ++i) {
            list.push_back(std::make_shared<Alphabet>(0, 70 * i + 30, line, true));
            glyphs += int64_t(list.back()->listOAlphabets.size());
        }
        benchmark::DoNotOptimize(list.data());
    }
    state.counters["glyphs/s"] = benchmark::Counter(double(glyphs), benchmark::Counter::kIsRate);
}
BENCHMARK(BM_MenuListBuild)->Unit(benchmark::kMillisecond);

void BM_MenuEntryRetype(benchmark::State& state) {
    if (!loadPack()) {
        state.SkipWithError("no content pack");
        return;
    }
    // The rest of the options list keeps the letter atlas in use.
    auto other = std::make_shared<Alphabet>(0, 100, "ghost tapping", true);
    auto entry = std::make_shared<Alphabet>(0, 0, "downscroll off", true);
    bool on = false;
    for (auto _ : state) {
        entry->reType(on ? "downscroll on" : "downscroll off");
        on = !on;
    }
}
BENCHMARK(BM_MenuEntryRetype);

// The per-frame counting of a screen over a song with a tempo change.
void BM_BeatStateFrame(benchmark::State& state) {
    MusicBeatState screen;
    TimingStruct::clearTimings();
    TimingStruct::addTiming(0, 120, -1, 0);
    TimingStruct::addTempoChange(64, 180);
    double position = 0;
    for (auto _ : state) {
        Conductor::songPosition = position;
        position += 1000.0 / 120;
        screen.update(1.0 / 120);
    }
    benchmark::DoNotOptimize(screen.curStep);
}
BENCHMARK(BM_BeatStateFrame);

} // namespace
