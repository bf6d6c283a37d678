#pragma once

#include "game/shell/MusicBeatState.hpp"

#include <functional>
#include <memory>
#include <string>

namespace engine {
class Text;
}

// Stands in for a screen that is not part of the game yet: its name, a line of detail, and the
// back action to the screen that opened it.
class PendingScreen : public MusicBeatState {
public:
    using Factory = std::function<std::shared_ptr<engine::State>()>;

    PendingScreen(std::string title, std::string detail, Factory back);

    std::string title;
    std::string detail;
    Factory back;
    std::shared_ptr<engine::Text> titleText;
    std::shared_ptr<engine::Text> detailText;

    void create() override;
    void update(double elapsed) override;

private:
    bool leaving_ = false;
};
