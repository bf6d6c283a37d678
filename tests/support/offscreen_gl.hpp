#pragma once

#include "engine/gfx/gl_renderer.hpp"

#include <memory>
#include <string>

struct SDL_Window;

namespace zestrel::test {

// A hidden window with a GL 3.3 core context on SDL's offscreen driver, for render tests.
class OffscreenGL {
public:
    OffscreenGL(int width = 64, int height = 64);
    ~OffscreenGL();

    bool available() const { return renderer_ != nullptr; }
    // Why no context could be made.
    const std::string& reason() const { return reason_; }
    engine::GLRenderer& renderer() { return *renderer_; }
    std::string glVersion() const;

private:
    SDL_Window* window_ = nullptr;
    void* context_ = nullptr;
    std::unique_ptr<engine::GLRenderer> renderer_;
    std::string reason_;
    bool startedVideo_ = false;
};

} // namespace zestrel::test

// Skips the test (with the reason) when no GL context can be made at all.
#define ZESTREL_REQUIRE_GL(gl)                                                                     \
    do {                                                                                           \
        if (!(gl).available()) {                                                                   \
            GTEST_SKIP() << "no OpenGL 3.3 core context: " << (gl).reason();                       \
        }                                                                                          \
    } while (0)
