#pragma once

#include "game/shell/MusicBeatState.hpp"

#include <memory>

namespace engine {
class Sprite;
}

// The rare screen a pause can lead to instead of the pause menu: the song is abandoned for a
// still picture, a dancing character and two buttons. Replay plays the song again, cancel goes to
// the main menu.
class AltPauseScreen : public MusicBeatState {
public:
    AltPauseScreen() = default;

    std::shared_ptr<engine::Sprite> replayButton;
    std::shared_ptr<engine::Sprite> cancelButton;
    // Replay is the highlighted choice.
    bool replaySelect = false;

    void create() override;
    void update(double elapsed) override;
    // Highlights the other button.
    void changeThing();

private:
    std::shared_ptr<engine::Sprite> button(double x, double y, const char* plain,
                                           const char* highlighted);
};
