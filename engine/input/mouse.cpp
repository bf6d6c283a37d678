/*
 * Tracks the pointer in window pixels, the wheel steps of one update and the left button as slot 0
 * of an edge tracker. Positions are converted when asked for, from window to game to world, so a
 * changed conversion takes effect at once without a new motion event.
 */
#include "engine/input/mouse.hpp"

#include <SDL.h>

namespace engine {

Mouse::Mouse() : button_(1) {}

void Mouse::setVisible(bool visible) {
    visible_ = visible;
    applyCursor();
}

void Mouse::applyCursor() {
    int wanted = visible_ ? SDL_ENABLE : SDL_DISABLE;
    // Does nothing if SDL was already told this value. Before video starts, shownCursor_ stays
    // unchanged, so the call from step() tries again every update.
    if (wanted == shownCursor_ || SDL_WasInit(SDL_INIT_VIDEO) == 0) {
        return; // applied again once a window exists
    }
    SDL_ShowCursor(wanted);
    shownCursor_ = wanted;
}

Point Mouse::screenPosition() const {
    return windowToGame_ ? windowToGame_(window_) : window_;
}

Point Mouse::worldPosition() const {
    Point screen = screenPosition();
    return gameToWorld_ ? gameToWorld_(screen) : screen;
}

void Mouse::setWindowToGame(Conversion conversion) {
    windowToGame_ = std::move(conversion);
}

void Mouse::setGameToWorld(Conversion conversion) {
    gameToWorld_ = std::move(conversion);
}

bool Mouse::pointInside(Point pointer, const Rect& area) {
    return pointer.x > area.x && pointer.x < area.right() && pointer.y > area.y &&
           pointer.y < area.bottom();
}

void Mouse::apply(const SDL_Event& event) {
    switch (event.type) {
    case SDL_MOUSEMOTION:
        window_.set(event.motion.x, event.motion.y);
        return;
    case SDL_MOUSEBUTTONDOWN:
    case SDL_MOUSEBUTTONUP:
        // Button events carry their own position, so a click lands in the right place even without
        // a motion before it. Other buttons still move the pointer.
        window_.set(event.button.x, event.button.y);
        if (event.button.button == SDL_BUTTON_LEFT) {
            event.type == SDL_MOUSEBUTTONDOWN ? button_.down(0) : button_.up(0);
        }
        return;
    case SDL_MOUSEWHEEL: {
        int steps = event.wheel.y;
        wheel_ += event.wheel.direction == SDL_MOUSEWHEEL_FLIPPED ? -steps : steps;
        return;
    }
    default:
        return;
    }
}

void Mouse::step() {
    button_.step();
    applyCursor();
}

void Mouse::clear() {
    // Everything else returns to its default, the installed conversions included.
    int shown = shownCursor_; // what SDL still shows
    *this = Mouse();
    shownCursor_ = shown;
}

namespace G {
Mouse& mouse() {
    // Never destroyed: actions held in statics may read it at exit.
    static auto* m = new Mouse();
    return *m;
}
} // namespace G

} // namespace engine
