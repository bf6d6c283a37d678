// Feeds arbitrary text to the chart loader and everything a loaded chart goes through before play.
// A chart is either refused with ChartError or loads, converts and maps without fault; what the
// writer makes of it must load again.

#include "engine/util/json.hpp"
#include "engine/util/log.hpp"
#include "game/shell/ChartJson.hpp"
#include "game/shell/Conductor.hpp"
#include "game/shell/Song.hpp"
#include "game/shell/TimingStruct.hpp"

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string_view>

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    engine::setLogSink([](engine::LogLevel, std::string_view) {});
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    std::shared_ptr<SongData> song;
    try {
        song = Song::loadFromJsonRAW(text);
    } catch (const ChartError&) {
        return 0;
    }

    Song::conversionChecks(*song);
    Conductor::mapBPMChanges(*song);
    Conductor::changeBPM(song->bpm);
    for (const SectionData& section : song->notes) {
        for (const NoteEntry& note : section.sectionNotes) {
            TimingStruct::getTimeFromBeat(TimingStruct::getBeatFromTime(note.strumTime));
        }
    }

    const std::string written = engine::json::stringify(ChartJson::writeChartFile({*song}));
    auto again = Song::loadFromJsonRAW(written);
    Song::conversionChecks(*again);
    if (again->notes.size() != song->notes.size()) {
        std::abort();
    }
    return 0;
}
