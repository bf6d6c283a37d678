#pragma once

#include "engine/scene/sprite.hpp"

#include <optional>
#include <string>

// A light column dropping 8 px and turning 10° per update in one of ten screen columns,
// "one" (x 0) to "ten" (x 1152), from y −267.
class Scythelight : public engine::Sprite {
public:
    static constexpr double kStartY = -267;
    static constexpr double kColumnWidth = 128;

    explicit Scythelight(std::optional<std::string> kind = std::nullopt);
    void update(double elapsed) override;

    // The column's number word; any other value stands at x 0.
    std::string kind = "one";

    // The column of a number word 1–10, or 0 for any other text.
    static int columnNumber(const std::string& word);
};
