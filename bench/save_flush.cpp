/*
 * Times flushing a settings-like save record in two cases: with nothing changed since the last
 * flush, and with one number changed before each. Both benchmarks build their own slot in a temp
 * folder outside the timed loop and remove the folder afterwards.
 */
#include "engine/save/save.hpp"

#include <benchmark/benchmark.h>

#include <filesystem>
#include <string>
#include <unistd.h>

namespace {

namespace fs = std::filesystem;
using engine::Save;
using engine::Value;

// A record shaped like the game's settings: about sixty keys of flags, numbers and texts, plus
// score and combo maps.
void fillSettings(Value& data) {
    for (int i = 0; i < 40; ++i) {
        data.set("flag" + std::to_string(i), i % 3 == 0);
    }
    for (int i = 0; i < 12; ++i) {
        data.set("number" + std::to_string(i), i * 10);
    }
    data.set("offset", 0.5);
    data.set("scrollSpeed", 2.3);
    for (const char* key : {"upBind", "downBind", "leftBind", "rightBind", "killBind"}) {
        data.set(key, "W");
    }
    Value scores = Value::map();
    Value combos = Value::map();
    for (int i = 0; i < 30; ++i) {
        scores.set("song" + std::to_string(i) + "-hard", 100000 + i);
        combos.set("song" + std::to_string(i) + "-hard", "GFC");
    }
    data.set("songScores", scores);
    data.set("songCombos", combos);
}

struct BenchSlot {
    // The process id keeps simultaneous runs apart; within one run both benchmarks use the same
    // path, one after the other.
    fs::path dir = fs::temp_directory_path() / ("zestrel-bench-save-" + std::to_string(::getpid()));
    Save save;

    BenchSlot() {
        fs::create_directories(dir);
        save.setBaseFolder(dir.string());
        save.bind("bench");
        fillSettings(save.data());
        // Flushing the filled record here keeps that first write out of the timings, so the
        // unchanged case starts with nothing new to save.
        save.flush();
    }
    ~BenchSlot() { fs::remove_all(dir); }
};

void BM_FlushUnchanged(benchmark::State& state) {
    BenchSlot slot;
    for (auto _ : state) {
        benchmark::DoNotOptimize(slot.save.flush());
    }
}
BENCHMARK(BM_FlushUnchanged);

void BM_FlushChanged(benchmark::State& state) {
    BenchSlot slot;
    int frame = 0;
    for (auto _ : state) {
        // fillSettings stores 0 in number0 and the pre-increment starts at 1, so even the first
        // iteration changes the value.
        slot.save.data().set("number0", ++frame);
        benchmark::DoNotOptimize(slot.save.flush());
    }
}
BENCHMARK(BM_FlushChanged);

} // namespace
