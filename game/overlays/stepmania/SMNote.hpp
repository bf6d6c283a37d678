#pragma once

#include <cstdint>
#include <string>
#include <utility>

namespace smTools {

// One character (byte) of a note row and its 0-based column. A row of a CR LF file ends in a
// "\r" note.
class SMNote {
public:
    SMNote(std::string data, int32_t lane) : data(std::move(data)), lane(lane) {}

    std::string data;
    int32_t lane;
};

} // namespace smTools
