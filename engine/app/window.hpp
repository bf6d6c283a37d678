#pragma once

#include "engine/app/window_attributes.hpp"

#include <string>

struct SDL_Window;

namespace engine {

// The OS window and its GL context. Positions and sizes are in window coordinates.
class Window {
public:
    // Creates the window and a GL 3.3 core context; throws Error when either fails.
    explicit Window(const WindowAttributes& attributes);
    ~Window();
    Window(const Window&) = delete;
    Window& operator=(const Window&) = delete;

    int x() const;
    int y() const;
    int width() const;
    int height() const;
    void setX(int x);
    void setY(int y);
    // Sizes below 1 become 1.
    void setWidth(int w);
    void setHeight(int h);
    // The drawable area in pixels.
    int drawableWidth() const;
    int drawableHeight() const;

    // Hz of the display the window is on; 0 when unknown.
    int refreshRate() const;
    bool fullscreen() const;
    void setFullscreen(bool on);
    std::string title() const;
    void setTitle(const std::string& title);
    bool vsync() const { return vsync_; }

    // Modal information box parented to the window; returns after OK.
    void alert(const std::string& message, const std::string& title = "");

    void swap();
    SDL_Window* sdl() const { return window_; }

private:
    SDL_Window* window_ = nullptr;
    void* context_ = nullptr;
    bool vsync_ = false;
};

} // namespace engine
