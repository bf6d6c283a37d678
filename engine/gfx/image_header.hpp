#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <string>

namespace engine {

// Larger sides are refused before decoding: the renderer could not draw them, and the
// decoders' own arithmetic overflows long before the file gets large.
inline constexpr int kMaxImageSide = 8192;

enum class ImageFormat { Png, Jpeg, Bmp, Gif, Webp, Qoi };

struct ImageHeader {
    ImageFormat format = ImageFormat::Png;
    int64_t width = 0;
    int64_t height = 0;
};

// The format and size an image file declares, read from its header alone; null when the bytes
// are none of the formats above or their header is cut short or unreadable.
std::optional<ImageHeader> readImageHeader(std::span<const uint8_t> bytes);

} // namespace engine
