// Feeds arbitrary text to the StepMania reader and its conversion. Any text is read without
// fault; the chart it gives is JSON the chart loader either loads or refuses with ChartError, and
// a file the reader accepts always gives a chart that loads and converts.

#include "engine/app/message_box.hpp"
#include "engine/util/json.hpp"
#include "engine/util/log.hpp"
#include "engine/util/str.hpp"
#include "game/overlays/stepmania/SMFile.hpp"
#include "game/shell/ChartError.hpp"
#include "game/shell/Song.hpp"
#include "game/shell/SongData.hpp"

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string_view>

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    engine::setLogSink([](engine::LogLevel, std::string_view) {});
    engine::setMessageBoxHook(
        [](engine::MessageBoxKind, const std::string&, const std::string&) {});
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    smTools::SMFile file(engine::str::split(text, "\n"));
    const std::string chart = file.chartText();
    try {
        engine::json::parse(chart);
    } catch (const engine::json::ParseError&) {
        std::abort();
    }
    std::shared_ptr<SongData> song;
    try {
        song = Song::loadFromJsonRAW(chart);
    } catch (const ChartError&) {
        if (file.isValid) {
            std::abort();
        }
        return 0;
    }
    Song::conversionChecks(*song);
    if (file.isValid && song->notes.size() != file.measures.size()) {
        std::abort();
    }
    return 0;
}
