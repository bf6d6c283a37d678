#pragma once

#include "engine/gfx/null_renderer.hpp"
#include "engine/scene/game.hpp"
#include "engine/scene/state.hpp"

#include <functional>
#include <memory>

namespace zestrel::test {

// A Game with the recording renderer, started at once and stepped by the test. Resets the scene's
// globals so tests do not leak settings into each other.
class HeadlessGame {
public:
    explicit HeadlessGame(std::function<std::shared_ptr<engine::State>()> firstState,
                          int width = 1280, int height = 720, double zoom = 1);
    template <typename S>
    static std::unique_ptr<HeadlessGame> with(int width = 1280, int height = 720) {
        return std::make_unique<HeadlessGame>([] { return std::make_shared<S>(); }, width, height);
    }
    ~HeadlessGame();

    // One frame of `elapsed` seconds: update, draw lists and the recorded render.
    void step(double elapsed = 1.0 / 60.0);
    void steps(int count, double elapsed = 1.0 / 60.0);

    engine::Game& game() { return *game_; }
    engine::NullRenderer& renderer() { return *game_->nullRenderer(); }
    const std::vector<engine::DrawRecord>& draws() { return renderer().draws(); }
    // Draws of the main camera only (no composites).
    std::vector<engine::DrawRecord> cameraDraws();
    template <typename S> std::shared_ptr<S> state() {
        return std::dynamic_pointer_cast<S>(game_->state());
    }

private:
    std::shared_ptr<engine::Game> game_;
};

} // namespace zestrel::test
