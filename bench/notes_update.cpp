// Every live note runs its update each frame: sprite motion and animation, angle, dimming and
// the hit window against the song clock. A dense chart keeps about 2,000 notes alive.
#include "engine/assets/assets.hpp"
#include "engine/save/save.hpp"
#include "engine/util/value.hpp"
#include "game/actors/Note.hpp"
#include "game/gameplay/ChartNotes.hpp"
#include "game/gameplay/PlayState.hpp"
#include "game/shell/Conductor.hpp"
#include "game/shell/PlayStateChangeables.hpp"
#include "game/shell/SongData.hpp"
#include "game/shell/TimingStruct.hpp"

#include "bench/bench_pack.hpp"

#include <benchmark/benchmark.h>

#include <memory>
#include <vector>

namespace {

void loadPack() {
    static bool loaded = false;
    if (loaded) {
        return;
    }
    zestrel::test::loadPackLibraries();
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

// Building notes before the song starts: skin lookup, animations, sustain shaping.
void BM_BuildNotes(benchmark::State& state) {
    loadPack();
    for (auto _ : state) {
        auto notes = liveNotes(int(state.range(0)));
        benchmark::DoNotOptimize(notes.data());
    }
    state.SetItemsProcessed(state.iterations() * state.range(0));
    state.counters["s_per_note"] =
        benchmark::Counter(double(state.range(0)), benchmark::Counter::kIsIterationInvariantRate |
                                                       benchmark::Counter::kInvert);
}
BENCHMARK(BM_BuildNotes)->Arg(2000)->Unit(benchmark::kMillisecond);

// The same with the pixel skin, cut from a sheet rather than read from an atlas.
void BM_BuildPixelNotes(benchmark::State& state) {
    loadPack();
    const int week = PlayState::storyWeek;
    PlayState::storyWeek = 6;
    for (auto _ : state) {
        auto notes = liveNotes(int(state.range(0)));
        benchmark::DoNotOptimize(notes.data());
    }
    PlayState::storyWeek = week;
    state.SetItemsProcessed(state.iterations() * state.range(0));
    state.counters["s_per_note"] =
        benchmark::Counter(double(state.range(0)), benchmark::Counter::kIsIterationInvariantRate |
                                                       benchmark::Counter::kInvert);
}
BENCHMARK(BM_BuildPixelNotes)->Arg(2000)->Unit(benchmark::kMillisecond);

// A chart of this many entries, eight to a section, alternating sides, every fourth a short
// hold of one piece.
std::shared_ptr<SongData> bigChart(int entries) {
    auto song = std::make_shared<SongData>();
    song->song = "Bench";
    song->bpm = 150;
    song->notes.resize(size_t(entries + 7) / 8);
    for (int i = 0; i < entries; ++i) {
        SectionData& section = song->notes[size_t(i) / 8];
        section.mustHitSection = (i / 8) % 2 == 0;
        NoteEntry entry;
        entry.strumTime = 20.0 * i;
        entry.lane = (i * 3) % 8;
        entry.sustainLength = i % 4 == 0 ? 150 : 0;
        section.sectionNotes.push_back(entry);
    }
    return song;
}

// The session's chart pass on a chart of a million entries, the largest a player has sent.
void BM_BuildChartNotes(benchmark::State& state) {
    loadPack();
    TimingStruct::clearTimings();
    TimingStruct::addTiming(0, 150, TimingStruct::infinity, 0);
    const auto song = bigChart(int(state.range(0)));
    ChartNoteSettings settings;
    settings.halfWidth = 640;
    settings.musicEndMs = 20.0 * double(state.range(0)) + 1000;
    size_t built = 0;
    for (auto _ : state) {
        ChartNotes notes = buildChartNotes(*song, settings);
        built = notes.queue.size();
        benchmark::DoNotOptimize(notes.queue.back().get());
        state.PauseTiming(); // freeing a million notes is not part of loading them
        notes = {};
        state.ResumeTiming();
    }
    state.counters["notes"] = double(built);
    state.counters["s_per_note"] = benchmark::Counter(
        double(built), benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
}
BENCHMARK(BM_BuildChartNotes)->Arg(1000000)->Iterations(1)->Unit(benchmark::kMillisecond);

} // namespace
