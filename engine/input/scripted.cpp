/*
 * Builds SDL events for scripted input, filled in with the fields the input layer reads. Every
 * event starts zeroed, and nothing is queued here: the caller passes the result on, for instance
 * to Input::inject(). Keys and buttons can be given by engine code, which is translated to the SDL
 * control first.
 */
#include "engine/input/scripted.hpp"

#include "engine/input/sdl_gamepad.hpp"
#include "engine/input/sdl_keys.hpp"

#include <algorithm>
#include <cmath>

namespace engine::scripted {
namespace {

// Scripted gamepads announce themselves with negative instance ids; real ones never are.
SDL_JoystickID instanceOf(int pad) {
    // The added 1 keeps pad 0 off id 0, which a real device can have: pad 0 becomes -1 and pad 2
    // becomes -3. Because of abs(), pad -2 also becomes -3.
    return -(std::abs(pad) + 1);
}

SDL_Event keyEvent(Uint32 type, SDL_Keysym keysym, bool repeat) {
    SDL_Event e{};
    e.type = type;
    e.key.type = type;
    e.key.state = type == SDL_KEYDOWN ? SDL_PRESSED : SDL_RELEASED;
    e.key.repeat = repeat ? 1 : 0;
    e.key.keysym = keysym;
    return e;
}

SDL_Keysym keysymOf(SDL_Scancode scancode, SDL_Keycode keycode) {
    SDL_Keysym keysym{};
    keysym.scancode = scancode;
    keysym.sym = keycode;
    return keysym;
}

SDL_Event deviceEvent(Uint32 type, int pad) {
    SDL_Event e{};
    e.type = type;
    e.cdevice.type = type;
    e.cdevice.which = instanceOf(pad);
    return e;
}

SDL_Event buttonEvent(int pad, int buttonId, bool down) {
    auto control = gamepadControlFor(buttonId);
    // Some button ids are really one direction of an axis. Pressing one sends full deflection
    // towards its sign, releasing it sends 0, so a sign of -1 gives -32767 and then 0.
    if (control && control->isAxis) {
        return axis(pad, SDL_GameControllerAxis(control->sdlIndex), down ? control->sign : 0.0);
    }
    SDL_Event e{};
    e.type = down ? SDL_CONTROLLERBUTTONDOWN : SDL_CONTROLLERBUTTONUP;
    e.cbutton.type = e.type;
    e.cbutton.which = instanceOf(pad);
    // An id with no SDL control still yields an event, with the invalid button (-1) stored as 255.
    e.cbutton.button = Uint8(control ? control->sdlIndex : SDL_CONTROLLER_BUTTON_INVALID);
    e.cbutton.state = down ? SDL_PRESSED : SDL_RELEASED;
    return e;
}

} // namespace

SDL_Event keyDown(int keyCode, bool repeat) {
    return keyEvent(SDL_KEYDOWN, sdlKeysymForCode(keyCode), repeat);
}

SDL_Event keyUp(int keyCode) {
    return keyEvent(SDL_KEYUP, sdlKeysymForCode(keyCode), false);
}

SDL_Event keyDown(SDL_Scancode scancode, SDL_Keycode keycode, bool repeat) {
    // Takes the raw SDL pair, so a test can press keys that have no engine code. The matching
    // keyUp() needs the same scancode, since Keyboard pairs down and up by it.
    return keyEvent(SDL_KEYDOWN, keysymOf(scancode, keycode), repeat);
}

SDL_Event keyUp(SDL_Scancode scancode, SDL_Keycode keycode) {
    return keyEvent(SDL_KEYUP, keysymOf(scancode, keycode), false);
}

SDL_Event gamepadAdded(int pad) {
    return deviceEvent(SDL_CONTROLLERDEVICEADDED, pad);
}

SDL_Event gamepadRemoved(int pad) {
    return deviceEvent(SDL_CONTROLLERDEVICEREMOVED, pad);
}

SDL_Event buttonDown(int pad, int buttonId) {
    return buttonEvent(pad, buttonId, true);
}

SDL_Event buttonUp(int pad, int buttonId) {
    return buttonEvent(pad, buttonId, false);
}

SDL_Event axis(int pad, SDL_GameControllerAxis axis, double value) {
    SDL_Event e{};
    e.type = SDL_CONTROLLERAXISMOTION;
    e.caxis.type = e.type;
    e.caxis.which = instanceOf(pad);
    e.caxis.axis = Uint8(axis);
    // Clamping first keeps the result within Sint16. The range is symmetric: -1.0 gives -32767,
    // never -32768, and 0.5 gives 16384 after rounding.
    e.caxis.value = Sint16(std::lround(std::clamp(value, -1.0, 1.0) * 32767.0));
    return e;
}

SDL_Event mouseMove(int x, int y) {
    SDL_Event e{};
    e.type = SDL_MOUSEMOTION;
    e.motion.type = e.type;
    e.motion.x = x;
    e.motion.y = y;
    return e;
}

SDL_Event mouseButton(bool down, int x, int y, Uint8 button) {
    SDL_Event e{};
    e.type = down ? SDL_MOUSEBUTTONDOWN : SDL_MOUSEBUTTONUP;
    e.button.type = e.type;
    e.button.button = button;
    e.button.state = down ? SDL_PRESSED : SDL_RELEASED;
    e.button.clicks = 1;
    e.button.x = x;
    e.button.y = y;
    return e;
}

SDL_Event mouseWheel(int steps) {
    SDL_Event e{};
    e.type = SDL_MOUSEWHEEL;
    e.wheel.type = e.type;
    e.wheel.y = steps;
    // With the normal direction Mouse adds the steps unchanged, so -2 lowers its wheel count by 2.
    e.wheel.direction = SDL_MOUSEWHEEL_NORMAL;
    return e;
}

} // namespace engine::scripted
