// 10,000 sprites of one texture through the quad batcher: draw calls and CPU time per sprite.
#include "engine/gfx/bitmap_data.hpp"
#include "engine/gfx/gl_renderer.hpp"
#include "engine/gfx/null_renderer.hpp"
#include "engine/gfx/quad_batcher.hpp"
#include "engine/scene/g.hpp"
#include "engine/scene/game.hpp"
#include "engine/scene/sprite.hpp"

#include <SDL.h>
#include <benchmark/benchmark.h>

#include <memory>

namespace {

// The per-sprite figures divide by this count, so every benchmark that calls report() must draw
// exactly this many.
constexpr int kSprites = 10000;

// A state full of small sprites sharing one graphic, spread over the screen.
std::shared_ptr<engine::State> crowd() {
    auto state = std::make_shared<engine::State>();
    auto graphic = engine::G::bitmap().solid(16, 16, 0xFFFF8000, true);
    for (int i = 0; i < kSprites; ++i) {
        // The moduli are the screen size less the 16-pixel sprite, keeping unrotated sprites fully
        // on screen: i = 100 gives x = 3700 % 1264 = 1172 and y = 5300 % 704 = 372.
        auto s = std::make_shared<engine::Sprite>((i * 37) % 1264, (i * 53) % 704, graphic);
        s->angle = i % 360;
        // Even sprites get alpha 0.5 and odd ones 1, so neighbours differ in alpha while sharing a
        // texture.
        s->setAlpha(0.5 + (i % 2) * 0.5);
        state->add(s);
    }
    return state;
}

// Draw calls of the last frame and CPU time per sprite.
void report(benchmark::State& st, double drawCalls) {
    st.counters["draw_calls"] = drawCalls;
    // The rate is sprites per second and kInvert turns it into seconds per sprite: 2 ms an
    // iteration gives 2e-7, which the console shows as 200n.
    st.counters["ns_per_sprite"] =
        benchmark::Counter(double(kSprites), benchmark::Counter::kIsIterationInvariantRate |
                                                 benchmark::Counter::kInvert);
    st.SetItemsProcessed(st.iterations() * kSprites);
}

void BM_QuadBatcherOnly(benchmark::State& st) {
    engine::BitmapData texture(16, 16, true, 0xFFFFFFFF);
    engine::QuadBatcher batcher;
    engine::Quad q;
    // The quad keeps a pointer, so the texture has to outlive the loop.
    q.texture = &texture.texture();
    q.source = {0, 0, 16, 16};
    size_t batches = 0;
    for (auto _ : st) {
        // Without clearing, quads would pile up from one iteration to the next.
        batcher.clear();
        for (int i = 0; i < kSprites; ++i) {
            q.matrix.tx = i % 1280;
            q.matrix.ty = i % 720;
            batcher.add(q, 16, 16);
        }
        batches = batcher.batches().size();
        benchmark::DoNotOptimize(batcher.vertices().data());
    }
    // No renderer runs here, so the batch count of the last iteration is reported as the draw
    // calls.
    report(st, double(batches));
}
BENCHMARK(BM_QuadBatcherOnly)->Unit(benchmark::kMicrosecond);

// Whole frames (update, draw lists, render) through the recording renderer, counting calls.
void BM_SceneFrameNullRenderer(benchmark::State& st) {
    engine::Game game(1280, 720, crowd, 1, 60, 60);
    game.start();
    // Storing calls would add its own cost to each frame; the draw call count read below does not
    // depend on it.
    game.nullRenderer()->setRecording(false);
    for (auto _ : st) {
        game.step(1.0 / 60);
    }
    report(st, double(game.nullRenderer()->drawCalls()));
}
BENCHMARK(BM_SceneFrameNullRenderer)->Unit(benchmark::kMicrosecond);

// The same frames on the real GL renderer (SDL's offscreen driver, llvmpipe here).
void BM_SceneFrameGL(benchmark::State& st) {
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
        st.SkipWithError("no SDL video");
        return;
    }
    // SDL reads these attributes when the window and context are created, so they must be set
    // first.
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_CORE);
    SDL_Window* window =
        SDL_CreateWindow("bench", 0, 0, 1280, 720, SDL_WINDOW_OPENGL | SDL_WINDOW_HIDDEN);
    SDL_GLContext context = window ? SDL_GL_CreateContext(window) : nullptr;
    // A failed window also leaves the context null, so one check covers both cases.
    if (!context) {
        st.SkipWithError("no GL 3.3 core context");
        if (window) {
            SDL_DestroyWindow(window);
        }
        return;
    }
    {
        // The inner scope destroys the game first, then the renderer it points to, both while the
        // GL context still exists.
        engine::GLRenderer renderer;
        engine::Game game(1280, 720, crowd, 1, 60, 60);
        game.setRenderer(&renderer);
        game.start();
        for (auto _ : st) {
            game.step(1.0 / 60);
        }
        report(st, double(renderer.drawCalls()));
    }
    SDL_GL_DeleteContext(context);
    SDL_DestroyWindow(window);
    SDL_QuitSubSystem(SDL_INIT_VIDEO);
}
BENCHMARK(BM_SceneFrameGL)->Unit(benchmark::kMicrosecond);

} // namespace
