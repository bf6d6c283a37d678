#pragma once

#include <SDL_events.h>

// Builders of the SDL events that scripted input feeds through Input::inject, for tests and
// recorded runs. Scripted gamepads are numbered by the caller from 0, independently of
// the slots they get, and never collide with real devices.
namespace engine::scripted {

// A key by engine code, as a US keyboard reports it.
SDL_Event keyDown(int keyCode, bool repeat = false);
SDL_Event keyUp(int keyCode);
// A key by its raw SDL identity (keys outside the table, other layouts, the right-hand modifiers).
SDL_Event keyDown(SDL_Scancode scancode, SDL_Keycode keycode, bool repeat = false);
SDL_Event keyUp(SDL_Scancode scancode, SDL_Keycode keycode);

SDL_Event gamepadAdded(int pad);
SDL_Event gamepadRemoved(int pad);
// A button by GamepadButton id; triggers and stick directions move their axis fully, and
// releasing them centres it.
SDL_Event buttonDown(int pad, int buttonId);
SDL_Event buttonUp(int pad, int buttonId);
// An analog axis, -1..1 (0..1 for the triggers).
SDL_Event axis(int pad, SDL_GameControllerAxis axis, double value);

// Window pixels.
SDL_Event mouseMove(int x, int y);
SDL_Event mouseButton(bool down, int x, int y, Uint8 button = SDL_BUTTON_LEFT);
SDL_Event mouseWheel(int steps);

} // namespace engine::scripted
