// Every live note runs its update each frame: sprite motion and animation, angle, dimming and
// the hit window against the song clock. A dense chart keeps about 2,000 notes alive.
#include "engine/assets/assets.hpp"
#include "engine/save/save.hpp"
#include "engine/util/value.hpp"
#include "game/actors/Note.hpp"
#include "game/gameplay/PlayState.hpp"
#include "game/shell/Conductor.hpp"
#include "game/shell/PlayStateChangeables.hpp"

#include <benchmark/benchmark.h>

#include <memory>
#include <vector>

namespace {

void loadPack() {
    static bool loaded = false;
    if (loaded) {
        return;
    }
    engine::Assets::setBaseDirectory(ZESTREL_ROOT_DIR);
    for (const char* name : {"songs", "shared", "sm", "default"}) {
        engine::Assets::registerLibrary(name, engine::AssetStore::manifestPath("./", name));
        engine::Assets::loadLibraryNow(name);
    }
    engine::Value& data = engine::G::save().data();
    data.set("antialiasing", true);
    data.set("stepMania", true);
    PlayStateChangeables::scrollSpeed = 2;
    Conductor::changeBPM(150);
    Conductor::applySafeFrames(10);
    loaded = true;
}

// Heads every 50 ms over both sides, every fourth with a four-piece sustain.
std::vector<std::shared_ptr<Note>> liveNotes(int count) {
    std::vector<std::shared_ptr<Note>> notes;
    notes.reserve(size_t(count));
    std::shared_ptr<Note> prev;
    double t = 0;
    while (int(notes.size()) < count) {
        auto head =
            std::make_shared<Note>(t, int(notes.size()) % 4, prev, false, false, false, t / 400.0);
        head->mustPress = (notes.size() / 8) % 2 == 0;
        notes.push_back(head);
        prev = head;
        if (notes.size() % 4 == 1) {
            for (int i = 0; i < 4 && int(notes.size()) < count; ++i) {
                auto piece = std::make_shared<Note>(t + Conductor::stepCrochet * (i + 1),
                                                    head->noteData, prev, true);
                piece->mustPress = head->mustPress;
                piece->parent = head;
                notes.push_back(piece);
                prev = piece;
            }
        }
        t += 50;
    }
    return notes;
}

void BM_UpdateLiveNotes(benchmark::State& state) {
    loadPack();
    auto notes = liveNotes(int(state.range(0)));
    double position = 0;
    for (auto _ : state) {
        position += 1000.0 / 120;
        Conductor::songPosition = position;
        for (auto& note : notes) {
            note->update(1.0 / 120);
        }
        benchmark::ClobberMemory();
    }
    state.SetItemsProcessed(state.iterations() * state.range(0));
    state.counters["ns_per_note"] =
        benchmark::Counter(double(state.range(0)), benchmark::Counter::kIsIterationInvariantRate |
                                                       benchmark::Counter::kInvert);
}
BENCHMARK(BM_UpdateLiveNotes)->Arg(2000)->Unit(benchmark::kMicrosecond);

// Building a chart's notes before the song starts: skin lookup, animations, sustain shaping.
void BM_BuildNotes(benchmark::State& state) {
    loadPack();
    for (auto _ : state) {
        auto notes = liveNotes(int(state.range(0)));
        benchmark::DoNotOptimize(notes.data());
    }
    state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(BM_BuildNotes)->Arg(2000)->Arg(1000000)->Unit(benchmark::kMillisecond);

} // namespace
