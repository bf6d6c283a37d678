/*
 * Sets up video, a hidden window, a GL context and the renderer in that order, each needing the
 * one before. A step that fails stores its reason and returns, leaving the renderer null, which is
 * how callers learn that GL is unavailable.
 */
#include "tests/support/offscreen_gl.hpp"

#include <SDL.h>
#include <epoxy/gl.h>

#include <cstdlib>

namespace zestrel::test {

OffscreenGL::OffscreenGL(int width, int height) {
    // Has to precede SDL's video start, which reads the variable; a driver chosen in the
    // environment is kept.
    if (!std::getenv("SDL_VIDEODRIVER")) {
        setenv("SDL_VIDEODRIVER", "offscreen", 0);
    }
    if (!SDL_WasInit(SDL_INIT_VIDEO)) {
        if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
            reason_ = std::string("SDL video: ") + SDL_GetError();
            return;
        }
        // Remembered so that the destructor shuts down video only if this object started it.
        startedVideo_ = true;
    }
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_CORE);
    SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 0);
    SDL_GL_SetAttribute(SDL_GL_STENCIL_SIZE, 0);
    SDL_GL_SetAttribute(SDL_GL_ALPHA_SIZE, 8);
    window_ =
        SDL_CreateWindow("render test", 0, 0, width, height, SDL_WINDOW_OPENGL | SDL_WINDOW_HIDDEN);
    if (!window_) {
        reason_ = std::string("window: ") + SDL_GetError();
        return;
    }
    context_ = SDL_GL_CreateContext(window_);
    if (!context_) {
        reason_ = std::string("context: ") + SDL_GetError();
        return;
    }
    SDL_GL_MakeCurrent(window_, context_);
    // Created once the context is current, as GL calls need one.
    renderer_ = std::make_unique<engine::GLRenderer>();
}

OffscreenGL::~OffscreenGL() {
    // Goes before the context, so that it can still release its GL objects.
    renderer_.reset();
    if (context_) {
        SDL_GL_DeleteContext(context_);
    }
    if (window_) {
        SDL_DestroyWindow(window_);
    }
    if (startedVideo_) {
        SDL_QuitSubSystem(SDL_INIT_VIDEO);
    }
}

std::string OffscreenGL::glVersion() const {
    if (!renderer_) {
        return "";
    }
    return reinterpret_cast<const char*>(glGetString(GL_VERSION));
}

} // namespace zestrel::test
