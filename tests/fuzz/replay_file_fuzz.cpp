// Feeds arbitrary bytes to the replay reader and to what the replay list, the results screen and
// a playback read from a record: its rows and details, the key presses, the safe frames, and the
// record as the replay file writes it again.

#include "engine/app/message_box.hpp"
#include "engine/util/json.hpp"
#include "engine/util/log.hpp"
#include "game/overlays/Analysis.hpp"
#include "game/overlays/LoadReplayState.hpp"
#include "game/overlays/Replay.hpp"
#include "game/overlays/ReplayData.hpp"

#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <string_view>
#include <unistd.h>
#include <vector>

namespace {

const std::string fileName = "replay-fuzz-time1000.tobrenReplay";

} // namespace

// The replays folder is below the working directory, so the target moves into a folder of its
// own; the corpus folders, dictionary and artifact prefix it was given become absolute first.
static void makePathArgumentsAbsolute(int* argc, char*** argv) {
    static std::vector<std::string> kept;
    kept.reserve(size_t(*argc));
    const std::string here = std::filesystem::current_path().string() + "/";
    for (int i = 1; i < *argc; ++i) {
        std::string argument = (*argv)[i];
        for (const char* option : {"-artifact_prefix=", "-dict=", "-exact_artifact_path="}) {
            const std::string_view name(option);
            if (argument.starts_with(name) && argument.size() > name.size() &&
                argument[name.size()] != '/') {
                argument.insert(name.size(), here);
            }
        }
        if (!argument.starts_with("-") && !argument.starts_with("/")) {
            argument.insert(0, here);
        }
        kept.push_back(std::move(argument));
        (*argv)[i] = kept.back().data();
    }
}

extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv) {
    engine::setLogSink([](engine::LogLevel, std::string_view) {});
    engine::setMessageBoxHook(
        [](engine::MessageBoxKind, const std::string&, const std::string&) {});
    makePathArgumentsAbsolute(argc, argv);
    const auto folder = std::filesystem::temp_directory_path() /
                        ("zestrel-replay-fuzz-" + std::to_string(::getpid()));
    std::filesystem::create_directories(folder / "assets" / "replays");
    std::filesystem::current_path(folder);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    {
        std::ofstream out(Replay::folder() + fileName, std::ios::binary | std::ios::trunc);
        out.write(reinterpret_cast<const char*>(data), std::streamsize(size));
    }
    std::shared_ptr<Replay> replay = Replay::LoadReplay(fileName);
    if (!replay || !replay->replay.fields.isMap()) {
        std::abort();
    }
    const ReplayData& record = replay->replay;

    LoadReplayState::rowText(fileName, record.get("songDiff").toInt());
    LoadReplayState::detailsText(*replay);
    LoadReplayState::chartKey(record.get("songName").toString());
    LoadReplayState::secondsInName(fileName);

    const int32_t sf = record.sf();
    const double window = -double(ReplayData::safeZoneMs(sf));
    if (std::isnan(window)) {
        std::abort();
    }
    const Analysis analysis = record.analysis();
    for (const Ana& press : analysis.anaArray) {
        press.toValue();
    }
    const engine::Value& notes = record.get("songNotes");
    const engine::Value& judgements = record.get("songJudgements");
    for (size_t i = 0; i < notes.size(); ++i) {
        const engine::Value& entry = notes[i];
        for (size_t k = 0; k < entry.size() && k < 4; ++k) {
            entry[k].toFloat();
        }
        judgements[i].toString();
    }

    // What the replay file writes reads back, and once read it is written the same again.
    ReplayData copy;
    copy.fields = engine::json::parse(Replay::toJson(record));
    if (engine::json::parse(Replay::toJson(copy)) != copy.fields) {
        std::abort();
    }
    return 0;
}
