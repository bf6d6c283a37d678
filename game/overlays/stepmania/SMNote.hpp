#pragma once

#include <cstdint>
#include <string>

namespace smTools {

// One character of a note row and its column.
class SMNote {
public:
    SMNote(std::string data, int32_t lane) : data(std::move(data)), lane(lane) {}

    std::string data;
    int32_t lane;
};

} // namespace smTools
