#pragma once

#include <string>

namespace content {

// One PNG with the first frame of every animation of every character atlas, a row per atlas.
void writeContactSheet(const std::string& path, unsigned threads);

} // namespace content
