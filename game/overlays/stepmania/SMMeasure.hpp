#pragma once

#include "game/overlays/stepmania/SMNote.hpp"

#include <cstddef>
#include <string>
#include <vector>

namespace smTools {

// One measure of note rows. Every row was stored followed by "\n" before the split, so
// `_measure` ends with one empty entry after the last row.
class SMMeasure {
public:
    explicit SMMeasure(std::vector<std::string> lines);

    std::vector<std::string> _measure;
    // Every character of every row, row after row, left to right.
    std::vector<SMNote> notes;

    // Rows without the trailing empty entry.
    size_t rowCount() const { return _measure.empty() ? 0 : _measure.size() - 1; }
};

} // namespace smTools
