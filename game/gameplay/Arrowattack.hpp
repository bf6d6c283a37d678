#pragma once

#include "engine/scene/sprite.hpp"

#include <memory>
#include <optional>
#include <string>

// An arrow that waits 0.6 s, whooshes, then dashes 8 px per update: rightwards for "left",
// leftwards for "right". Made through create: its timer holds it.
class Arrowattack : public engine::Sprite {
    struct Key {
        explicit Key() = default;
    };

public:
    static constexpr double kWaitSeconds = 0.6;
    static constexpr double kStep = 8;

    static std::shared_ptr<Arrowattack> create(double x, double y,
                                               std::optional<std::string> kind = std::nullopt);
    Arrowattack(Key, double x, double y, std::optional<std::string> kind);
    void update(double elapsed) override;

    // The side it comes from; any other value never moves.
    std::string kind = "right";
    // The wait is over.
    bool go = false;

    // One of the eight arrow images, picked as a constructor picks it.
    static std::string pickImage();
};
