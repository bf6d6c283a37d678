#pragma once

#include "engine/scene/typed_group.hpp"
#include "game/shell/MusicBeatState.hpp"

#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace engine {
class Backdrop;
class Object;
class Sprite;
class Tween;
} // namespace engine

// The hub: six entries over a background and a drifting pattern, chosen with the arrow keys or
// the d-pad, confirmed to leave for their screen after a short exit animation, or backed out of
// to the title.
class MainMenuState : public MusicBeatState {
public:
    static std::string tobrenEngineVer;
    static std::string gameVer;
    static bool firstStart;
    // While false the selection neither moves nor shows.
    static bool finishedFunnyMove;

    explicit MainMenuState(std::shared_ptr<engine::TransitionData> transIn = nullptr,
                           std::shared_ptr<engine::TransitionData> transOut = nullptr);

    int32_t curSelected = 0;
    double holdDelay = 0;
    std::shared_ptr<engine::TypedGroup<engine::Sprite>> menuItems;
    bool driftForward = false;
    std::vector<std::string> optionList{"story", "free", "credit", "options", "trophy", "extra"};
    std::shared_ptr<engine::Tween> aaatween;
    std::shared_ptr<engine::Tween> aaatween2;
    std::shared_ptr<engine::Sprite> prank;
    std::shared_ptr<engine::Sprite> prank2;
    std::shared_ptr<engine::Backdrop> backdrops;
    std::shared_ptr<engine::Sprite> magenta;
    std::shared_ptr<engine::Object> camFollow;
    // The rare variant, one visit in a hundred.
    bool lol = false;
    std::string menua;
    bool selectedSomethin = false;

    void create() override;
    void update(double elapsed) override;

    void changeItem(int32_t change = 0);
    // The exit animation, then the switch to the selected entry's screen.
    void goToState();

    // The screen an entry opens; null for a key outside the list.
    static std::shared_ptr<engine::State> screenFor(const std::string& key);

private:
    void buildEntries();
    void buildDecorations();
    void readInput();
};
