#pragma once

#include "engine/app/stage.hpp"
#include "engine/gfx/null_renderer.hpp"
#include "engine/scene/game.hpp"
#include "engine/scene/state.hpp"

#include <functional>
#include <memory>

namespace zestrel::test {

// A game on a stage of its own, without a window: each frame drains the main-thread queue and
// feeds injected input, then
// dispatches the stage's "enterFrame" (the game's step with the real elapsed time first, then
// every other frame listener) and draws the stage. For display objects that live on the stage
// and pace themselves by the clock, such as videos.
class StagedGame {
public:
    explicit StagedGame(std::function<std::shared_ptr<engine::State>()> firstState,
                        int stageWidth = 1280, int stageHeight = 720, int gameWidth = 1280,
                        int gameHeight = 720);
    ~StagedGame();

    // One frame, then a pause of `sleepSeconds` so that real time passes as in the loop.
    void frame(double sleepSeconds = 1.0 / 60.0);
    // Frames until `done` holds or `timeoutSeconds` of real time have passed; whether it held.
    bool runUntil(const std::function<bool()>& done, double timeoutSeconds);
    void runFor(double seconds);

    engine::Stage& stage() { return *stage_; }
    engine::Game& game() { return *game_; }
    const std::shared_ptr<engine::Game>& gamePtr() const { return game_; }
    // Frames are drawn here; the recording renderer unless replaced.
    void setRenderer(engine::Renderer* renderer) { renderer_ = renderer; }
    engine::NullRenderer& recorded() { return nullRenderer_; }

private:
    std::shared_ptr<engine::Stage> stage_;
    std::shared_ptr<engine::Game> game_;
    engine::NullRenderer nullRenderer_;
    engine::Renderer* renderer_ = &nullRenderer_;
};

} // namespace zestrel::test
