// Runs arbitrary text as a song's modchart on the host, with short budgets: loading it, its
// "start", some frames of callbacks and the host's reads and writes of globals. Whatever the
// script does, each call comes back; afterwards the state is closed and the host holds nothing.

#include "engine/app/message_box.hpp"
#include "engine/util/log.hpp"
#include "engine/util/value.hpp"
#include "game/modcharts/LuaCamera.hpp"
#include "game/modcharts/LuaCharacter.hpp"
#include "game/modcharts/LuaClass.hpp"
#include "game/modcharts/LuaSprite.hpp"
#include "game/modcharts/ModchartState.hpp"

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    engine::setLogSink([](engine::LogLevel, std::string_view) {});
    engine::setMessageBoxHook(
        [](engine::MessageBoxKind, const std::string&, const std::string&) {});
    ModchartState::limits.loadSeconds = 0.05;
    ModchartState::limits.callSeconds = 0.01;
    ModchartState::limits.gameSeconds = 0.05;
    ModchartState::limits.heapBytes = size_t(32) << 20;
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string source(reinterpret_cast<const char*>(data), size);
    auto host = ModchartState::fromSource(source);
    if (host->running()) {
        host->executeState("start", {engine::Value("fuzz")});
    }
    for (int frame = 0; frame < 4 && host->running(); ++frame) {
        host->setVar("songPos", engine::Value(frame * 16.0));
        host->setVar("curStep", engine::Value(frame));
        host->executeState("update", {engine::Value(0.016)});
        host->executeState("stepHit", {engine::Value(frame)});
        host->executeState("beatHit", {engine::Value(frame / 4)});
        host->executeState("keyPressed", {engine::Value("left")});
        ModchartState::isTrue(host->getVar("downscroll", "bool"));
        host->getVar("cameraAngle", "float");
        host->getVar("followXOffset", "float");
    }
    host->die();
    if (ModchartState::lua || !LuaStorage::objectProperties.empty() ||
        !LuaStorage::ListOfCameras.empty() || !LuaCharacter::ListOfCharacters.empty() ||
        !LuaSprite::ListOfSprites.empty() || !ModchartState::luaSprites.empty() ||
        !host->luaWiggles.empty()) {
        std::abort();
    }
    return 0;
}
