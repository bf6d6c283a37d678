// The options menu rebuilds its bottom line and flushes the save data on every frame it
// updates; most frames change nothing, some change one setting.
#include "engine/assets/assets.hpp"
#include "engine/save/save.hpp"
#include "engine/scene/game.hpp"
#include "game/options/OptionsMenu.hpp"
#include "game/shell/PlayerSettings.hpp"
#include "game/shell/TobrenEngineData.hpp"

#include <benchmark/benchmark.h>

#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>

namespace {

// The pack, player one and a save slot with the start-up defaults in a temp folder.
bool prepare() {
    static const bool ready = [] {
        engine::Assets::setBaseDirectory(ZESTREL_ROOT_DIR);
        for (const char* name : {"songs", "shared", "sm", "default"}) {
            engine::Assets::registerLibrary(name, std::string(ZESTREL_ROOT_DIR "/manifest/") +
                                                      name + ".json");
            if (!engine::Assets::loadLibraryNow(name)) {
                return false;
            }
        }
        std::string folder =
            (std::filesystem::temp_directory_path() / "zestrel-bench-XXXXXX").string();
        if (!::mkdtemp(folder.data())) {
            return false;
        }
        engine::G::save().setBaseFolder(folder);
        if (!engine::G::save().bind("options")) {
            return false;
        }
        PlayerSettings::init();
        TobrenEngineData::initSave();
        return true;
    }();
    return ready;
}

std::shared_ptr<engine::Game> menuGame() {
    auto game = std::make_shared<engine::Game>(
        1280, 720, [] { return std::make_shared<OptionsMenu>(); }, 1, 60, 60);
    game->start();
    // Past the opening slide of the bottom line.
    for (int i = 0; i < 130; ++i) {
        game->step(1.0 / 60);
    }
    return game;
}

void BM_OptionsMenuIdleFrame(benchmark::State& state) {
    if (!prepare()) {
        state.SkipWithError("no content pack or save folder");
        return;
    }
    auto game = menuGame();
    for (auto _ : state) {
        game->advance(1.0 / 60);
    }
}
BENCHMARK(BM_OptionsMenuIdleFrame)->Unit(benchmark::kMicrosecond);

// A setting changed in every frame, as with SHIFT held on a value entry: the file is written
// each time.
void BM_OptionsMenuFrameWithChange(benchmark::State& state) {
    if (!prepare()) {
        state.SkipWithError("no content pack or save folder");
        return;
    }
    auto game = menuGame();
    double offset = 0;
    for (auto _ : state) {
        offset += 0.1;
        engine::G::save().data().set("offset", offset);
        game->advance(1.0 / 60);
    }
}
BENCHMARK(BM_OptionsMenuFrameWithChange)->Unit(benchmark::kMicrosecond);

} // namespace
