/*
 * Runs the game loop and draws its result. On a stage an enter-frame listener measures the time
 * and calls advance; headless runs call step, which advances and then renders. advance carries out
 * a pending state switch first, then sets the elapsed time, runs the service hooks, updates the
 * state and the cameras, and lets the state fill the cameras' draw lists. render turns those lists
 * into images and composites them. Switch requests wait under a mutex until the next advance takes
 * them.
 */
#include "engine/scene/game.hpp"

#include "engine/app/app.hpp"
#include "engine/app/hooks.hpp"
#include "engine/app/stage.hpp"
#include "engine/gfx/null_renderer.hpp"
#include "engine/gfx/renderer.hpp"
#include "engine/scene/g.hpp"
#include "engine/util/error.hpp"
#include "engine/util/log.hpp"

#include <algorithm>
#include <climits>
#include <cmath>
#ifdef __GLIBC__
#include <malloc.h>
#endif

namespace engine {
namespace {

// Gives the pages of freed heap memory back to the system.
void returnFreedHeap() {
#ifdef __GLIBC__
    malloc_trim(0);
#endif
}

} // namespace

Game::Game(int width, int height, StateFactory initialState, double zoom, int updateRate,
           int drawRate, bool, bool startFullscreen)
    : width_(std::max(1, width)), height_(std::max(1, height)),
      initialState_(std::move(initialState)), zoom_(zoom > 0 ? zoom : 1),
      updateRate_(updateRate > 0 ? updateRate : 60), drawRate_(drawRate > 0 ? drawRate : 60),
      startFullscreen_(startFullscreen), nullRenderer_(std::make_unique<NullRenderer>()),
      created_(std::chrono::steady_clock::now()) {
    addEventListener(Event::ADDED_TO_STAGE, [this](Event&) {
        // A game that is taken off the stage and added again keeps its running state.
        if (!started_) {
            start();
        }
    });
}

Game::~Game() {
    if (Stage* s = stage(); s && enterFrameListener_) {
        s->removeEventListener(Event::ENTER_FRAME, enterFrameListener_);
    }
    // Comes before the game is unregistered, so the state's destroy can still reach it through G
    // if it is the current game.
    if (state_) {
        state_->destroy();
        state_.reset();
    }
    // Another game may have registered itself since; its entry must stay.
    if (G::hasGame() && &G::game() == this) {
        G::setCurrentGame(nullptr);
    }
}

void Game::start() {
    if (started_) {
        return;
    }
    started_ = true;
    // Registered before the factory runs, so the first state's constructor and create can already
    // use G.
    G::setCurrentGame(this);
    G::setElapsed(1.0 / updateRate_);
    cameras_.reset();
    if (Stage* s = stage()) {
        s->setFrameRate(drawRate_);
        // First among the frame listeners whatever the order they were added in.
        enterFrameListener_ = s->addEventListener(
            Event::ENTER_FRAME, [this](Event&) { onEnterFrame(); }, false, INT_MAX);
        if (startFullscreen_ && App::current() && App::current()->hasWindow()) {
            App::current()->window().setFullscreen(true);
            s->setFullScreenFlag(true);
        }
    }
    state_ = initialState_ ? initialState_() : nullptr;
    if (!state_) {
        throw Error("the game has no first state");
    }
    state_->runCreate();
    state_->startInTransition();
}

Renderer& Game::renderer() {
    return renderer_ ? *renderer_ : *nullRenderer_;
}

int Game::ticks() const {
    return int(std::chrono::duration_cast<std::chrono::milliseconds>(
                   std::chrono::steady_clock::now() - created_)
                   .count());
}

void Game::requestSwitch(std::shared_ptr<State> next) {
    if (!next) {
        return;
    }
    std::lock_guard lock(switchMutex_);
    // A switch cancels a waiting reset and a reset cancels a waiting switch, so at most one of the
    // two is pending.
    requested_ = std::move(next);
    resetRequested_ = false;
}

void Game::requestReset() {
    std::lock_guard lock(switchMutex_);
    requested_ = nullptr;
    resetRequested_ = true;
}

int Game::stageWidth() const {
    if (Stage* s = stage()) {
        return s->stageWidth();
    }
    // Without a stage the size comes from the zoom: a width of 1280 at zoom 1.5 gives 1920.
    return int(std::ceil(width_ * zoom_));
}

int Game::stageHeight() const {
    if (Stage* s = stage()) {
        return s->stageHeight();
    }
    return int(std::ceil(height_ * zoom_));
}

double Game::stageScale() const {
    // The smaller ratio wins, so the whole game fits. A 1280 × 720 game on a 1920 × 1200 stage
    // gets min(1.5, 1.667) = 1.5, and stageOffset then leaves (1200 - 1080) / 2 = 60 pixels above
    // and below.
    double s = std::min(double(stageWidth()) / width_, double(stageHeight()) / height_);
    return s > 0 ? s : 1;
}

Point Game::stageOffset() const {
    double s = stageScale();
    return {(stageWidth() - width_ * s) / 2, (stageHeight() - height_ * s) / 2};
}

void Game::onEnterFrame() {
    auto now = std::chrono::steady_clock::now();
    double elapsed =
        haveLastFrame_ ? std::chrono::duration<double>(now - lastFrame_).count() : 1.0 / drawRate_;
    // Noted even on frames that auto-pause skips; otherwise the first frame after focus returns
    // would measure the whole pause.
    lastFrame_ = now;
    haveLastFrame_ = true;
    App* app = App::current();
    if (app && !app->focused() && G::autoPause()) {
        return;
    }
    advance(elapsed);
}

void Game::carryOutSwitch(std::shared_ptr<State> next) {
    // The next state came in by value, so clearing the member it may have been moved from does not
    // lose it.
    waitingForTransition_ = nullptr;
    transitionDone_ = false;
    cameras_.reset();
    runSwitchHooks(SwitchPhase::Input);
    runSwitchHooks(SwitchPhase::Sound);
    runSwitchHooks(SwitchPhase::Timers);
    runSwitchHooks(SwitchPhase::Tweens);
    // state_ is empty while the old state is destroyed, so G::state() gives null and not a
    // half-destroyed state.
    auto old = std::move(state_);
    if (old) {
        old->destroy();
    }
    old.reset();
    // Has to come before create, or the graphics the new state loads there would lose their cache
    // entries at once. Non-persistent ones loaded in its constructor do lose them, but whoever
    // holds those graphics keeps them.
    G::bitmap().clearNonPersistent();
    state_ = std::move(next);
    state_->runCreate();
    state_->startInTransition();
    // What only the old screen drew leaves memory: GPU copies and decoded pixels of cached
    // graphics no sprite uses, and the heap pages the old state freed.
    G::bitmap().releaseUnused();
    returnFreedHeap();
    // Starts the count again, so another switch within the 300 frames also puts off the trims.
    framesSinceSwitch_ = 0;
}

void Game::trimAfterSwitch() {
    // A new screen's first frames upload its images and have the driver build its shaders; the
    // heap that work used and freed is handed back once it has settled, and again later for
    // what appears only after a while (a song's notes, say).
    constexpr int kFirstTrim = 30, kLastTrim = 300;
    // A negative count means that no switch is being followed.
    if (framesSinceSwitch_ < 0) {
        return;
    }
    ++framesSinceSwitch_;
    if (framesSinceSwitch_ == kFirstTrim || framesSinceSwitch_ == kLastTrim) {
        returnFreedHeap();
    }
    if (framesSinceSwitch_ >= kLastTrim) {
        framesSinceSwitch_ = -1;
    }
}

void Game::advance(double rawElapsed) {
    if (!started_) {
        start();
    }
    std::shared_ptr<State> next;
    {
        std::lock_guard lock(switchMutex_);
        // Requests made later in this frame, for instance from a state's create, wait for the next
        // advance.
        next = std::move(requested_);
        requested_ = nullptr;
        if (resetRequested_) {
            resetRequested_ = false;
            next = state_ ? state_->recreate() : nullptr;
            if (!next) {
                logWarn("resetState: the current state cannot be recreated");
            }
        }
    }
    if (next) {
        if (waitingForTransition_) {
            // While an out transition plays, a newer request just replaces the state that will
            // follow; the transition is not started again.
            waitingForTransition_ = next;
        } else if (state_ && state_->startOutTransition([this] { transitionDone_ = true; })) {
            waitingForTransition_ = next;
        } else {
            carryOutSwitch(std::move(next));
        }
    } else if (waitingForTransition_ && transitionDone_) {
        carryOutSwitch(std::move(waitingForTransition_));
    }

    trimAfterSwitch();

    // A negative or NaN time counts as 0. The cap is applied before the scale, so the result can
    // exceed the cap: 0.5 s with a cap of 0.1 and a scale of 2 gives 0.2.
    double elapsed = std::isnan(rawElapsed) || rawElapsed < 0 ? 0 : rawElapsed;
    elapsed = std::min(elapsed, G::maxElapsed()) * G::timeScale();
    G::setElapsed(elapsed);

    runFrameHooks(FramePhase::Input, elapsed);
    runFrameHooks(FramePhase::Sound, elapsed);
    runFrameHooks(FramePhase::Timers, elapsed);
    runFrameHooks(FramePhase::Tweens, elapsed);

    // The local pointer keeps the state alive until its own update has returned.
    auto state = state_;
    state->tryUpdate(elapsed);

    auto cameras = cameras_.list();
    for (auto& camera : cameras) {
        if (camera->exists && camera->active) {
            camera->update(elapsed);
        }
    }

    double scale = stageScale();
    // The list is read again because updates may have changed it. Lists are emptied for hidden
    // cameras too, and all this must precede tryDraw, which fills them for the new frame.
    for (auto& camera : cameras_.list()) {
        camera->clearDrawList();
        camera->setPixelScale(scale);
    }
    state_->tryDraw();
}

void Game::step(double elapsedSeconds) {
    advance(elapsedSeconds);
    Renderer& r = renderer();
    r.beginFrame(stageWidth(), stageHeight());
    r.clear(Color::BLACK);
    render(r, Matrix{}, 1.0);
    r.endFrame();
}

void Game::render(Renderer& r, const Matrix& parentMatrix, double parentAlpha) {
    if (!visible || alpha <= 0) {
        return;
    }
    auto cameras = cameras_.list();
    Matrix self = localMatrix().then(parentMatrix);
    double a = alpha * parentAlpha;
    double s = stageScale();
    Point off = stageOffset();
    // Game units are first scaled and letterboxed, then put through the game's own matrix and its
    // parents'.
    Matrix toStage = Matrix{s, 0, 0, s, off.x, off.y}.then(self);
    bool gameFilters = filtersEnabled && filters_ && !filters_->empty();

    struct Shown {
        Camera* camera;
        Matrix toTarget;
        double alpha;
        Camera::Path path;
    };
    std::vector<Shown> shown;
    for (auto& camera : cameras) {
        if (camera->exists && camera->visible && camera->alpha > 0) {
            // With game filters the cameras draw into an image that starts at 0,0, so they need
            // just the scale. The offset, the game's matrix and its alpha are applied once, when
            // the finished image is drawn; applying the alpha here as well would fade the game
            // twice.
            Matrix toTarget = gameFilters ? camera->compositeMatrix().scale(s, s)
                                          : camera->compositeMatrix().then(toStage);
            double cameraAlpha = gameFilters ? camera->alpha : camera->alpha * a;
            shown.push_back(
                {camera.get(), toTarget, cameraAlpha, camera->pathOnto(toTarget, cameraAlpha)});
        }
    }
    // Images first: a target switch between two composites would cost a flush.
    for (const Shown& c : shown) {
        c.camera->renderFor(r, c.path);
    }

    if (!gameFilters) {
        for (const Shown& c : shown) {
            c.camera->composite(r, c.path, c.toTarget, c.alpha);
        }
    } else {
        // A 1280 × 720 game at scale 1.5 gets a 1920 × 1080 image, kept between 1 pixel and the
        // renderer's largest texture.
        int w = std::clamp(int(std::ceil(width_ * s)), 1, r.maxTextureSize());
        int h = std::clamp(int(std::ceil(height_ * s)), 1, r.maxTextureSize());
        gameImage_.resize(w, h);
        r.pushTarget(gameImage_);
        r.clear(Color::TRANSPARENT);
        for (const Shown& c : shown) {
            c.camera->composite(r, c.path, c.toTarget, c.alpha);
        }
        r.popTarget();
        const RenderTarget* image = &gameImage_;
        // The two filter images take turns. The first filter reads gameImage_ and writes image 0,
        // the second reads 0 and writes 1, the third reads 1 and writes 0, so none reads the image
        // it writes. A filter without an active shader does not use up a turn.
        int next = 0;
        for (const auto& filter : *filters_) {
            GraphicsShader* shader = filter ? filter->activeShader() : nullptr;
            if (!shader) {
                continue;
            }
            RenderTarget& out = gameFilterImages_[next];
            out.resize(w, h);
            r.pushTarget(out);
            r.clear(Color::TRANSPARENT);
            r.drawTarget(*image, Matrix{}, 1.0, shader, false);
            r.popTarget();
            image = &out;
            next = 1 - next;
        }
        r.drawTarget(*image, Matrix{1, 0, 0, 1, off.x, off.y}.then(self), a, nullptr, false);
    }
    // Children get the matrix without letterbox scale or offset, so they lie in stage pixels,
    // above the camera images and outside the game filters.
    renderChildren(r, self, a);
}

} // namespace engine
