/*
 * Runs the application from window creation to shutdown. run() sets up SDL, the window, renderer
 * and stage in that order, calls the start callbacks, then repeats runFrame() until exit() sets
 * quit_. Input is gathered by collectEvents(), which stamps each event and queues it in arrived_;
 * pollEvents() hands the queue out at the start of the next frame. The waits before a swap and
 * between frames keep collecting, so the stamps stay fine-grained however long a frame lasts.
 */
#include "engine/app/app.hpp"

#include "engine/app/services.hpp"

#include "engine/app/event.hpp"
#include "engine/app/hooks.hpp"
#include "engine/app/key_chars.hpp"
#include "engine/gfx/gl_renderer.hpp"
#include "engine/input/input.hpp"
#include "engine/input/sdl_keys.hpp"
#include "engine/util/clock.hpp"
#include "engine/util/error.hpp"
#include "engine/util/log.hpp"

#include <SDL.h>

#include <chrono>
#include <cmath>
#include <filesystem>
#include <thread>
#include <unistd.h>

namespace engine {
namespace {

App* currentApp = nullptr;

using Clock = std::chrono::steady_clock;
// Set during static initialisation, so getTimer() counts from before run() is called.
const Clock::time_point programStart = Clock::now();

double nowSeconds() {
    return std::chrono::duration<double>(Clock::now() - programStart).count();
}

// fullScreenEnter_ has 512 slots indexed by scancode, so each SDL scancode must fit.
static_assert(SDL_NUM_SCANCODES <= 512);

// How often the OS event queue is looked at while waiting; input moments are as fine as this.
constexpr double kLookInterval = 0.001;
// While spinning the last millisecond, looks come no closer than this.
constexpr double kSpinLookInterval = 0.00025;
// With vsync the swap blocks until the refresh; the wait before it ends this long ahead.
constexpr double kSwapMargin = 0.002;

} // namespace

// Relies on the Linux /proc link to the running binary. Failure at either step is logged and
// leaves the working directory as it was.
void changeToExecutableFolder() {
    std::error_code ec;
    auto exe = std::filesystem::read_symlink("/proc/self/exe", ec);
    if (ec) {
        logWarn("could not find the executable's folder; staying in the working directory");
        return;
    }
    std::filesystem::current_path(exe.parent_path(), ec);
    if (ec) {
        logWarn("could not change to " + exe.parent_path().string());
    }
}

App::App(AppConfig config) : config_(std::move(config)) {
    // The arguments are applied to a copy, so config_.window still holds the values as configured.
    attributes_ = config_.window;
    attributes_.applyArguments(config_.arguments);
}

// Tears down in reverse order of creation: the root leaves the stage while both exist, the
// renderer goes before the window that carries its GL context, and SDL stops last. The checks let
// this run after a start that threw halfway.
App::~App() {
    if (root_) {
        stage_->removeChild(root_.get());
    }
    root_.reset();
    stage_.reset();
    renderer_.reset();
    window_.reset();
    if (currentApp == this) {
        currentApp = nullptr;
    }
    if (sdlStarted_) {
        SDL_QuitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS | SDL_INIT_TIMER);
    }
}

App* App::current() {
    return currentApp;
}

int App::getTimer() {
    return int(nowSeconds() * 1000.0);
}

MainThreadQueue& App::mainThreadQueue() {
    return engine::mainThreadQueue();
}

void App::runOnMainThread(std::function<void()> task) {
    mainThreadQueue().post(std::move(task));
}

void App::exit(int code) {
    if (exitRaised_) {
        return;
    }
    // Set before the signal goes out, so a handler that calls exit() again returns at once. The
    // first call's code is the one that counts.
    exitRaised_ = true;
    bool proceed = onExit_.emit(code);
    // Cancelling changes the code to 0; the loop ends either way.
    exitCode_ = proceed ? code : 0;
    quit_ = true;
}

int App::run() {
    if (currentApp && currentApp != this) {
        throw Error("an application is already running");
    }
    // Set ahead of the callbacks, so App::current() already answers inside preload and onStart.
    currentApp = this;
    if (config_.baseDirectory.empty()) {
        changeToExecutableFolder();
    } else {
        std::error_code ec;
        std::filesystem::current_path(config_.baseDirectory, ec);
        if (ec) {
            logWarn("could not change to " + config_.baseDirectory);
        }
    }
    if (SDL_InitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS | SDL_INIT_TIMER) != 0) {
        throw Error(std::string("could not start SDL video: ") + SDL_GetError());
    }
    sdlStarted_ = true;
    installEngineServices();
    window_ = std::make_unique<Window>(attributes_);
    renderer_ = std::make_unique<GLRenderer>();
    stage_ = std::make_shared<Stage>(window_->drawableWidth(), window_->drawableHeight());
    stage_->setFrameRate(attributes_.frameRate.value_or(60));
    stage_->setFullScreenFlag(window_->fullscreen());
    readRefreshPeriod();
    root_ = std::make_shared<DisplaySprite>();
    stage_->addChild(root_);

    if (config_.preload) {
        config_.preload();
    }
    if (config_.onStart) {
        config_.onStart(*stage_);
    }
    // Sent after onStart so that listeners added there receive the initial size, and likewise the
    // full screen state below.
    Event resize(Event::RESIZE);
    stage_->dispatchEvent(resize);
    if (stage_->fullScreen()) {
        FullScreenEvent full(true, true);
        stage_->dispatchEvent(full);
    }

    // Taken after loading, so a slow start does not count towards the first frame's timing.
    lastFrameStart_ = clock::monotonicSeconds();
    lastSwapDone_ = lastFrameStart_;
    while (!quit_) {
        runFrame();
    }
    return exitCode_;
}

// One frame: input, posted tasks, game logic, drawing, swap, then pacing. Events that arrive after
// pollEvents() wait in arrived_ until the next frame.
void App::runFrame() {
    // Stamped before any work, so pace() waits for just what the work left of the frame's time.
    lastFrameStart_ = clock::monotonicSeconds();
    pollEvents();
    mainThreadQueue().drain();
    Event enterFrame(Event::ENTER_FRAME);
    stage_->dispatchEvent(enterFrame);
    // Keys pressed while the frame works are held for the next one, with their moments.
    collectEvents();

    // Forces the alpha byte to opaque: 0x336699 clears as 0xFF336699.
    Color background = Color(uint32_t(attributes_.context.background.value_or(0)) | 0xFF000000u);
    renderer_->beginFrame(stage_->stageWidth(), stage_->stageHeight());
    renderer_->clear(background);
    stage_->render(*renderer_, Matrix{}, 1.0);
    renderer_->endFrame();
    // At 60 Hz the period is about 16.7 ms, so collecting goes on until about 14.7 ms after the
    // last swap and the swap blocks for the remainder.
    if (window_->vsync() && refreshPeriod_ > 0) {
        // The swap would block until the refresh with nobody looking at input.
        waitCollecting(lastSwapDone_ + refreshPeriod_ - kSwapMargin);
    }
    collectEvents();
    window_->swap();
    collectEvents();
    // The look just above happened right after the swap returned, so its time serves as the
    // swap's.
    lastSwapDone_ = lastLook_;
    frames_++;
    if (config_.afterFrame) {
        config_.afterFrame(frames_);
    }
    if (!quit_) {
        pace();
    }
}

// Without vsync, holds the loop to the stage's frame rate: at 50 fps the next frame starts 20 ms
// after this one did. A frame that overran does not wait, and the lost time is not made up later.
void App::pace() {
    if (window_->vsync()) {
        return;
    }
    double fps = stage_->frameRate();
    waitCollecting(lastFrameStart_ + 1.0 / fps);
}

// A failed query or an unspecified rate gives 0, which makes runFrame() skip its wait before the
// swap.
void App::readRefreshPeriod() {
    SDL_DisplayMode mode{};
    refreshPeriod_ = SDL_GetWindowDisplayMode(window_->sdl(), &mode) == 0 && mode.refresh_rate > 0
                         ? 1.0 / mode.refresh_rate
                         : 0;
}

void App::collectEvents() {
    // Pumping once and then taking events out with SDL_PeepEvents, which does not pump, means the
    // whole batch arrived by now. With looks at 1.000 and 1.004 seconds, each event is stamped
    // 1.002.
    SDL_PumpEvents();
    const double now = clock::monotonicSeconds();
    // Whatever came in did so since the previous look; the middle is the best guess of when.
    const double moment = lastLook_ >= 0 && lastLook_ <= now ? (lastLook_ + now) / 2 : now;
    lastLook_ = now;
    SDL_Event e;
    while (SDL_PeepEvents(&e, 1, SDL_GETEVENT, SDL_FIRSTEVENT, SDL_LASTEVENT) > 0) {
        arrived_.push_back({e, moment});
    }
}

// Sleeps in steps of a millisecond and spins the last one, which the OS timer cannot hit
// exactly, looking at the event queue all along.
void App::waitCollecting(double target) {
    for (;;) {
        double now = clock::monotonicSeconds();
        // yield may return at once, so this limit keeps the spin from pumping SDL on every pass.
        // Collecting takes time itself, hence the refreshed now.
        if (now - lastLook_ >= kSpinLookInterval) {
            collectEvents();
            now = lastLook_;
        }
        const double left = target - now;
        if (left <= 0) {
            return;
        }
        // With 2.5 ms left it sleeps for one; the 1.5 ms or less that remain are spent yielding,
        // which leaves room for a sleep that runs over.
        if (left > 2 * kLookInterval) {
            std::this_thread::sleep_for(
                std::chrono::duration<double>(std::min(kLookInterval, left - kLookInterval)));
        } else {
            std::this_thread::yield();
        }
    }
}

void App::resizeStage() {
    // The size is stored before the event, so listeners read the new one.
    stage_->setSize(window_->drawableWidth(), window_->drawableHeight());
    Event resize(Event::RESIZE);
    stage_->dispatchEvent(resize);
}

void App::handleWindowEvent(const SDL_WindowEvent& e) {
    switch (e.event) {
    case SDL_WINDOWEVENT_SIZE_CHANGED:
        resizeStage();
        break;
    case SDL_WINDOWEVENT_FOCUS_GAINED:
        focused_ = true;
        onFocusIn_.emit();
        break;
    case SDL_WINDOWEVENT_FOCUS_LOST:
        focused_ = false;
        onFocusOut_.emit();
        break;
    case SDL_WINDOWEVENT_CLOSE:
        // SDL also sends SDL_QUIT when the last window closes; exitRaised_ makes the second call
        // do nothing.
        exit(0);
        break;
    case SDL_WINDOWEVENT_DISPLAY_CHANGED:
        readRefreshPeriod();
        break;
    default:
        break;
    }
}

void App::pollEvents() {
    // Scripted input goes the way of real events, ahead of what the OS delivered meanwhile.
    for (const TimedEvent& t : Input::takeInjected()) {
        handleEvent(t.event, t.moment);
    }
    collectEvents();
    // Handlers run over a local list, so anything added to arrived_ meanwhile cannot disturb the
    // loop. The clear gives the moved-from vector a known empty state.
    const auto arrived = std::move(arrived_);
    arrived_.clear();
    for (const TimedEvent& t : arrived) {
        handleEvent(t.event, t.moment);
    }
}

void App::handleEvent(const SDL_Event& e, double moment) {
    // Comes before the hooks, so neither they nor the stage see an Enter that toggled full screen.
    if ((e.type == SDL_KEYDOWN || e.type == SDL_KEYUP) && takeFullScreenKey(e.key)) {
        return;
    }
    runSdlEventHooks(e, moment);
    switch (e.type) {
    case SDL_QUIT:
        exit(0);
        break;
    case SDL_WINDOWEVENT:
        handleWindowEvent(e.window);
        break;
    case SDL_KEYDOWN:
    case SDL_KEYUP:
        dispatchKey(e.key, moment);
        break;
    default:
        break;
    }
}

bool App::takeFullScreenKey(const SDL_KeyboardEvent& e) {
    const int code = int(e.keysym.scancode);
    if (code < 0 || code >= int(fullScreenEnter_.size())) {
        return false;
    }
    bool& taken = fullScreenEnter_[size_t(code)];
    // The release follows its press whatever the modifiers are now: letting go of Alt before Enter
    // still swallows the Enter release.
    if (e.type == SDL_KEYUP) {
        const bool was = taken;
        taken = false;
        return was;
    }
    // Repeats share the fate of their press and do not toggle again.
    if (e.repeat != 0) {
        return taken;
    }
    // A fresh press decides; a release lost with the focus leaves nothing behind.
    taken = (e.keysym.sym == SDLK_RETURN || e.keysym.sym == SDLK_KP_ENTER) &&
            (e.keysym.mod & KMOD_ALT) != 0;
    if (taken) {
        toggleFullScreen();
    }
    return taken;
}

void App::toggleFullScreen() {
    // The window is asked for the current state; the stage flag is updated before listeners hear
    // of the change.
    bool on = !window_->fullscreen();
    window_->setFullscreen(on);
    stage_->setFullScreenFlag(on);
    FullScreenEvent full(on, true);
    stage_->dispatchEvent(full);
}

void App::dispatchKey(const SDL_KeyboardEvent& e, double moment) {
    KeyboardEvent key(e.type == SDL_KEYDOWN ? KeyboardEvent::KEY_DOWN : KeyboardEvent::KEY_UP);
    key.keyCode = keyCodeFromSdl(e.keysym);
    key.charCode = stageCharCode(e.keysym);
    key.shiftKey = (e.keysym.mod & KMOD_SHIFT) != 0;
    key.ctrlKey = (e.keysym.mod & KMOD_CTRL) != 0;
    key.altKey = (e.keysym.mod & KMOD_ALT) != 0;
    key.repeat = e.repeat != 0;
    // The estimated arrival time, not the time of dispatch, which may be most of a frame later.
    key.time = moment;
    stage_->dispatchEvent(key);
}

} // namespace engine
