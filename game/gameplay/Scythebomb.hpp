#pragma once

#include "engine/scene/sprite.hpp"

#include <optional>
#include <string>

// A scythe bomb rolling 3 px per update: rightwards for "left", leftwards for "right".
class Scythebomb : public engine::Sprite {
public:
    Scythebomb(double x, double y, std::optional<std::string> kind = std::nullopt);
    void update(double elapsed) override;

    // The side it enters from; any other value keeps it in place.
    std::string kind = "right";
};
