/*
 * Backs the scene-wide accessors with one settings block and an atomic pointer to the running
 * game. Without a game, some accessors fall back to an empty static object or do nothing, while
 * game() throws. Game::start registers the game through setCurrentGame and its destructor clears
 * it. Game::advance reads the cap and the time scale from here and writes back the frame's elapsed
 * seconds.
 */
#include "engine/scene/g.hpp"

#include "engine/app/app.hpp"
#include "engine/scene/game.hpp"
#include "engine/util/error.hpp"
#include "engine/util/log.hpp"

#include <atomic>

namespace engine::G {
namespace {

struct Globals {
    std::atomic<Game*> game{nullptr};
    int width = 1280;
    int height = 720;
    double elapsed = 1.0 / 60.0;
    double timeScale = 1;
    double maxElapsed = 0.1;
    bool autoPause = true;
    bool fixedTimestep = false;
};

// Built on first use, so the accessors already work during static initialisation.
Globals& globals() {
    static Globals g;
    return g;
}

} // namespace

void setCurrentGame(Game* game) {
    auto& g = globals();
    if (game) {
        g.game = game;
        g.width = game->gameWidth();
        g.height = game->gameHeight();
    } else {
        g.game = nullptr;
    }
}

bool hasGame() {
    return globals().game.load() != nullptr;
}

Game& game() {
    Game* g = globals().game.load();
    if (!g) {
        throw Error("no game is running");
    }
    return *g;
}

int width() {
    return globals().width;
}
int height() {
    return globals().height;
}
double elapsed() {
    return globals().elapsed;
}
void setElapsed(double seconds) {
    globals().elapsed = seconds;
}

const std::shared_ptr<State>& state() {
    // The function returns a reference, so the case without a game needs a lasting empty pointer
    // to refer to.
    static const std::shared_ptr<State> none;
    return hasGame() ? game().state() : none;
}

const std::shared_ptr<Camera>& camera() {
    static const std::shared_ptr<Camera> none;
    return hasGame() ? game().cameras().main() : none;
}

void setCamera(std::shared_ptr<Camera> camera) {
    if (hasGame()) {
        game().cameras().setMain(std::move(camera));
    }
}

CameraList& cameras() {
    // Cameras put in this list before a game exists are not carried over; each Game has its own
    // list.
    static CameraList detached;
    return hasGame() ? game().cameras() : detached;
}

GraphicCache& bitmap() {
    static GraphicCache cache;
    return cache;
}

void switchState(std::shared_ptr<State> next) {
    Game* g = globals().game.load();
    if (!g) {
        logWarn("switchState: no game is running");
        return;
    }
    g->requestSwitch(std::move(next));
}

void resetState() {
    if (Game* g = globals().game.load()) {
        g->requestReset();
    }
}

double timeScale() {
    return globals().timeScale;
}
void setTimeScale(double scale) {
    globals().timeScale = scale;
}
double maxElapsed() {
    return globals().maxElapsed;
}
void setMaxElapsed(double seconds) {
    globals().maxElapsed = seconds;
}
bool autoPause() {
    return globals().autoPause;
}
void setAutoPause(bool on) {
    globals().autoPause = on;
}
bool fixedTimestep() {
    return globals().fixedTimestep;
}
void setFixedTimestep(bool on) {
    globals().fixedTimestep = on;
}

bool fullscreen() {
    App* app = App::current();
    return app && app->hasWindow() && app->stage().fullScreen();
}

void setFullscreen(bool on) {
    App* app = App::current();
    if (!app || !app->hasWindow()) {
        return;
    }
    app->window().setFullscreen(on);
    // fullscreen() asks the stage and not the window, so the flag has to change together with the
    // window's mode.
    app->stage().setFullScreenFlag(on);
}

void addChildBelowMouse(std::shared_ptr<DisplayObject> object, int indexModifier) {
    if (!hasGame()) {
        return;
    }
    Game& g = game();
    // Counts from the end: with 5 children and a modifier of -1 the object goes in at index 4,
    // just under the topmost child.
    g.addChildAt(std::move(object), g.numChildren() + indexModifier);
}

WorldBounds& worldBounds() {
    static WorldBounds bounds;
    return bounds;
}

} // namespace engine::G
