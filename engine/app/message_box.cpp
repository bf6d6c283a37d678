/*
 * Reports a message to stderr, then to the installed hook or, without one, to an SDL dialog if a
 * display seems present.
 */
#include "engine/app/message_box.hpp"

#include <SDL.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>

namespace engine {
namespace {
MessageBoxHook& hookSlot() {
    static MessageBoxHook hook;
    return hook;
}
} // namespace

void setMessageBoxHook(MessageBoxHook hook) {
    // An empty hook brings the dialog back.
    hookSlot() = std::move(hook);
}

bool hasDisplay() {
    // Once video is running, the actual driver decides; before that, only the environment can be
    // asked. "offscreen" and "dummy" show no windows.
    if (SDL_WasInit(SDL_INIT_VIDEO)) {
        const char* driver = SDL_GetCurrentVideoDriver();
        return driver && std::strcmp(driver, "offscreen") != 0 && std::strcmp(driver, "dummy") != 0;
    }
    const char* forced = std::getenv("SDL_VIDEODRIVER");
    if (forced && (std::strcmp(forced, "offscreen") == 0 || std::strcmp(forced, "dummy") == 0)) {
        return false;
    }
    return std::getenv("DISPLAY") || std::getenv("WAYLAND_DISPLAY");
}

void showMessageBox(MessageBoxKind kind, const std::string& caption, const std::string& text,
                    SDL_Window* parent) {
    std::fprintf(stderr, "%s: %s\n", caption.c_str(), text.c_str());
    // Flushed first, since the dialog blocks until it is dismissed and the text should be out by
    // then.
    std::fflush(stderr);
    if (auto& hook = hookSlot()) {
        hook(kind, caption, text);
        return;
    }
    if (!hasDisplay()) {
        return;
    }
    Uint32 flags =
        kind == MessageBoxKind::Error ? SDL_MESSAGEBOX_ERROR : SDL_MESSAGEBOX_INFORMATION;
    SDL_ShowSimpleMessageBox(flags, caption.c_str(), text.c_str(), parent);
}

} // namespace engine
