#pragma once

#include "game/shell/MusicBeatState.hpp"
#include "game/shell/MusicBeatSubstate.hpp"

#include <string>

namespace session_links {

// A menu screen that is not built yet: shows its name.
class StandInScreen : public MusicBeatState {
public:
    explicit StandInScreen(std::string title) : title(std::move(title)) {}
    std::string title;
    void create() override;
};

// An overlay that is not built yet: shows its name over the session and closes with the pause,
// accept or back key.
class StandInOverlay : public MusicBeatSubstate {
public:
    explicit StandInOverlay(std::string title) : title(std::move(title)) {}
    std::string title;
    void create() override;
    void update(double elapsed) override;
};

} // namespace session_links
