#pragma once

#include <string_view>
#include <vector>

namespace engine {

class FrameCollection;

// Indices of the frames whose names start with `prefix` (case-sensitive), stably ordered by the
// number that follows the prefix (up to the first "."; no number counts as 0).
std::vector<int> framesByPrefix(const FrameCollection& frames, std::string_view prefix);

// For each wanted number, in order, the first frame named prefix + number + postfix, the number
// with any leading zeros; numbers without such a frame are left out. Text between the prefix
// and the digits never matches ("walk" does not find "walk left0001").
std::vector<int> framesByIndices(const FrameCollection& frames, std::string_view prefix,
                                 const std::vector<int>& numbers, std::string_view postfix);

} // namespace engine
