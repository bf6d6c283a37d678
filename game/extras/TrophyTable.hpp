#pragma once

#include <array>
#include <cstdint>
#include <string>

namespace engine {
class Value;
}

// The product's sixteen trophies in display order, and when the save data says each is earned.
namespace trophies {

struct Row {
    // The trophies screen's name for the row.
    const char* field;
    // The save key that earns it.
    const char* saveKey;
    // The picture under "images/achivements/"; the grey one has "gray" appended.
    const char* art;
    // A counter earns its trophy at this count or more; 0 marks a flag, earned when true.
    int32_t mark = 0;
};

constexpr int32_t missMark = 1000;
constexpr int32_t deathMark = 100;

const std::array<Row, 16>& table();

// A missing flag or counter is not earned; a counter must hold a number.
bool earned(const Row& row, const engine::Value& save);
// "achivements/<art>", or its grey form.
std::string artKey(const Row& row, bool coloured);

// The final trophy is due: every trophy but itself and "nodeath" is earned, and `life` is
// present and still false.
bool lifeIsDue(const engine::Value& save);

} // namespace trophies
