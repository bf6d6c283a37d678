#pragma once

#include "engine/scene/basic.hpp"
#include "engine/scene/sprite.hpp"
#include "engine/scene/typed_group.hpp"

#include <array>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

// The scenery of one song, built from a stage name: background layers, spectators, groups of
// dancers or lights, the layers drawn over the characters, the stage's camera zoom and a few
// flags. It draws nothing itself; the gameplay session adds what it lists, in list order, and
// animates layers by their keys on beats and steps.
class Stage {
public:
    using SpritePtr = std::shared_ptr<engine::Sprite>;
    using SpriteGroup = engine::TypedGroup<engine::Sprite>;
    using GroupPtr = std::shared_ptr<SpriteGroup>;

    // An absent or unknown name builds the default stage "stage".
    explicit Stage(std::optional<std::string> name);

    std::string curStage;
    // The session strikes lightning on beats of this stage.
    bool hauntLevel = false;
    double camZoom = 1.05;
    // How step-timed layers appear: faded (true) or with their visibility toggled (false).
    bool hideLastBG = false;
    // Seconds of those fades.
    double tweenDuration = 2;
    // Added behind the characters in this order, first entry furthest back.
    std::vector<std::shared_ptr<engine::Basic>> toAdd;
    std::map<std::string, SpritePtr> swagBacks;
    std::map<std::string, GroupPtr> swagGroup;
    // Spectators that play "idle" on every beat.
    std::vector<SpritePtr> animatedBacks;
    // Drawn over the characters: layer 0 right after the pal character, then 1, then 2.
    std::array<std::vector<SpritePtr>, 3> layInFront;
    // Layers that appear when the song reaches a step.
    std::map<int, std::vector<SpritePtr>> slowBacks;
};
