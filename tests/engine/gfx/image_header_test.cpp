// Images are sized from their header and refused above the side limit before any decoder runs.
#include "engine/gfx/bitmap_data.hpp"
#include "engine/gfx/image.hpp"
#include "engine/gfx/image_header.hpp"
#include "engine/util/log.hpp"

#include <SDL.h>
#include <SDL_image.h>

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

namespace {

using Bytes = std::vector<uint8_t>;
using namespace std::string_literals;

// Copies by the string's length, not up to a NUL. Input with zero bytes inside must therefore come
// as an s literal; a plain one would end at the first zero.
Bytes text(const std::string& s) {
    return Bytes(s.begin(), s.end());
}

// Overwrites bytes from the given offset and extends the buffer when needed; a gap before the
// offset is filled with zeros.
void put(Bytes& b, size_t at, std::initializer_list<uint8_t> values) {
    if (b.size() < at + values.size()) {
        b.resize(at + values.size());
    }
    for (uint8_t v : values) {
        b[at++] = v;
    }
}

// Width and height are big-endian at offsets 16 and 20. The buffer ends there, with no checksum
// and no image data.
Bytes pngHeader(uint32_t w, uint32_t h) {
    Bytes b = text("\x89PNG\r\n\x1a\n");
    put(b, 8, {0, 0, 0, 13, 'I', 'H', 'D', 'R'});
    put(b, 16, {uint8_t(w >> 24), uint8_t(w >> 16), uint8_t(w >> 8), uint8_t(w)});
    put(b, 20, {uint8_t(h >> 24), uint8_t(h >> 16), uint8_t(h >> 8), uint8_t(h)});
    return b;
}

// An APP0 segment, then the frame header.
Bytes jpegHeader(uint16_t w, uint16_t h) {
    // The segment length 4 includes its own two bytes, leaving "JF" as content, so the next marker
    // is at offset 8. In the frame header the height comes before the width.
    Bytes b = {0xFF, 0xD8, 0xFF, 0xE0, 0, 4, 'J', 'F'};
    put(b, 8, {0xFF, 0xC2, 0, 11, 8, uint8_t(h >> 8), uint8_t(h), uint8_t(w >> 8), uint8_t(w)});
    return b;
}

// Little-endian, with the width at 18 and the height at 22. The height is signed: a negative one
// means the rows are stored top-down.
Bytes bmpHeader(int32_t w, int32_t h) {
    Bytes b = text("BM");
    b.resize(30);
    put(b, 14, {40, 0, 0, 0});
    put(b, 18, {uint8_t(w), uint8_t(w >> 8), uint8_t(w >> 16), uint8_t(w >> 24)});
    put(b, 22, {uint8_t(h), uint8_t(h >> 8), uint8_t(h >> 16), uint8_t(h >> 24)});
    return b;
}

// A 4 x 4 screen with a comment block, then a first frame of the given size.
Bytes gifHeader(uint16_t w, uint16_t h) {
    Bytes b = text("GIF89a");
    // The zero flags byte declares no global colour table, so blocks start right away at offset
    // 13.
    put(b, 6, {4, 0, 4, 0, 0, 0, 0});
    put(b, 13, {0x21, 0xFE, 2, 'h', 'i', 0});
    // The comment takes 6 bytes, which puts the frame's descriptor at 19.
    put(b, 19, {0x2C, 0, 0, 0, 0, uint8_t(w), uint8_t(w >> 8), uint8_t(h), uint8_t(h >> 8), 0});
    return b;
}

// Twelve bytes of RIFF header, then the chunk's name at 12 and its size at 16, so the chunk's
// content starts at 20. The size fields stay zero.
Bytes webpHeader(const char* chunk) {
    Bytes b = text("RIFF\0\0\0\0WEBP"s);
    for (int i = 0; i < 4; ++i) {
        b.push_back(uint8_t(chunk[i]));
    }
    b.resize(32);
    return b;
}

// Both sides are big-endian, followed by the channel count and the colour space.
Bytes qoiHeader(uint32_t w, uint32_t h) {
    Bytes b = text("qoif");
    put(b, 4, {uint8_t(w >> 24), uint8_t(w >> 16), uint8_t(w >> 8), uint8_t(w)});
    put(b, 8, {uint8_t(h >> 24), uint8_t(h >> 16), uint8_t(h >> 8), uint8_t(h), 4, 0});
    return b;
}

// The sides are 64 bits wide because a header can declare 0xFFFFFFFF, which would turn negative in
// a 32-bit int.
struct HeaderCase {
    const char* name;
    Bytes bytes;
    engine::ImageFormat format;
    int64_t width;
    int64_t height;
};

TEST(ImageHeader, ReadsTheDeclaredSizeOfEveryDecodedFormat) {
    Bytes vp8 = webpHeader("VP8 ");
    // The sizes follow a 3 byte frame tag and this 3 byte start code. 30000 is 0x7530; its upper
    // two bits are not part of the size, which leaves 0x3530, or 13616.
    put(vp8, 23, {0x9D, 0x01, 0x2A, 0x30, 0x75, 0x30, 0x75}); // 30000 x 30000 masked to 14 bits
    Bytes vp8l = webpHeader("VP8L");
    // After the signature byte come 14 bits each of width - 1 and height - 1. With all 28 bits set
    // both are 16383 + 1.
    put(vp8l, 20, {0x2F, 0xFF, 0xFF, 0xFF, 0x0F}); // 16384 x 16384
    Bytes vp8x = webpHeader("VP8X");
    // Each side is stored less one in three little-endian bytes: 0x00752F is 29999, giving 30000,
    // and 0x0F gives 16.
    put(vp8x, 24, {0x2F, 0x75, 0, 0x0F, 0, 0}); // 30000 x 16
    // The GIF entry shows that each side is the larger of screen and frame: 60000 from the frame,
    // 4 from the screen. The top-down BMP reports its height without the sign.
    const std::vector<HeaderCase> cases = {
        {"png", pngHeader(30000, 30000), engine::ImageFormat::Png, 30000, 30000},
        {"jpeg", jpegHeader(40000, 3), engine::ImageFormat::Jpeg, 40000, 3},
        {"bmp bottom-up", bmpHeader(20000, 10), engine::ImageFormat::Bmp, 20000, 10},
        {"bmp top-down", bmpHeader(10, -20000), engine::ImageFormat::Bmp, 10, 20000},
        {"gif frame larger than screen", gifHeader(60000, 2), engine::ImageFormat::Gif, 60000, 4},
        {"webp lossy", vp8, engine::ImageFormat::Webp, 0x3530, 0x3530},
        {"webp lossless", vp8l, engine::ImageFormat::Webp, 16384, 16384},
        {"webp extended", vp8x, engine::ImageFormat::Webp, 30000, 16},
        {"qoi", qoiHeader(1, 0xFFFFFFFF), engine::ImageFormat::Qoi, 1, 0xFFFFFFFF},
    };
    for (const HeaderCase& c : cases) {
        const auto header = engine::readImageHeader(c.bytes);
        ASSERT_TRUE(header) << c.name;
        EXPECT_EQ(header->format, c.format) << c.name;
        EXPECT_EQ(header->width, c.width) << c.name;
        EXPECT_EQ(header->height, c.height) << c.name;
    }
}

TEST(ImageHeader, UnknownFormatsAndCutHeadersHaveNoSize) {
    Bytes cutPng = pngHeader(1, 1);
    // Cut at 20 bytes, the width is complete but the height is gone.
    cutPng.resize(20);
    // The scan marker 0xDA arrives without a frame header before it, so no size was declared.
    Bytes jpegWithoutFrame = {0xFF, 0xD8, 0xFF, 0xDA, 0, 2};
    Bytes gifWithoutFrame = gifHeader(1, 1);
    // Keeps the screen size and the comment but drops the frame. The screen's 4 × 4 alone is not
    // accepted as the size.
    gifWithoutFrame.resize(19);
    const std::vector<std::pair<const char*, Bytes>> cases = {
        {"empty", {}},
        {"tiff", text("II*\0\x08\0\0\0"s)},
        {"pnm", text("P6\n30000 30000\n255\n")},
        {"svg", text("<svg width='30000' height='30000'/>")},
        {"cut png", cutPng},
        {"jpeg without frame header", jpegWithoutFrame},
        {"gif without frame", gifWithoutFrame},
        {"riff that is no webp", text("RIFF\0\0\0\0WAVEfmt "s)},
    };
    for (const auto& [name, bytes] : cases) {
        EXPECT_FALSE(engine::readImageHeader(bytes)) << name;
    }
}

class ImageDecode : public ::testing::Test {
protected:
    void SetUp() override {
        // The sink captures this and copies each line, as a string_view need not outlive the call.
        // TearDown has to remove it, or a later message would be written into a fixture that no
        // longer exists.
        engine::setLogSink(
            [this](engine::LogLevel, std::string_view line) { log.emplace_back(line); });
    }
    void TearDown() override { engine::setLogSink({}); }

    static std::string tempPath(const std::string& name) {
        return (std::filesystem::temp_directory_path() / ("zestrel-image-" + name)).string();
    }

    std::vector<std::string> log;
};

// A small file declaring 30000 x 30000: the decoder used to allocate and index past its rows.
TEST_F(ImageDecode, HugeDeclaredSizeIsRefusedWithOneLineOnEveryPath) {
    const std::string fixture = std::string(ZESTREL_TEST_DATA_DIR) + "/images/huge-dimensions.png";
    EXPECT_FALSE(engine::Image::load(fixture));
    // Stops the test unless there is exactly one line, since log[0] is read next. The message must
    // name both the declared size and the limit.
    ASSERT_EQ(log.size(), 1u);
    EXPECT_NE(log[0].find("30000 x 30000"), std::string::npos) << log[0];
    EXPECT_NE(log[0].find("8192"), std::string::npos) << log[0];

    log.clear();
    // Loading through BitmapData must also log one line, not one for each layer it passes through.
    EXPECT_FALSE(engine::BitmapData::fromFile(fixture));
    EXPECT_EQ(log.size(), 1u);
}

TEST_F(ImageDecode, SidesUpToTheLimitLoadAndLargerOnesDoNot) {
    struct Case {
        int width;
        int height;
        bool loads;
    };
    // Each side is tested on its own, at the limit and one above it, with the other side at 1 so
    // the images stay small.
    for (const Case c :
         {Case{engine::kMaxImageSide, 1, true}, Case{1, engine::kMaxImageSide, true},
          Case{engine::kMaxImageSide + 1, 1, false}, Case{1, engine::kMaxImageSide + 1, false}}) {
        const std::string path = tempPath(std::to_string(c.width) + "x" + std::to_string(c.height));
        // The limit applies to loading: an image one pixel above it can still be built and saved,
        // which is how the refused files are made.
        ASSERT_TRUE(engine::Image(c.width, c.height, 0xFF102030).savePNG(path));
        const auto image = engine::Image::load(path);
        EXPECT_EQ(bool(image), c.loads) << c.width << " x " << c.height;
        if (image) {
            EXPECT_EQ(image->width(), c.width);
            EXPECT_EQ(image->getPixel32(0, 0), 0xFF102030u);
        }
        std::filesystem::remove(path);
    }
}

// The formats other than PNG still load through their own decoder.
TEST_F(ImageDecode, BmpAndJpegStillLoad) {
    engine::Image source(3, 2, 0xFF808080);
    // The surface borrows the image's pixels, so source must outlive it. The pitch of 12 is 3
    // pixels of 4 bytes.
    SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormatFrom(source.pixels().data(), 3, 2, 32, 12,
                                                              SDL_PIXELFORMAT_ABGR8888);
    ASSERT_TRUE(surface);
    const std::string bmp = tempPath("small.bmp");
    const std::string jpg = tempPath("small.jpg");
    ASSERT_EQ(SDL_SaveBMP(surface, bmp.c_str()), 0);
    ASSERT_EQ(IMG_SaveJPG(surface, jpg.c_str(), 90), 0);
    SDL_FreeSurface(surface);
    for (const std::string& path : {bmp, jpg}) {
        const auto image = engine::Image::load(path);
        ASSERT_TRUE(image) << path;
        // Only the size is compared, because JPEG does not promise exact colours.
        EXPECT_EQ(image->width(), 3);
        EXPECT_EQ(image->height(), 2);
        std::filesystem::remove(path);
    }
    // A successful load logs nothing.
    EXPECT_TRUE(log.empty());
}

} // namespace
