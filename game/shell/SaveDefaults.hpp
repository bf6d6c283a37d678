#pragma once

#include "engine/util/value.hpp"

#include <optional>
#include <span>
#include <string_view>

// The settings, progress counters and trophy flags of the save data, with the type and value
// each starts with.
struct SaveDefault {
    enum class Kind { Bool, Int };

    std::string_view key;
    Kind kind;
    int value;
    // Written only together with this key, right before it, when that key is absent.
    std::string_view writtenWith = {};
    // Outside [min, max] the value is replaced by `value`.
    struct Range {
        int min;
        int max;
    };
    std::optional<Range> keptWithin = {};

    engine::Value defaultValue() const;
};

// Every key, in the order they are handled.
std::span<const SaveDefault> saveDefaults();

// Gives every absent key its default and keeps every present value, whatever its type; a value
// outside its range goes back to the default. Nothing is flushed.
void applySaveDefaults(engine::Value& data);
