/*
 * Drives a game the way a display object on a stage is driven: frames reach it through the stage's
 * event and not by direct calls. Waiting is built on whole frames, so the pace and the timeouts
 * follow real time, and a test using them takes that long to run.
 */
#include "tests/support/staged_game.hpp"

#include "engine/app/app.hpp"
#include "engine/app/event.hpp"
#include "engine/input/input.hpp"
#include "engine/scene/g.hpp"

#include <chrono>
#include <thread>

namespace zestrel::test {

StagedGame::StagedGame(std::function<std::shared_ptr<engine::State>()> firstState, int stageWidth,
                       int stageHeight, int gameWidth, int gameHeight) {
    engine::G::setTimeScale(1);
    engine::G::setMaxElapsed(0.1);
    engine::G::setAutoPause(false);
    stage_ = std::make_shared<engine::Stage>(stageWidth, stageHeight);
    game_ = std::make_shared<engine::Game>(gameWidth, gameHeight, std::move(firstState), 1, 60, 60);
    // Asked for before the game joins the stage, because joining starts it.
    game_->renderer();
    // Being added to the stage starts the game.
    stage_->addChild(game_);
}

StagedGame::~StagedGame() {
    // Taken off the stage while both still exist, then released ahead of it.
    stage_->removeChild(game_);
    game_.reset();
    stage_.reset();
}

void StagedGame::frame(double sleepSeconds) {
    engine::App::mainThreadQueue().drain();
    // Injected input goes in at the start of the frame, as the loop takes it.
    engine::Input::feedInjected();
    engine::Event enterFrame(engine::Event::ENTER_FRAME);
    stage_->dispatchEvent(enterFrame);
    renderer_->beginFrame(stage_->stageWidth(), stage_->stageHeight());
    renderer_->clear(engine::Color::BLACK);
    stage_->render(*renderer_, engine::Matrix{}, 1.0);
    renderer_->endFrame();
    if (sleepSeconds > 0) {
        std::this_thread::sleep_for(std::chrono::duration<double>(sleepSeconds));
    }
}

bool StagedGame::runUntil(const std::function<bool()>& done, double timeoutSeconds) {
    const auto deadline = std::chrono::steady_clock::now() +
                          std::chrono::duration_cast<std::chrono::steady_clock::duration>(
                              std::chrono::duration<double>(timeoutSeconds));
    // The condition is tested before the deadline, so one that already holds returns true without
    // a frame, even with a timeout of 0. A frame under way is not cut short, so the wait can
    // overrun by one.
    while (!done()) {
        if (std::chrono::steady_clock::now() > deadline) {
            return false;
        }
        frame();
    }
    return true;
}

void StagedGame::runFor(double seconds) {
    // A condition that never holds makes the timeout the running time.
    runUntil([] { return false; }, seconds);
}

} // namespace zestrel::test
