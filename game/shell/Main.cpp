#include "game/shell/Main.hpp"

#include "engine/app/app.hpp"
#include "engine/app/event.hpp"
#include "engine/save/save.hpp"
#include "engine/util/error.hpp"
#include "game/menus/Caching.hpp"
#include "game/menus/TitleState.hpp"
#include "game/modcharts/ModchartState.hpp"
#include "game/services/DiscordClient.hpp"

#include <cmath>

bool Main::watermarks = true;
std::shared_ptr<WebmHandler> Main::webmHandler;

namespace {

engine::App& currentApp() {
    engine::App* app = engine::App::current();
    if (!app) {
        throw engine::Error("the main sprite needs a running application");
    }
    return *app;
}

// Values set without a flush of their own (trophies, counters) must reach the file before
// presence goes; a flush with nothing new writes nothing.
void onExit(int /*code*/) {
    // The script host refers to the session's objects, which the application takes down next.
    ModchartState::closeCurrent();
    if (engine::G::save().isBound()) {
        engine::G::save().flush();
    }
    DiscordClient::shutdown();
}

} // namespace

// A sprite being built is on no stage yet, so the set-up waits until it is added to one.
Main::Main() : initialState([] { return std::make_shared<TitleState>(); }) {
    addedToStage_ =
        addEventListener(engine::Event::ADDED_TO_STAGE, [this](engine::Event&) { init(); });
}

void Main::main() {
    currentApp().root().addChild(std::make_shared<Main>());
}

std::shared_ptr<Main> Main::current() {
    return currentApp().root().childAt<Main>(0);
}

void Main::init() {
    if (hasEventListener(engine::Event::ADDED_TO_STAGE)) {
        removeEventListener(engine::Event::ADDED_TO_STAGE, addedToStage_);
    }
    setupGame();
}

Main::Fit Main::fitToStage(int32_t stageWidth, int32_t stageHeight, int32_t gameWidth,
                           int32_t gameHeight, double zoom) {
    if (zoom != -1) {
        return {zoom, gameWidth, gameHeight};
    }
    double ratioX = double(stageWidth) / gameWidth;
    double ratioY = double(stageHeight) / gameHeight;
    double fitted = ratioX < ratioY ? ratioX : ratioY;
    return {fitted, int32_t(std::ceil(stageWidth / fitted)),
            int32_t(std::ceil(stageHeight / fitted))};
}

void Main::setupGame() {
    const engine::Stage& stage = stageForCap();
    Fit fit = fitToStage(stage.stageWidth(), stage.stageHeight(), gameWidth, gameHeight, zoom);
    zoom = fit.zoom;
    gameWidth = fit.width;
    gameHeight = fit.height;

    initialState = [] { return std::make_shared<Caching>(); };

    // The first state is created, and its create run, inside addChild.
    game = std::make_shared<engine::Game>(gameWidth, gameHeight, initialState, zoom, framerate,
                                          framerate, skipSplash, startFullscreen);
    addChild(game);

    DiscordClient::initialize();
    currentApp().onExit().add(onExit);

    fpsCounter = std::make_shared<engine::FpsCounter>(10, 3, 0xFFFFFF);
    addChild(fpsCounter);
    toggleFPS(engine::G::save().data().get("fps").toBool());
}

engine::Stage& Main::stageForCap() const {
    if (engine::Stage* own = stage()) {
        return *own;
    }
    return currentApp().stage();
}

void Main::setFPSCap(double cap) {
    stageForCap().setFrameRate(cap);
}

double Main::getFPSCap() const {
    return stageForCap().frameRate();
}

// The counter exists once setupGame has run; before that these do nothing.
double Main::getFPS() const {
    return fpsCounter ? fpsCounter->currentFPS() : 0;
}

void Main::toggleFPS(bool fpsEnabled) {
    if (fpsCounter) {
        fpsCounter->visible = fpsEnabled;
    }
}

void Main::changeFPSColor(engine::Color color) {
    if (fpsCounter) {
        fpsCounter->setTextColor(color);
    }
}
