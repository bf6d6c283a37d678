#pragma once

#include "engine/gfx/bitmap_filter.hpp"

#include <memory>

// The program's one chromatic-aberration filter. Every camera that carries it shows the same
// offsets, and the last setChrome wins across screens.
class Lehandeler {
public:
    Lehandeler() = delete;

    // Made on first use (before any screen asks for it) and never replaced.
    static const std::shared_ptr<engine::ShaderFilter>& coolcromaeffect();

    // Red shifts by d, blue by -d, green stays.
    static void setChrome(double offset);
};
