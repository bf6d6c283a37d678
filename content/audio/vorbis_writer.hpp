#pragma once

#include "audio/track.hpp"

#include <string>
#include <vector>

namespace content {

// OGG Vorbis bytes of the track (libvorbisenc, VBR). The stream serial comes from the name, so
// the same track gives the same file every run.
std::vector<unsigned char> encodeOgg(const Track& track, const std::string& name,
                                     float quality = 0.1f);

} // namespace content
