/*
 * Forwards requests from the options screens to the menus, presence and window, so that those
 * screens need not include the headers behind them.
 */
#include "game/options/OptionsLinks.hpp"

#include "engine/app/app.hpp"
#include "engine/scene/g.hpp"
#include "game/menus/MainMenuState.hpp"
#include "game/menus/StoryMenuState.hpp"
#include "game/services/DiscordClient.hpp"

namespace options_links {

namespace {

constexpr int fallbackRefreshRate = 60;

// A function-local static, so it is constructed on first use, whoever calls first.
std::function<int()>& refreshRateSource() {
    static std::function<int()> source;
    return source;
}

// 0 stands for no app or no window.
int windowRefreshRate() {
    engine::App* app = engine::App::current();
    return app && app->hasWindow() ? app->window().refreshRate() : 0;
}

} // namespace

std::shared_ptr<engine::State> makeMainMenu() {
    return std::make_shared<MainMenuState>();
}

std::vector<bool>& storyWeeksUnlocked() {
    return StoryMenuState::weekUnlocked;
}

void changePresence(const std::string& details) {
    DiscordClient::changePresence(details);
}

int displayRefreshRate() {
    const auto& source = refreshRateSource();
    const int rate = source ? source() : windowRefreshRate();
    // Applies to a set source too: a result of 0 or below becomes 60.
    return rate > 0 ? rate : fallbackRefreshRate;
}

void setRefreshRateSource(std::function<int()> source) {
    refreshRateSource() = std::move(source);
}

} // namespace options_links
