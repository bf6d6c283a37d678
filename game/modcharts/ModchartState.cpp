#include "game/modcharts/ModchartState.hpp"

#include "engine/assets/asset_type.hpp"
#include "engine/util/log.hpp"
#include "game/gameplay/PlayState.hpp"
#include "game/shell/Paths.hpp"

#include <filesystem>
#include <system_error>

lua_State* ModchartState::lua = nullptr;

namespace {

bool plainFolderName(const std::string& key) {
    return !key.empty() && key != "." && key != ".." &&
           key.find_first_of("/\\:") == std::string::npos && key.find('\0') == std::string::npos;
}

} // namespace

bool ModchartState::scriptExists(const std::string& songKey) {
    if (PlayState::isSM && PlayState::pathToSm) {
        std::error_code error;
        return std::filesystem::is_regular_file(*PlayState::pathToSm + "/modchart.lua", error);
    }
    if (!plainFolderName(songKey)) {
        return false;
    }
    return Paths::exists(
        Paths::getPath("data/" + songKey + "/modchart.lua", engine::AssetType::Text));
}

std::shared_ptr<ModchartState> ModchartState::createModchartState(bool isStoryMode) {
    auto host = std::make_shared<ModchartState>();
    host->isStoryMode = isStoryMode;
    engine::warnOnce(
        "modchart-not-run",
        "this song has a modchart; scripts are not run yet, the song plays without it");
    return host;
}

engine::Value ModchartState::executeState(const std::string& name, std::vector<engine::Value>) {
    if (!closed) {
        calls.push_back(name);
    }
    return engine::Value();
}

void ModchartState::setVar(const std::string& name, engine::Value value) {
    globals_[name] = std::move(value);
}

engine::Value ModchartState::getVar(const std::string& name, const std::string& kind) const {
    const auto found = globals_.find(name);
    if (found == globals_.end() || found->second.isNull()) {
        return engine::Value();
    }
    if (kind == "bool") {
        return engine::Value(found->second.toBool());
    }
    if (kind == "float") {
        return engine::Value(found->second.toFloat());
    }
    return found->second;
}

void ModchartState::die() {
    closed = true;
    globals_.clear();
    lua = nullptr;
}
