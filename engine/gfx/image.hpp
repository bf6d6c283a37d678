#pragma once

#include <cstdint>
#include <memory>
#include <span>
#include <string>
#include <vector>

namespace engine {

// CPU pixels, RGBA8 with straight alpha. Decoding is thread-safe; GPU upload happens elsewhere on
// the main thread.
class Image {
public:
    Image() = default;
    Image(int width, int height, uint32_t fillArgb = 0);

    // Returns null (and logs) when the bytes are not a decodable image.
    static std::shared_ptr<Image> decode(std::span<const uint8_t> bytes,
                                         const std::string& nameForLog = "");
    static std::shared_ptr<Image> load(const std::string& path);

    bool savePNG(const std::string& path) const;

    int width() const { return width_; }
    int height() const { return height_; }
    bool empty() const { return width_ <= 0 || height_ <= 0; }

    std::vector<uint8_t>& pixels() { return pixels_; }
    const std::vector<uint8_t>& pixels() const { return pixels_; }

    uint32_t getPixel32(int x, int y) const;
    void setPixel32(int x, int y, uint32_t argb);

private:
    int width_ = 0;
    int height_ = 0;
    std::vector<uint8_t> pixels_;
};

} // namespace engine
