#pragma once

#include "game/overlays/stepmania/SMNote.hpp"

#include <string>
#include <vector>

namespace smTools {

// One measure of note rows. `_measure` ends with one empty entry after the last row.
class SMMeasure {
public:
    explicit SMMeasure(std::vector<std::string> lines);

    std::vector<std::string> _measure;
    // Every character of every row, row after row.
    std::vector<SMNote> notes;

    // Rows without the trailing empty entry.
    size_t rowCount() const { return _measure.empty() ? 0 : _measure.size() - 1; }
};

} // namespace smTools
