#pragma once

#include <string>

// Tells the player, once per session, that progress could not be written to disk; the save data
// stays in memory and a later flush (the one at exit included) writes it when it can.
namespace save_failure_alert {

// Hooks the alert to the application's save slot.
void install();

// The alert's text for a write failure.
std::string message(const std::string& reason);

// Whether the alert was shown in this session; reset() lets tests start over.
bool shown();
void reset();

} // namespace save_failure_alert
