#pragma once

#include <map>
#include <optional>
#include <string>
#include <vector>

namespace engine {

// The GL context the window is created with; an absent field takes the default noted.
struct RenderContextAttributes {
    std::optional<int> antialiasing; // 0: multisampling off
    std::optional<int> background;   // 0x000000: RGB the stage is cleared to
    std::optional<int> colorDepth;   // 32
    std::optional<bool> depth;       // true
    std::optional<bool> hardware;    // true
    std::optional<bool> stencil;     // true
    std::optional<std::string> type; // only OpenGL exists here
    std::optional<bool> vsync;       // false
};

// What the window is created from; an absent field takes the default noted.
struct WindowAttributes {
    std::optional<bool> allowHighDPI; // false
    std::optional<bool> alwaysOnTop;  // false
    std::optional<bool> borderless;   // false
    std::optional<double> frameRate;  // the stage's cap; 60
    std::optional<bool> fullscreen;   // false
    std::optional<int> height;        // 720
    std::optional<bool> hidden;       // false
    std::optional<bool> maximized;    // false
    std::optional<bool> minimized;    // false
    std::map<std::string, std::string> parameters;
    std::optional<bool> resizable;    // true
    std::optional<std::string> title; // ""
    std::optional<int> width;         // 1280
    std::optional<int> x;             // centred
    std::optional<int> y;             // centred
    RenderContextAttributes context;

    // Sets one field (of the window or of its context) from text. Unknown names and values that
    // do not parse are warned about and ignored; returns whether the value was taken.
    bool set(const std::string& field, const std::string& value);
    // Applies every "--window-<field>=<value>" argument in order; other arguments are left alone.
    void applyArguments(const std::vector<std::string>& arguments);
};

} // namespace engine
