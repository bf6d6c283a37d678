#pragma once

#include "engine/scene/sprite.hpp"

#include <memory>

// A beam ten times taller than its image that narrows to nothing in 0.4 s and destroys itself
// 0.41 s after it was made. Made through create: its tween and timer hold it.
class Light : public engine::Sprite {
    struct Key {
        explicit Key() = default;
    };

public:
    static constexpr double kNarrowSeconds = 0.4;
    static constexpr double kLifeSeconds = 0.41;

    static std::shared_ptr<Light> create(double x, double y);
    Light(Key, double x, double y);
    void update(double elapsed) override;
};
