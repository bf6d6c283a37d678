#pragma once

#include "game/shell/MusicBeatState.hpp"

#include <string>

namespace session_links {

// A menu screen that is not built yet (the story menu): shows its name.
class StandInScreen : public MusicBeatState {
public:
    explicit StandInScreen(std::string title) : title(std::move(title)) {}
    std::string title;
    void create() override;
};

} // namespace session_links
