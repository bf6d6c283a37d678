/*
 * Runs a game without a window by pairing it with a recording renderer, and sets the engine's
 * global settings to the same values before the game is built and after it is released.
 */
#include "tests/support/headless_game.hpp"

#include "engine/app/app.hpp"
#include "engine/scene/g.hpp"

namespace zestrel::test {

namespace {
void resetGlobals() {
    engine::G::setTimeScale(1);
    engine::G::setMaxElapsed(0.1);
    engine::G::setAutoPause(false);
    engine::G::bitmap().clear();
    engine::GraphicCache::defaultPersist = false;
}
} // namespace

HeadlessGame::HeadlessGame(std::function<std::shared_ptr<engine::State>()> firstState, int width,
                           int height, double zoom) {
    // Comes first, so that the game is built and started under these settings and not an earlier
    // test's.
    resetGlobals();
    game_ = std::make_shared<engine::Game>(width, height, std::move(firstState), zoom, 60, 60);
    game_->renderer(); // makes the recording renderer
    game_->start();
}

HeadlessGame::~HeadlessGame() {
    // Released before the reset, so that settings changed during its teardown are overwritten too.
    game_.reset();
    resetGlobals();
}

void HeadlessGame::step(double elapsed) {
    // As the application's loop does before the game's frame.
    engine::App::mainThreadQueue().drain();
    game_->step(elapsed);
}

void HeadlessGame::steps(int count, double elapsed) {
    for (int i = 0; i < count; ++i) {
        step(elapsed);
    }
}

std::vector<engine::DrawRecord> HeadlessGame::cameraDraws() {
    return renderer().drawsOn(engine::G::camera().get());
}

} // namespace zestrel::test
