// One frame of a song with a modchart: the session writes the frame's globals, calls "update"
// (a script that moves, turns and fades all eight receptors through their objects) and reads
// the flags back.
#include "game/actors/StaticArrow.hpp"
#include "game/gameplay/PlayState.hpp"
#include "game/modcharts/ModchartState.hpp"

#include <benchmark/benchmark.h>

#include <memory>

namespace {

// The global t survives between calls, so "t or 0" matters on the first call only and later frames
// add elapsed to the running time. Receptors are looked up by global name, receptor_0 to
// receptor_7, and x and y are set from the defaults each time, so offsets don't accumulate.
const char* script = R"(
function update(elapsed)
    t = (t or 0) + elapsed
    for i = 0, 7 do
        local receptor = _G["receptor_" .. i]
        receptor.x = receptor.defaultX + math.sin(t + i) * 32
        receptor.y = receptor.defaultY + math.cos(t * 2 + i) * 16
        receptor.angle = t * 90
        receptor.alpha = 0.5 + 0.5 * math.sin(t)
    end
end
)";

void BM_ModchartFrame(benchmark::State& state) {
    // The group is static, so it is filled here before the host is created and released at the
    // end.
    PlayState::strumLineNotes = std::make_shared<PlayState::ArrowGroup>();
    for (int i = 0; i < 8; ++i) {
        PlayState::strumLineNotes->add(std::make_shared<StaticArrow>(100 + 112 * i, 50));
    }
    const auto host = ModchartState::fromSource(script);
    if (!host->running()) {
        state.SkipWithError("the script did not load");
        return;
    }
    double position = 0;
    for (auto _ : state) {
        // Position is in milliseconds, and a beat lasts 600 of them: after 36 frames position is
        // about 600 and curBeat about 1.
        position += 1000.0 / 60;
        host->setVar("songPos", engine::Value(position));
        host->setVar("hudZoom", engine::Value(1.0));
        host->setVar("curBeat", engine::Value(position / 600));
        host->setVar("cameraZoom", engine::Value(1.0));
        host->executeState("update", {engine::Value(1.0 / 60)});
        for (const char* flag :
             {"downscroll", "showOnlyStrums", "strumLine1Visible", "strumLine2Visible"}) {
            // The results go unused, so DoNotOptimize keeps the reads in the measured frame.
            benchmark::DoNotOptimize(ModchartState::isTrue(host->getVar(flag, "bool")));
        }
        for (const char* angle : {"cameraAngle", "camHudAngle"}) {
            benchmark::DoNotOptimize(host->getVar(angle, "float"));
        }
    }
    // Eight receptors times four properties (x, y, angle, alpha), a fixed figure rather than a
    // measured one.
    state.counters["receptor_writes_per_frame"] = 32;
    host->die();
    PlayState::strumLineNotes.reset();
}
BENCHMARK(BM_ModchartFrame)->Unit(benchmark::kMicrosecond);

} // namespace
