/*
 * Turns text assets into trimmed lines and small numbers into names or ranges, without keeping
 * changeable state.
 */
#include "game/shell/CoolUtil.hpp"

#include "engine/assets/assets.hpp"
#include "engine/util/str.hpp"

const std::array<std::string, 3> CoolUtil::difficultyArray = {"Easy", "Normal", "Hard"};

std::vector<std::string> CoolUtil::coolTextFile(std::string_view id) {
    std::optional<std::string> text = engine::Assets::getText(id);
    if (!text) {
        return {};
    }
    return splitLines(*text);
}

std::vector<std::string> CoolUtil::splitLines(std::string_view text) {
    // Trimming the whole text before the split removes blank lines at its ends: "\na \n\n b\n"
    // gives "a", "" and "b".
    std::vector<std::string> lines = engine::str::split(engine::str::trim(text), "\n");
    for (std::string& line : lines) {
        line = engine::str::trim(line);
    }
    return lines;
}

std::optional<std::string> CoolUtil::difficultyFromInt(int difficulty) {
    if (difficulty < 0 || difficulty >= static_cast<int>(difficultyArray.size())) {
        return std::nullopt;
    }
    return difficultyArray[static_cast<size_t>(difficulty)];
}

std::vector<int> CoolUtil::numberArray(int max, std::optional<int> min) {
    std::vector<int> numbers;
    // An absent min counts as 0; max 5 with min 2 gives 2, 3, 4.
    for (int n = min.value_or(0); n < max; ++n) {
        numbers.push_back(n);
    }
    return numbers;
}
