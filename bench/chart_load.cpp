// Loading and converting a large chart, against parsing the same file as bare JSON.

#include "engine/util/json.hpp"
#include "engine/util/log.hpp"
#include "game/shell/Song.hpp"

#include <benchmark/benchmark.h>

#include <malloc.h>

#include <filesystem>
#include <fstream>
#include <set>
#include <sstream>
#include <string>

namespace {

// glibc hands the freed tree of one iteration back to the system and faults it in again in the
// next, which would time the allocator rather than the code; keep the heap instead.
const bool heapKept = [] {
    mallopt(M_TRIM_THRESHOLD, 1 << 30);
    mallopt(M_MMAP_THRESHOLD, 1 << 30);
    return true;
}();

constexpr int notesPerSection = 8;
constexpr int tempoChanges = 12;

// An older-format chart (no version, so every note gets its beat) with a dozen tempo events.
std::string makeChart(int noteCount) {
    std::ostringstream out;
    out << R"({"song": {"song": "Bench", "bpm": 150, "speed": 2.4, "needsVoices": true, )"
        << R"("player1": "hero", "player2": "rival", "eventObjects": [)";
    for (int i = 0; i < tempoChanges; ++i) {
        out << (i ? ", " : "") << R"({"name": "T)" << i << R"(", "position": )" << i * 200
            << R"(, "value": )" << 120 + 10 * i << R"(, "type": "BPM Change"})";
    }
    out << R"(], "notes": [)";
    const int sections = noteCount / notesPerSection;
    for (int s = 0; s < sections; ++s) {
        out << (s ? ", " : "") << R"({"lengthInSteps": 16, "mustHitSection": )"
            << (s % 2 ? "true" : "false") << R"(, "changeBPM": false, "sectionNotes": [)";
        for (int n = 0; n < notesPerSection; ++n) {
            const double time = s * 1600.0 + n * 200.0 + 0.25;
            out << (n ? ", " : "") << "[" << time << ", " << (s + n) % 8 << ", "
                << (n == 3 ? 400 : 0) << "]";
        }
        out << "]}";
    }
    out << "]}}";
    return out.str();
}

// One file per note count, written once.
std::filesystem::path chartFile(int noteCount) {
    auto p = std::filesystem::temp_directory_path() /
             ("zestrel-bench-chart-" + std::to_string(noteCount) + ".json");
    static std::set<int> written;
    if (written.insert(noteCount).second) {
        std::ofstream(p, std::ios::binary) << makeChart(noteCount);
    }
    return p;
}

std::string readChartFile(int noteCount) {
    std::ifstream file(chartFile(noteCount), std::ios::binary);
    std::ostringstream text;
    text << file.rdbuf();
    return text.str();
}

void BareJsonParse(benchmark::State& state) {
    const int noteCount = int(state.range(0));
    chartFile(noteCount);
    for (auto _ : state) {
        engine::Value value = engine::json::parse(readChartFile(noteCount));
        benchmark::DoNotOptimize(value);
    }
    state.SetItemsProcessed(state.iterations() * noteCount);
}
BENCHMARK(BareJsonParse)->Arg(50000)->Arg(1000000)->Unit(benchmark::kMillisecond);

void LoadAndConvertChart(benchmark::State& state) {
    engine::setLogSink([](engine::LogLevel, std::string_view) {});
    const int noteCount = int(state.range(0));
    chartFile(noteCount);
    Song::readChartText = [noteCount](const std::string&) -> std::optional<std::string> {
        return readChartFile(noteCount);
    };
    for (auto _ : state) {
        auto song = Song::conversionChecks(Song::loadFromJson("bench", "bench"));
        benchmark::DoNotOptimize(song);
    }
    state.SetItemsProcessed(state.iterations() * noteCount);
    Song::readChartText = &Song::readThroughAssets;
    engine::setLogSink({});
}
BENCHMARK(LoadAndConvertChart)->Arg(50000)->Arg(1000000)->Unit(benchmark::kMillisecond);

} // namespace
