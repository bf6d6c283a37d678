// Reading a large StepMania chart and converting it into the game's chart, as the freeplay list
// does for every imported song each time it opens.

#include "engine/util/log.hpp"
#include "engine/util/str.hpp"
#include "game/overlays/stepmania/SMFile.hpp"
#include "game/shell/Song.hpp"

#include <benchmark/benchmark.h>

#include <malloc.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

namespace {

// Keeps glibc from handing each iteration's freed measures back to the system, so that the next
// one times the reader and not the page faults.
const bool heapKept = [] {
    mallopt(M_TRIM_THRESHOLD, 1 << 30);
    mallopt(M_MMAP_THRESHOLD, 1 << 30);
    return true;
}();

constexpr int measureCount = 1000;
constexpr int rowsPerMeasure = 16;
constexpr int tempoChanges = 24;

// A double chart of a thousand 16-row measures with taps, holds, rolls and mines, and a tempo
// change every 40 measures or so: far longer than any song the game ships.
std::string makeSm() {
    std::ostringstream out;
    out << "#TITLE:Bench;\n#ARTIST:nobody;\n#MUSIC:bench.ogg;\n#OFFSET:-0.05;\n#BPMS:";
    for (int i = 0; i < tempoChanges; ++i) {
        out << (i ? "\n," : "") << i * 160 << "=" << 120 + 7 * i;
    }
    out << ";\n#STOPS:;\n\n//---------------dance-double - ----------------\n#NOTES:\n"
           "     dance-double:\n     :\n     Challenge:\n     12:\n     0,0,0,0,0:\n";
    const char marks[] = {'1', '0', '2', '0', 'M', '0', '4', '0'};
    for (int m = 0; m < measureCount; ++m) {
        for (int r = 0; r < rowsPerMeasure; ++r) {
            std::string row(8, '0');
            for (int c = 0; c < 8; ++c) {
                const int pick = (m * 7 + r * 3 + c * 5) % 8;
                // A hold or roll opened on one row is closed four rows later.
                row[size_t(c)] =
                    r % 8 >= 4 && (marks[size_t(pick)] == '2' || marks[size_t(pick)] == '4')
                        ? '3'
                        : marks[size_t(pick)];
            }
            out << row << "\n";
        }
        out << (m + 1 < measureCount ? ",\n" : ";\n");
    }
    return out.str();
}

const std::string& smText() {
    static const std::string text = makeSm();
    return text;
}

const std::filesystem::path& smFile() {
    static const std::filesystem::path path = [] {
        auto p = std::filesystem::temp_directory_path() / "zestrel-bench-chart.sm";
        std::ofstream(p, std::ios::binary) << smText();
        return p;
    }();
    return path;
}

void quiet() {
    engine::setLogSink([](engine::LogLevel, std::string_view) {});
}

// Reading alone: the header, the tempo segments and every measure.
void BM_SmRead(benchmark::State& state) {
    quiet();
    for (auto _ : state) {
        smTools::SMFile file(engine::str::split(smText(), "\n"));
        benchmark::DoNotOptimize(file.measures.data());
    }
    state.SetBytesProcessed(int64_t(state.iterations()) * int64_t(smText().size()));
}
BENCHMARK(BM_SmRead)->Unit(benchmark::kMillisecond);

// What the freeplay list does per song: read the file from disk, convert it and write
// converted.json beside it.
void BM_SmLoadAndConvert(benchmark::State& state) {
    quiet();
    const std::string out = (smFile().parent_path() / "zestrel-bench-converted.json").string();
    size_t chartBytes = 0;
    for (auto _ : state) {
        auto file = smTools::SMFile::loadFile(smFile().string());
        const std::string chart = file->convertToZestrel(out);
        chartBytes = chart.size();
        benchmark::DoNotOptimize(chart.data());
    }
    state.SetBytesProcessed(int64_t(state.iterations()) * int64_t(smText().size()));
    state.counters["chartKB"] = double(chartBytes) / 1024;
}
BENCHMARK(BM_SmLoadAndConvert)->Unit(benchmark::kMillisecond);

// One measure of many rows (hostile or careless files do this) under a tempo list of the given
// length: reading, converting and loading it must stay linear in the rows.
std::string makeOneMeasureSm(int rows, int tempoChanges) {
    std::string text = "#TITLE:Long;\n#MUSIC:long.ogg;\n#OFFSET:0;\n#BPMS:0=120";
    for (int i = 1; i < tempoChanges; ++i) {
        // A measure is four beats however many rows it has.
        text += "," + std::to_string(4.0 * i / tempoChanges) + "=" + std::to_string(120 + i % 60);
    }
    text += ";\n#STOPS:;\n\n//---------------dance-single - ----------------\n#NOTES:\n"
            "     dance-single:\n     :\n     Challenge:\n     12:\n     0,0,0,0,0:\n";
    text.reserve(text.size() + size_t(rows) * 5 + 2);
    for (int r = 0; r < rows; ++r) {
        text += r % 4 == 0 ? "1000\n" : "0000\n";
    }
    text += ";\n";
    return text;
}

void BM_SmOneLongMeasure(benchmark::State& state) {
    quiet();
    const std::string text = makeOneMeasureSm(int(state.range(0)), int(state.range(1)));
    for (auto _ : state) {
        smTools::SMFile file(engine::str::split(text, "\n"));
        auto chart = Song::loadFromJsonRAW(file.chartText());
        benchmark::DoNotOptimize(chart.get());
    }
    state.SetItemsProcessed(state.iterations() * state.range(0));
    state.counters["rows_per_s"] =
        benchmark::Counter(double(state.range(0)), benchmark::Counter::kIsIterationInvariantRate);
}
BENCHMARK(BM_SmOneLongMeasure)
    ->ArgNames({"rows", "tempos"})
    ->Args({10000, 1})
    ->Args({1000000, 1})
    ->Args({200000, 20000})
    ->Unit(benchmark::kMillisecond);

} // namespace
