#pragma once

#include <array>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

// Text-list lines, difficulty names and integer ranges shared by many screens.
class CoolUtil {
public:
    CoolUtil() = delete;

    static const std::array<std::string, 3> difficultyArray;

    // The lines of a text asset, each trimmed; empty lines inside the text stay. A missing asset
    // (already logged by the asset layer) gives no lines.
    static std::vector<std::string> coolTextFile(std::string_view id);
    // The same for text already read.
    static std::vector<std::string> splitLines(std::string_view text);

    // "Easy", "Normal", "Hard" for 0 to 2; nothing otherwise.
    static std::optional<std::string> difficultyFromInt(int difficulty);

    // min, min + 1, ..., max - 1; empty when min is not below max.
    static std::vector<int> numberArray(int max, std::optional<int> min = 0);
};
