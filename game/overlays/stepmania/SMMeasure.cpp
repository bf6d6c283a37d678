/*
 * Splits the rows of one measure into one note per byte, counting the bytes first so that the
 * notes vector is allocated before it fills.
 */
#include "game/overlays/stepmania/SMMeasure.hpp"

namespace smTools {

SMMeasure::SMMeasure(std::vector<std::string> lines) : _measure(std::move(lines)) {
    size_t characters = 0;
    for (const std::string& row : _measure) {
        characters += row.size();
    }
    notes.reserve(characters);
    for (const std::string& row : _measure) {
        for (size_t column = 0; column < row.size(); ++column) {
            notes.emplace_back(std::string(1, row[column]), static_cast<int32_t>(column));
        }
    }
}

} // namespace smTools
