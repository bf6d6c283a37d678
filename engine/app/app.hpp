#pragma once

#include "engine/app/signal.hpp"
#include "engine/app/stage.hpp"
#include "engine/app/window.hpp"
#include "engine/app/window_attributes.hpp"
#include "engine/input/input.hpp"
#include "engine/util/main_thread_queue.hpp"

#include <array>
#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

union SDL_Event;
struct SDL_KeyboardEvent;
struct SDL_WindowEvent;

namespace engine {

class Renderer;

struct AppConfig {
    WindowAttributes window;
    // The command line after the program name; "--window-<field>=<value>" options apply.
    std::vector<std::string> arguments;
    // Stored, never read.
    std::vector<std::pair<std::string, std::string>> metadata;
    // Folder to work in; empty: the executable's folder.
    std::string baseDirectory;
    // Runs after the window exists and before start (asset libraries).
    std::function<void()> preload;
    // Builds the game on the stage, once.
    std::function<void(Stage&)> onStart;
    // Called after each presented frame (tests and screenshots); frames count from 1.
    std::function<void(int frame)> afterFrame;
};

// The application: one window with its GL context, the stage and display list, and the loop.
class App {
public:
    explicit App(AppConfig config);
    ~App();
    App(const App&) = delete;
    App& operator=(const App&) = delete;

    // Creates the window, starts, runs the loop; returns the exit code. Exceptions from the start
    // callback or the loop propagate to the caller's fatal path.
    int run();

    // The running application, or null.
    static App* current();

    Stage& stage() { return *stage_; }
    // The root container of the game's display objects (child 0 is the main sprite).
    DisplaySprite& root() { return *root_; }
    Window& window() { return *window_; }
    bool hasWindow() const { return window_ != nullptr; }
    Renderer& renderer() { return *renderer_; }
    const AppConfig& config() const { return config_; }
    const WindowAttributes& attributes() const { return attributes_; }

    // Raised by exit() and by closing the window; a handler may cancel it with
    // onExit().cancel(), and run then returns 0.
    Signal<int>& onExit() { return onExit_; }
    Signal<>& onFocusIn() { return onFocusIn_; }
    Signal<>& onFocusOut() { return onFocusOut_; }
    bool focused() const { return focused_; }

    // Ends the loop after the current frame.
    void exit(int code);
    // Ms since the program started.
    static int getTimer();
    // Thread-safe; the task runs on the main thread at the start of the next frame.
    static void runOnMainThread(std::function<void()> task);
    static MainThreadQueue& mainThreadQueue();

private:
    void runFrame();
    void pollEvents();
    // Takes what the OS has delivered into `arrived_`, each event with the moment it came in.
    void collectEvents();
    // Waits until `target` on the monotonic clock, collecting events about every millisecond.
    void waitCollecting(double target);
    void handleEvent(const SDL_Event& event, double moment);
    void handleWindowEvent(const SDL_WindowEvent& event);
    // True when the key is the Enter of Alt+Enter (its press, repeats or release), which
    // toggles full screen and goes no further.
    bool takeFullScreenKey(const SDL_KeyboardEvent& event);
    void toggleFullScreen();
    void dispatchKey(const SDL_KeyboardEvent& event, double moment);
    void resizeStage();
    void readRefreshPeriod();
    void pace();

    AppConfig config_;
    WindowAttributes attributes_;
    std::unique_ptr<Window> window_;
    std::unique_ptr<Renderer> renderer_;
    std::shared_ptr<Stage> stage_;
    std::shared_ptr<DisplaySprite> root_;
    Signal<int> onExit_;
    Signal<> onFocusIn_;
    Signal<> onFocusOut_;
    bool focused_ = true;
    bool quit_ = false;
    bool exitRaised_ = false;
    int exitCode_ = 0;
    int frames_ = 0;
    double lastFrameStart_ = 0;
    bool sdlStarted_ = false;
    std::vector<TimedEvent> arrived_;
    double lastLook_ = -1;
    // Seconds between display refreshes, 0 when unknown; with vsync, the moment the last swap
    // came back.
    double refreshPeriod_ = 0;
    double lastSwapDone_ = 0;
    // By scancode: an Enter whose press went to full screen, so its repeats and release do too.
    std::array<bool, 512> fullScreenEnter_{};
};

// Changes to the executable's folder, so relative asset paths work from any launcher.
void changeToExecutableFolder();

} // namespace engine
