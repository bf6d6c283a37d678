#pragma once

// A modchart host on its own, without a session: the working directory is a scratch folder
// holding "assets/data/<key>/", where the tests write scripts, and alerts are recorded.
#include "engine/app/message_box.hpp"
#include "engine/save/save.hpp"
#include "engine/util/value.hpp"
#include "game/gameplay/PlayState.hpp"
#include "game/modcharts/ModchartState.hpp"
#include "game/shell/Conductor.hpp"
#include "game/shell/SongData.hpp"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <unistd.h>
#include <vector>

namespace modchart_test {

namespace fs = std::filesystem;

struct Alert {
    std::string title;
    std::string text;
};

// Runs a snippet of Lua in the script and keeps its error text in "lastError" ("" when none).
inline const char* runner = R"(
function run(code)
    local chunk, problem = loadstring(code)
    if not chunk then lastError = problem return end
    local ok, err = pcall(chunk)
    lastError = ok and "" or tostring(err)
end
)";

class HostTest : public ::testing::Test {
protected:
    void SetUp() override {
        previousDir_ = fs::current_path();
        // The system temp folder is shared with other runs of these tests: the process id
        // keeps this one's folder apart.
        scratch_ = fs::temp_directory_path() /
                   ("zestrel-modchart-" + std::to_string(::getpid()) + "-" +
                    std::string(::testing::UnitTest::GetInstance()->current_test_info()->name()));
        fs::remove_all(scratch_);
        fs::create_directories(scratch_ / "assets/data/lua-test");
        fs::current_path(scratch_);
        PlayState::SONG = std::make_shared<SongData>();
        PlayState::SONG->song = "Lua Test";
        PlayState::SONG->speed = 2.2;
        PlayState::storyDifficulty = 2;
        PlayState::isSM = false;
        PlayState::pathToSm.reset();
        Conductor::bpm = 100;
        Conductor::stepCrochet = 150;
        Conductor::safeZoneOffset = 166;
        engine::G::save().data() = engine::Value::map();
        engine::setMessageBoxHook(
            [this](engine::MessageBoxKind, const std::string& caption, const std::string& text) {
                alerts.push_back({caption, text});
            });
    }

    void TearDown() override {
        host.reset();
        PlayState::luaModchart.reset();
        PlayState::SONG.reset();
        PlayState::storyDifficulty = 1;
        engine::setMessageBoxHook(nullptr);
        fs::current_path(previousDir_);
        std::error_code ignored;
        fs::remove_all(scratch_, ignored);
    }

    fs::path songFolder(const std::string& key = "lua-test") const {
        return scratch_ / "assets/data" / key;
    }

    void writeFile(const fs::path& path, const std::string& text) {
        fs::create_directories(path.parent_path());
        std::ofstream(path, std::ios::binary) << text;
    }

    // The song's script, then a host for it.
    std::shared_ptr<ModchartState>& load(const std::string& source) {
        writeFile(songFolder() / "modchart.lua", source);
        host = ModchartState::createModchartState();
        return host;
    }

    // Runs Lua in a host loaded with the runner; the error text, "" when there was none.
    std::string run(const std::string& code) {
        if (!host) {
            load(runner);
        }
        host->executeState("run", {engine::Value(code)});
        return host->getVar("lastError", "").toString();
    }

    engine::Value global(const std::string& name) { return host->getVar(name, ""); }

    std::shared_ptr<ModchartState> host;
    std::vector<Alert> alerts;
    fs::path scratch_;

private:
    fs::path previousDir_;
};

} // namespace modchart_test
