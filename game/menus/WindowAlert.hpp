#pragma once

#include <string>

// A modal information box over the game window, returning after OK; without a window (tools,
// tests) it goes through the message-box layer on its own.
void windowAlert(const std::string& message, const std::string& title);
