/*
 * Owns an SDL window and its OpenGL context, created together in the constructor and released
 * together in the destructor. Absent attributes get their defaults here and are then turned into
 * GL attributes and window flags. Position, size, title and full-screen state are asked from SDL
 * on each call, so they follow changes made by the user. SDL video must be initialised first,
 * because the GL attributes are set before the window exists.
 */
#include "engine/app/window.hpp"

#include "engine/app/message_box.hpp"
#include "engine/util/error.hpp"
#include "engine/util/log.hpp"

#include <SDL.h>

#include <algorithm>

namespace engine {

Window::Window(const WindowAttributes& a) {
    const RenderContextAttributes& c = a.context;
    // SDL uses these attributes when it creates the window and the context, so they have to be set
    // before both.
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_CORE);
    SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
    // The requested depth picks the channel sizes: 16 gives 5-6-5 without alpha, 24 gives 8-8-8
    // without alpha, and 32 adds 8 alpha bits. Other values take the 8-bit branch, with alpha from
    // 32 upwards.
    int depthBits = c.colorDepth.value_or(32);
    if (depthBits == 16) {
        SDL_GL_SetAttribute(SDL_GL_RED_SIZE, 5);
        SDL_GL_SetAttribute(SDL_GL_GREEN_SIZE, 6);
        SDL_GL_SetAttribute(SDL_GL_BLUE_SIZE, 5);
        SDL_GL_SetAttribute(SDL_GL_ALPHA_SIZE, 0);
    } else {
        SDL_GL_SetAttribute(SDL_GL_RED_SIZE, 8);
        SDL_GL_SetAttribute(SDL_GL_GREEN_SIZE, 8);
        SDL_GL_SetAttribute(SDL_GL_BLUE_SIZE, 8);
        SDL_GL_SetAttribute(SDL_GL_ALPHA_SIZE, depthBits >= 32 ? 8 : 0);
    }
    SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, c.depth.value_or(true) ? 24 : 0);
    SDL_GL_SetAttribute(SDL_GL_STENCIL_SIZE, c.stencil.value_or(true) ? 8 : 0);
    // A count of 4 asks for one multisample buffer with 4 samples; zero and negative counts turn
    // multisampling off.
    int samples = c.antialiasing.value_or(0);
    SDL_GL_SetAttribute(SDL_GL_MULTISAMPLEBUFFERS, samples > 0 ? 1 : 0);
    SDL_GL_SetAttribute(SDL_GL_MULTISAMPLESAMPLES, samples > 0 ? samples : 0);

    Uint32 flags = SDL_WINDOW_OPENGL;
    if (a.resizable.value_or(true)) {
        flags |= SDL_WINDOW_RESIZABLE;
    }
    if (a.borderless.value_or(false)) {
        flags |= SDL_WINDOW_BORDERLESS;
    }
    if (a.fullscreen.value_or(false)) {
        // Desktop full screen keeps the display's current mode instead of switching it to the
        // window's size.
        flags |= SDL_WINDOW_FULLSCREEN_DESKTOP;
    }
    if (a.hidden.value_or(false)) {
        flags |= SDL_WINDOW_HIDDEN;
    }
    if (a.maximized.value_or(false)) {
        flags |= SDL_WINDOW_MAXIMIZED;
    }
    if (a.minimized.value_or(false)) {
        flags |= SDL_WINDOW_MINIMIZED;
    }
    if (a.alwaysOnTop.value_or(false)) {
        flags |= SDL_WINDOW_ALWAYS_ON_TOP;
    }
    if (a.allowHighDPI.value_or(false)) {
        flags |= SDL_WINDOW_ALLOW_HIGHDPI;
    }
    // Each axis falls back on its own, so giving only x keeps that x and centres the window
    // vertically.
    int x = a.x ? *a.x : int(SDL_WINDOWPOS_CENTERED);
    int y = a.y ? *a.y : int(SDL_WINDOWPOS_CENTERED);
    int w = std::max(1, a.width.value_or(1280));
    int h = std::max(1, a.height.value_or(720));
    window_ = SDL_CreateWindow(a.title.value_or("").c_str(), x, y, w, h, flags);
    if (!window_) {
        throw Error(std::string("could not create the window: ") + SDL_GetError());
    }
    context_ = SDL_GL_CreateContext(window_);
    if (!context_) {
        // The message is copied first because later SDL calls may replace it. A constructor that
        // throws does not run its destructor, so the window has to be destroyed here.
        std::string why = SDL_GetError();
        SDL_DestroyWindow(window_);
        window_ = nullptr;
        throw Error("could not create an OpenGL 3.3 core context: " + why);
    }
    // The swap interval applies to the current context, so this comes before it is set.
    SDL_GL_MakeCurrent(window_, context_);
    vsync_ = c.vsync.value_or(false);
    SDL_GL_SetSwapInterval(vsync_ ? 1 : 0);
}

// The context is deleted before the window it was created for.
Window::~Window() {
    if (context_) {
        SDL_GL_DeleteContext(context_);
    }
    if (window_) {
        SDL_DestroyWindow(window_);
    }
}

int Window::x() const {
    int x = 0;
    SDL_GetWindowPosition(window_, &x, nullptr);
    return x;
}
int Window::y() const {
    int y = 0;
    SDL_GetWindowPosition(window_, nullptr, &y);
    return y;
}
int Window::width() const {
    int w = 0;
    SDL_GetWindowSize(window_, &w, nullptr);
    return w;
}
int Window::height() const {
    int h = 0;
    SDL_GetWindowSize(window_, nullptr, &h);
    return h;
}
// SDL sets both coordinates at once, so the other one is read back and passed on unchanged. The
// size setters work the same way.
void Window::setX(int x) {
    SDL_SetWindowPosition(window_, x, y());
}
void Window::setY(int y) {
    SDL_SetWindowPosition(window_, x(), y);
}
void Window::setWidth(int w) {
    SDL_SetWindowSize(window_, std::max(1, w), height());
}
void Window::setHeight(int h) {
    SDL_SetWindowSize(window_, width(), std::max(1, h));
}
// May exceed width() when high DPI is allowed: a window 1280 wide at a scale of 2 has 2560
// drawable pixels.
int Window::drawableWidth() const {
    int w = 0;
    SDL_GL_GetDrawableSize(window_, &w, nullptr);
    return w;
}
int Window::drawableHeight() const {
    int h = 0;
    SDL_GL_GetDrawableSize(window_, nullptr, &h);
    return h;
}

// Looks up the window's display on each call, so the result can change when the window moves to
// another monitor. A failed lookup and an unspecified rate both give 0.
int Window::refreshRate() const {
    int display = SDL_GetWindowDisplayIndex(window_);
    SDL_DisplayMode mode;
    if (display < 0 || SDL_GetCurrentDisplayMode(display, &mode) != 0) {
        return 0;
    }
    return mode.refresh_rate > 0 ? mode.refresh_rate : 0;
}

// SDL_WINDOW_FULLSCREEN_DESKTOP includes this bit, so the test holds for both kinds of full
// screen.
bool Window::fullscreen() const {
    return (SDL_GetWindowFlags(window_) & SDL_WINDOW_FULLSCREEN) != 0;
}

// A failure is logged and not thrown; fullscreen() tells which state the window is really in.
void Window::setFullscreen(bool on) {
    if (SDL_SetWindowFullscreen(window_, on ? SDL_WINDOW_FULLSCREEN_DESKTOP : 0) != 0) {
        logWarn(std::string("could not change full screen: ") + SDL_GetError());
    }
}

std::string Window::title() const {
    return SDL_GetWindowTitle(window_);
}

void Window::setTitle(const std::string& title) {
    SDL_SetWindowTitle(window_, title.c_str());
}

void Window::alert(const std::string& message, const std::string& title) {
    showMessageBox(MessageBoxKind::Information, title, message, window_);
}

// With vsync on, this can block until the display refreshes.
void Window::swap() {
    SDL_GL_SwapWindow(window_);
}

} // namespace engine
