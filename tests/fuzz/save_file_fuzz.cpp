// Feeds arbitrary bytes to the save file reader and to what the game reads back from the save at
// start-up (defaults, key bindings, best scores). A file is either read or moved aside, and the
// record written afterwards reads back as the same record.

#include "engine/app/message_box.hpp"
#include "engine/save/save.hpp"
#include "engine/util/log.hpp"
#include "game/shell/Highscore.hpp"
#include "game/shell/KeyBinds.hpp"
#include "game/shell/TobrenEngineData.hpp"

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <string_view>
#include <unistd.h>

namespace {

std::filesystem::path folder;

} // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    engine::setLogSink([](engine::LogLevel, std::string_view) {});
    engine::setMessageBoxHook(
        [](engine::MessageBoxKind, const std::string&, const std::string&) {});
    folder = std::filesystem::temp_directory_path() /
             ("zestrel-save-fuzz-" + std::to_string(::getpid()));
    std::filesystem::create_directories(folder);
    engine::G::save().setBaseFolder(folder.string());
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    std::error_code ignored;
    for (const auto& entry : std::filesystem::directory_iterator(folder, ignored)) {
        std::filesystem::remove_all(entry.path(), ignored);
    }
    {
        std::ofstream out(folder / "slot.json", std::ios::binary);
        out.write(reinterpret_cast<const char*>(data), std::streamsize(size));
    }
    engine::Save& save = engine::G::save();
    if (!save.bind("slot") || !save.data().isMap()) {
        std::abort();
    }
    Highscore::songScores.clear();
    Highscore::songCombos.clear();
    TobrenEngineData::initSave();
    KeyBinds::keyCheck();
    Highscore::load();
    Highscore::saveScore("fuzz", 1, 1);
    if (!save.flush()) {
        std::abort();
    }

    engine::Save again;
    again.setBaseFolder(folder.string());
    if (!again.bind("slot") || again.serialize() != save.serialize()) {
        std::abort();
    }
    return 0;
}
