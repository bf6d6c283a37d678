// 30 emitters of 500 live particles each: one frame of particle updates and draw lists, through
// the recording renderer (counting draw calls, recording nothing).
#include "engine/fx/emitter.hpp"
#include "engine/gfx/null_renderer.hpp"
#include "engine/scene/g.hpp"
#include "engine/scene/game.hpp"

#include <benchmark/benchmark.h>

#include <memory>

namespace {

constexpr int kEmitters = 30;
constexpr int kParticles = 500;

// Every particle alive for the whole run, with every lerped range active.
std::shared_ptr<engine::State> fireworks() {
    auto state = std::make_shared<engine::State>();
    auto graphic = engine::G::bitmap().solid(6, 6, 0xFFFFFFFF, true);
    for (int i = 0; i < kEmitters; ++i) {
        auto e = std::make_shared<engine::Emitter>(40 + i * 40, 360);
        e->loadParticles(graphic, kParticles);
        e->lifespan.set(1e9);
        e->speed.set(20, 25, 5, 10);
        e->angularVelocity.set(-20, 20);
        e->alpha.set(1, 1, 0, 0.5);
        e->scale.set(2, 2, 2, 2, 1.5, 1.5, 2, 2);
        e->color.set(0xFFFF0000, 0xFFFF0000, 0xFF00FF00, 0xFF0000FF);
        e->drag.set(-35, 35, 40, -40, -45, 45, 45, -45);
        e->start(true);
        state->add(e);
    }
    return state;
}

void BM_EmittersFrame(benchmark::State& st) {
    engine::Game game(1280, 720, fireworks, 1, 120, 120);
    game.start();
    game.nullRenderer()->setRecording(false);
    game.step(1.0 / 120); // launches everything
    for (auto _ : st) {
        game.step(1.0 / 120);
    }
    st.counters["draw_calls"] = game.nullRenderer()->drawCalls();
    st.counters["particles"] = double(kEmitters * kParticles);
    st.counters["ns_per_particle"] = benchmark::Counter(
        double(kEmitters * kParticles),
        benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
}
BENCHMARK(BM_EmittersFrame)->Unit(benchmark::kMicrosecond);

// The update half only: particle motion and lerps, no draw lists.
void BM_EmittersUpdateOnly(benchmark::State& st) {
    engine::Game game(1280, 720, fireworks, 1, 120, 120);
    game.start();
    game.step(1.0 / 120);
    auto state = game.state();
    for (auto _ : st) {
        state->update(1.0 / 120);
    }
    st.counters["ns_per_particle"] = benchmark::Counter(
        double(kEmitters * kParticles),
        benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
}
BENCHMARK(BM_EmittersUpdateOnly)->Unit(benchmark::kMicrosecond);

} // namespace
