#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace engine {
class State;
}

// What the options screens need of the menus, presence and the display, in one place.
namespace options_links {

// The screen the options menu returns to.
std::shared_ptr<engine::State> makeMainMenu();

// The story menu's unlocked flag per week.
std::vector<bool>& storyWeeksUnlocked();

// Rich presence while a screen is shown.
void changePresence(const std::string& details);

// Hz of the window's display mode; 60 when the display does not tell.
int displayRefreshRate();
// Where displayRefreshRate() reads from; null goes back to the window.
void setRefreshRateSource(std::function<int()> source);

} // namespace options_links
