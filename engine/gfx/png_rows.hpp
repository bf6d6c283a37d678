#pragma once

#include <cstdint>
#include <functional>
#include <span>
#include <string>

namespace engine {

// Receives decoded rows: `rows` rows from `firstRow` on, RGBA8 with straight alpha, packed.
using PixelBandSink = std::function<void(int firstRow, int rows, std::span<const uint8_t> rgba)>;

// Decodes a PNG of `width` × `height` pixels straight into `out` (width × height × 4 bytes), so
// no second full-size copy of the picture exists while it is decoded. False, with the reason in
// `error`, when the bytes are no such PNG or are damaged; `out` is then partly written.
bool decodePngInto(std::span<const uint8_t> bytes, int width, int height, std::span<uint8_t> out,
                   std::string& error);

// Decodes the same picture in bands of at most `bandRows` rows, handing each to `sink` and
// reusing one band of memory. Interlaced files cannot be read this way (their rows arrive in
// passes over the whole picture): false with `interlaced` set, before any band is sent. Other
// failures may come after some bands were sent.
bool decodePngBands(std::span<const uint8_t> bytes, int width, int height, int bandRows,
                    const PixelBandSink& sink, std::string& error, bool& interlaced);

} // namespace engine
