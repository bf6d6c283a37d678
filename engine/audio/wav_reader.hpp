#pragma once

#include <cstdint>
#include <span>
#include <string>
#include <vector>

namespace engine {

struct DecodedPcm {
    std::vector<float> stereo; // interleaved left, right
    int sampleRate = 0;
};

bool looksLikeWav(std::span<const uint8_t> bytes);

// Decodes a RIFF WAV through SDL into float stereo at the file's rate. Thread-safe.
// False, with `error` set, when SDL cannot read it.
bool decodeWav(std::span<const uint8_t> bytes, DecodedPcm& out, std::string& error);

} // namespace engine
