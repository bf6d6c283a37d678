/*
 * Identifies an image file by its leading bytes and reads the size it declares, decoding no
 * pixels. readImageHeader picks one parser by signature, and that parser walks its format's fixed
 * offsets or segments through a Reader, which views the caller's bytes without copying them. A
 * parser must prove a range with has() before it reads from it; data that is cut short ends in
 * nullopt. Sizes are passed on as declared, so zero sides or sides above kMaxImageSide can come
 * back and are for the caller to judge.
 */
#include "engine/gfx/image_header.hpp"

#include <algorithm>
#include <cstdlib>
#include <cstring>

namespace engine {
namespace {

class Reader {
public:
    explicit Reader(std::span<const uint8_t> bytes) : bytes_(bytes) {}

    // Compares count with what remains after at, because at + count could wrap around. With 10
    // bytes, has(8, 2) holds and has(8, 3) does not.
    bool has(size_t at, size_t count) const {
        return at <= bytes_.size() && count <= bytes_.size() - at;
    }
    bool matches(size_t at, const char* text) const {
        const size_t n = std::strlen(text);
        return has(at, n) && std::memcmp(bytes_.data() + at, text, n) == 0;
    }
    // Neither this nor the wider reads below check bounds; the caller must have covered the whole
    // range with has().
    uint32_t u8(size_t at) const { return bytes_[at]; }
    uint32_t be16(size_t at) const { return u8(at) << 8 | u8(at + 1); }
    uint32_t le16(size_t at) const { return u8(at) | u8(at + 1) << 8; }
    uint32_t be24(size_t at) const { return u8(at) << 16 | be16(at + 1); }
    uint32_t le24(size_t at) const { return le16(at) | u8(at + 2) << 16; }
    uint32_t be32(size_t at) const { return be16(at) << 16 | be16(at + 2); }
    uint32_t le32(size_t at) const { return le16(at) | le16(at + 2) << 16; }

private:
    std::span<const uint8_t> bytes_;
};

std::optional<ImageHeader> sized(ImageFormat format, int64_t width, int64_t height) {
    return ImageHeader{format, width, height};
}

std::optional<ImageHeader> png(const Reader& r) {
    // Signature, then IHDR must come first.
    if (!r.has(0, 24) || !r.matches(12, "IHDR")) {
        return std::nullopt;
    }
    // The 8-byte signature, the chunk length and the chunk type fill bytes 0 to 15, so the two
    // sides end at byte 24, the range checked above.
    return sized(ImageFormat::Png, r.be32(16), r.be32(20));
}

// C4, C8 and CC lie inside the range but do not start a frame: they mark Huffman tables, a
// reserved code and arithmetic coding settings.
bool isStartOfFrame(uint32_t marker) {
    return marker >= 0xC0 && marker <= 0xCF && marker != 0xC4 && marker != 0xC8 && marker != 0xCC;
}

// Segments up to the first start-of-frame, which holds the size.
std::optional<ImageHeader> jpeg(const Reader& r) {
    // Skips the two-byte start-of-image marker, already checked by readImageHeader.
    size_t at = 2;
    while (r.has(at, 2)) {
        if (r.u8(at) != 0xFF) {
            return std::nullopt;
        }
        const uint32_t marker = r.u8(at + 1);
        if (marker == 0xFF) { // fill byte
            ++at;
            continue;
        }
        // These markers stand alone with no length field, so reading one would misplace every
        // later segment.
        if (marker == 0x01 || (marker >= 0xD0 && marker <= 0xD8)) {
            at += 2;
            continue;
        }
        if (marker == 0xD9 || marker == 0xDA || !r.has(at + 2, 2)) {
            return std::nullopt; // image data or its end before any frame header
        }
        const uint32_t length = r.be16(at + 2);
        // The length counts its own two bytes, so a smaller value is damage.
        if (length < 2) {
            return std::nullopt;
        }
        if (isStartOfFrame(marker)) {
            // Seven bytes are the length (2), the sample precision (1), the height (2) and the
            // width (2); the height comes first in the file.
            if (length < 7 || !r.has(at + 4, 5)) {
                return std::nullopt;
            }
            return sized(ImageFormat::Jpeg, r.be16(at + 7), r.be16(at + 5));
        }
        at += 2 + length;
    }
    return std::nullopt;
}

std::optional<ImageHeader> bmp(const Reader& r) {
    if (!r.has(14, 4)) {
        return std::nullopt;
    }
    const uint32_t infoSize = r.le32(14);
    // The oldest info header is 12 bytes long and stores both sides as unsigned 16-bit values;
    // longer ones use signed 32-bit values.
    if (infoSize == 12 && r.has(18, 4)) {
        return sized(ImageFormat::Bmp, r.le16(18), r.le16(20));
    }
    if (infoSize < 16 || !r.has(18, 8)) {
        return std::nullopt;
    }
    // A negative height is a top-down image.
    const int64_t width = int32_t(r.le32(18));
    // Widened to 64 bits before llabs, so that even -2147483648 has a positive counterpart.
    const int64_t height = int32_t(r.le32(22));
    return sized(ImageFormat::Bmp, width, std::llabs(height));
}

// The decoder builds its picture from the first frame, which may be larger than the screen the
// file declares; both must fit.
std::optional<ImageHeader> gif(const Reader& r) {
    if (!r.has(6, 7)) {
        return std::nullopt;
    }
    int64_t width = r.le16(6);
    int64_t height = r.le16(8);
    size_t at = 13;
    if (r.u8(10) & 0x80) {
        // The low three bits n give a global colour table of 2^(n+1) entries of three bytes: n = 7
        // skips 3 << 8 = 768 bytes.
        at += 3u << ((r.u8(10) & 7) + 1);
    }
    while (r.has(at, 1)) {
        const uint32_t block = r.u8(at);
        if (block == 0x2C) {
            if (!r.has(at + 1, 8)) {
                return std::nullopt;
            }
            width = std::max<int64_t>(width, r.le16(at + 5));
            height = std::max<int64_t>(height, r.le16(at + 7));
            return sized(ImageFormat::Gif, width, height);
        }
        if (block != 0x21 || !r.has(at + 1, 1)) {
            return std::nullopt;
        }
        // Steps over the introducer and label, then over sub-blocks that each begin with their own
        // length, up to the zero byte that closes the extension.
        at += 2;
        while (r.has(at, 1) && r.u8(at) != 0) {
            at += 1 + r.u8(at);
        }
        ++at;
    }
    return std::nullopt;
}

std::optional<ImageHeader> webp(const Reader& r) {
    if (!r.matches(8, "WEBP") || !r.has(12, 18)) {
        return std::nullopt;
    }
    if (r.matches(12, "VP8X")) {
        // Both sides are stored less one in 24 bits, so a stored 799 means 800.
        return sized(ImageFormat::Webp, int64_t(r.le24(24)) + 1, int64_t(r.le24(27)) + 1);
    }
    if (r.matches(12, "VP8L")) {
        if (!r.has(20, 5) || r.u8(20) != 0x2F) {
            return std::nullopt;
        }
        // Two 14-bit fields packed from the lowest bit up, width first, each stored less one.
        const uint32_t bits = r.le32(21);
        return sized(ImageFormat::Webp, int64_t(bits & 0x3FFF) + 1,
                     int64_t((bits >> 14) & 0x3FFF) + 1);
    }
    if (r.matches(12, "VP8 ")) {
        if (r.u8(23) != 0x9D || r.u8(24) != 0x01 || r.u8(25) != 0x2A) {
            return std::nullopt;
        }
        // The top two bits of each field are a scaling hint and are masked off; unlike the other
        // two variants, the sides are stored as they are.
        return sized(ImageFormat::Webp, r.le16(26) & 0x3FFF, r.le16(28) & 0x3FFF);
    }
    return std::nullopt;
}

std::optional<ImageHeader> qoi(const Reader& r) {
    if (!r.has(4, 8)) {
        return std::nullopt;
    }
    return sized(ImageFormat::Qoi, r.be32(4), r.be32(8));
}

} // namespace

std::optional<ImageHeader> readImageHeader(std::span<const uint8_t> bytes) {
    const Reader r(bytes);
    if (r.matches(0, "\x89PNG\r\n\x1a\n")) {
        return png(r);
    }
    if (r.has(0, 3) && r.u8(0) == 0xFF && r.u8(1) == 0xD8 && r.u8(2) == 0xFF) {
        return jpeg(r);
    }
    if (r.matches(0, "BM")) {
        return bmp(r);
    }
    if (r.matches(0, "GIF87a") || r.matches(0, "GIF89a")) {
        return gif(r);
    }
    if (r.matches(0, "RIFF")) {
        // RIFF also wraps other kinds of file, so webp() checks the form type at byte 8 itself.
        return webp(r);
    }
    if (r.matches(0, "qoif")) {
        return qoi(r);
    }
    return std::nullopt;
}

} // namespace engine
