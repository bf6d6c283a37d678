#pragma once

#include <exception>
#include <functional>
#include <string>

namespace engine {

// Process exit status of a fatal error.
inline constexpr int kFatalExitCode = 255;

// The text of an exception as the error box shows it ("null" when it carries none).
std::string describeException(std::exception_ptr error);

// Shows the "Error" box (stderr only without a display) with the text.
void reportFatal(const std::string& text);

// Runs `body` and returns its code; an exception escaping it is reported and gives 255.
int runGuarded(const std::function<int()>& body);

} // namespace engine
