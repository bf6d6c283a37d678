#pragma once

#include <functional>
#include <string>

struct SDL_Window;

namespace engine {

enum class MessageBoxKind { Error, Information };

// Tests record message boxes instead of showing them; an empty function restores the default.
using MessageBoxHook =
    std::function<void(MessageBoxKind kind, const std::string& caption, const std::string& text)>;
void setMessageBoxHook(MessageBoxHook hook);

// True when a window system is there to show message boxes on.
bool hasDisplay();

// Modal; returns after OK. The text also goes to stderr; without a display only there.
void showMessageBox(MessageBoxKind kind, const std::string& caption, const std::string& text,
                    SDL_Window* parent = nullptr);

} // namespace engine
