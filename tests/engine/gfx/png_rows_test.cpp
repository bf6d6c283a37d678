/*
 * Encodes small pictures with libpng in memory and holds the engine's PNG decoding against pixels
 * worked out from the same formula. encode() and expected() both start from channel(), so a spec
 * needs no stored image. The first test decodes whole and in bands, the second feeds broken bytes,
 * and the third reads bands through bitmaps, most of which have let go of their pixels. An
 * encoding error records a test failure and comes back as an empty vector.
 */
#include "engine/gfx/bitmap_data.hpp"
#include "engine/gfx/image.hpp"
#include "engine/gfx/png_rows.hpp"

#include <gtest/gtest.h>
#include <png.h>

#include <array>
#include <csetjmp>
#include <cstring>
#include <memory>
#include <string>
#include <vector>

namespace {

// A PNG written with libpng from raw rows in the file's own layout.
struct PngSpec {
    const char* name;
    int colorType;
    int bitDepth;
    bool interlaced;
};

// libpng hands over the file in pieces, so the bytes are added at the end. The io pointer is the
// vector given to png_set_write_fn.
void appendToVector(png_structp png, png_bytep data, png_size_t length) {
    auto* out = static_cast<std::vector<uint8_t>*>(png_get_io_ptr(png));
    out->insert(out->end(), data, data + length);
}

// Needed because a null flush callback would select libpng's default one, which treats the io
// pointer as a stdio FILE, and here it is a vector.
void flushNothing(png_structp) {}

// Five rows do not divide into bands of two or three, so the band tests also meet a shorter last
// band.
constexpr int kWidth = 7, kHeight = 5;

// The picture every spec encodes: pixel (x, y) has these straight RGBA values.
uint8_t channel(int x, int y, int c) {
    // The factors differ per axis and channel, so swapped columns, rows or channels change the
    // values. Pixel (6, 4), channel 3 gives 222 + 364 + 159 = 745, and the mask keeps 233.
    return uint8_t((x * 37 + y * 91 + c * 53) & 0xFF);
}

std::vector<uint8_t> encode(const PngSpec& spec) {
    std::vector<uint8_t> out;
    png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
    png_infop info = png_create_info_struct(png);
    // setjmp returns 0 at first; an error inside a later libpng call jumps back here with a
    // nonzero value. The write struct and info are then freed and the caller gets no bytes.
    if (setjmp(png_jmpbuf(png))) {
        png_destroy_write_struct(&png, &info);
        ADD_FAILURE() << "could not encode " << spec.name;
        return {};
    }
    png_set_write_fn(png, &out, appendToVector, flushNothing);
    png_set_IHDR(png, info, kWidth, kHeight, spec.bitDepth, spec.colorType,
                 spec.interlaced ? PNG_INTERLACE_ADAM7 : PNG_INTERLACE_NONE,
                 PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
    // Only the first two of the four entries get an alpha; PNG treats palette entries beyond the
    // tRNS list as opaque. expected() repeats these numbers, so the two tables must change
    // together.
    png_color palette[4] = {{10, 20, 30}, {200, 100, 50}, {0, 255, 0}, {255, 255, 255}};
    png_byte alphas[2] = {0, 128};
    if (spec.colorType == PNG_COLOR_TYPE_PALETTE) {
        png_set_PLTE(png, info, palette, 4);
        png_set_tRNS(png, info, alphas, 2, nullptr);
    }
    png_write_info(png, info);
    const int samples = spec.colorType == PNG_COLOR_TYPE_RGBA         ? 4
                        : spec.colorType == PNG_COLOR_TYPE_RGB        ? 3
                        : spec.colorType == PNG_COLOR_TYPE_GRAY_ALPHA ? 2
                                                                      : 1;
    std::vector<std::vector<uint8_t>> rows(kHeight);
    for (int y = 0; y < kHeight; ++y) {
        auto& row = rows[size_t(y)];
        // Room for two bytes a sample at either depth: 56 bytes for an RGBA row, of which libpng
        // reads the first 28 when the depth is 8.
        row.assign(size_t(kWidth * samples * 2), 0);
        for (int x = 0; x < kWidth; ++x) {
            for (int s = 0; s < samples; ++s) {
                uint8_t value = channel(x, y, s);
                if (spec.colorType == PNG_COLOR_TYPE_PALETTE) {
                    value = uint8_t((x + y) % 4);
                }
                if (spec.bitDepth == 16) {
                    // PNG stores 16-bit samples high byte first. The low byte is the complement,
                    // so the test tells dropping it from rounding: 233 is stored as 233, 22, which
                    // is 59670, and 59670 / 257 rounds to 232, while expected() wants 233.
                    row[size_t((x * samples + s) * 2)] = value;
                    row[size_t((x * samples + s) * 2 + 1)] = uint8_t(255 - value);
                } else {
                    row[size_t(x * samples + s)] = value;
                }
            }
        }
    }
    // Gives 7 for Adam7 and 1 otherwise. libpng wants the full set of full-width rows in each pass
    // and picks out the pixels that belong to it.
    const int passes = png_set_interlace_handling(png);
    for (int pass = 0; pass < passes; ++pass) {
        for (auto& row : rows) {
            png_write_row(png, row.data());
        }
    }
    png_write_end(png, nullptr);
    png_destroy_write_struct(&png, &info);
    return out;
}

// What the decoder must give for pixel (x, y) of a spec, as R, G, B, A.
std::array<uint8_t, 4> expected(const PngSpec& spec, int x, int y) {
    const uint8_t a = channel(x, y, 0), b = channel(x, y, 1);
    switch (spec.colorType) {
    case PNG_COLOR_TYPE_RGBA:
        return {a, b, channel(x, y, 2), channel(x, y, 3)};
    case PNG_COLOR_TYPE_RGB:
        return {a, b, channel(x, y, 2), 255};
    case PNG_COLOR_TYPE_GRAY_ALPHA:
        return {a, a, a, b};
    case PNG_COLOR_TYPE_GRAY:
        return {a, a, a, 255};
    default: {
        const int index = (x + y) % 4;
        const uint8_t colors[4][4] = {
            {10, 20, 30, 0}, {200, 100, 50, 128}, {0, 255, 0, 255}, {255, 255, 255, 255}};
        return {colors[index][0], colors[index][1], colors[index][2], colors[index][3]};
    }
    }
}

// The other tests take entry 0 as their plain file, so it has to stay non-interlaced 8-bit RGBA.
const PngSpec kSpecs[] = {
    {"rgba8", PNG_COLOR_TYPE_RGBA, 8, false},
    {"rgb8", PNG_COLOR_TYPE_RGB, 8, false},
    {"gray8", PNG_COLOR_TYPE_GRAY, 8, false},
    {"gray-alpha8", PNG_COLOR_TYPE_GRAY_ALPHA, 8, false},
    {"palette with transparency", PNG_COLOR_TYPE_PALETTE, 8, false},
    {"rgba16", PNG_COLOR_TYPE_RGBA, 16, false},
    {"interlaced rgba8", PNG_COLOR_TYPE_RGBA, 8, true},
};

// Every colour type decodes to the same straight RGBA, whole or band by band; interlaced files
// are read whole only.
TEST(PngRows, EveryColourTypeDecodesToRgbaWholeAndInBands) {
    for (const PngSpec& spec : kSpecs) {
        SCOPED_TRACE(spec.name);
        const std::vector<uint8_t> file = encode(spec);
        ASSERT_FALSE(file.empty());

        std::vector<uint8_t> whole(size_t(kWidth * kHeight * 4));
        std::string error;
        ASSERT_TRUE(engine::decodePngInto(file, kWidth, kHeight, whole, error)) << error;
        for (int y = 0; y < kHeight; ++y) {
            for (int x = 0; x < kWidth; ++x) {
                const auto want = expected(spec, x, y);
                const uint8_t* got = whole.data() + (y * kWidth + x) * 4;
                ASSERT_EQ(std::vector<uint8_t>(got, got + 4),
                          std::vector<uint8_t>(want.begin(), want.end()))
                    << "pixel " << x << "," << y;
            }
        }
        auto image = engine::Image::decode(file, spec.name);
        ASSERT_TRUE(image);
        EXPECT_EQ(image->pixels(), whole);

        std::vector<uint8_t> banded;
        std::vector<int> firstRows;
        bool interlaced = false;
        // Bands of 2 over 5 rows start at 0, 2 and 4; the last holds one row, 28 bytes instead of
        // 56.
        const bool decoded = engine::decodePngBands(
            file, kWidth, kHeight, 2,
            [&](int first, int rows, std::span<const uint8_t> rgba) {
                firstRows.push_back(first);
                EXPECT_EQ(rgba.size(), size_t(rows * kWidth * 4));
                banded.insert(banded.end(), rgba.begin(), rgba.end());
            },
            error, interlaced);
        // The flag lets a caller tell an interlaced file from a damaged one, since both return
        // false.
        if (spec.interlaced) {
            EXPECT_FALSE(decoded);
            EXPECT_TRUE(interlaced);
            EXPECT_TRUE(firstRows.empty()) << "nothing is sent before the refusal";
            continue;
        }
        ASSERT_TRUE(decoded) << error;
        EXPECT_EQ(firstRows, (std::vector<int>{0, 2, 4}));
        EXPECT_EQ(banded, whole);
    }
}

// Damaged or mismatched files fail with a reason instead of reading past the bytes.
TEST(PngRows, DamagedFilesFailWithAReason) {
    const std::vector<uint8_t> file = encode(kSpecs[0]);
    std::vector<uint8_t> out(size_t(kWidth * kHeight * 4));
    struct Case {
        const char* name;
        std::vector<uint8_t> bytes;
        int width;
        int height;
    };
    std::vector<uint8_t> corrupt = file;
    // The middle byte lies in the compressed pixels, so the chunk's CRC no longer matches.
    corrupt[corrupt.size() / 2] ^= 0xFF;
    // The signature and IHDR take 33 bytes, so a cut at 40 falls inside the next chunk's header.
    // The last 20 bytes are the IEND chunk (12), the pixel chunk's CRC (4) and 4 bytes of its
    // data.
    const Case cases[] = {
        {"cut after the header", {file.begin(), file.begin() + 40}, kWidth, kHeight},
        {"cut in the pixels", {file.begin(), file.end() - 20}, kWidth, kHeight},
        {"flipped bits in the pixels", corrupt, kWidth, kHeight},
        {"another size than expected", file, kWidth + 1, kHeight},
        {"not a PNG", std::vector<uint8_t>(64, 0x42), kWidth, kHeight},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::vector<uint8_t> room(size_t(c.width * c.height * 4));
        std::string error;
        EXPECT_FALSE(engine::decodePngInto(c.bytes, c.width, c.height, room, error));
        EXPECT_FALSE(error.empty());
        // Starts as true so that the later check proves the decoder itself resets it.
        bool interlaced = true;
        error.clear();
        EXPECT_FALSE(engine::decodePngBands(
            c.bytes, c.width, c.height, 2, [](int, int, std::span<const uint8_t>) {}, error,
            interlaced));
        EXPECT_FALSE(interlaced);
        EXPECT_FALSE(error.empty());
    }
    EXPECT_FALSE(engine::Image::decode(std::vector<uint8_t>(file.begin(), file.end() - 20), "cut"));
}

// A bitmap whose pixels were dropped hands out the file's pixels band by band without keeping
// them; a file that no longer decodes leaves the rest blank, as a failed whole decode would.
TEST(PngRows, ABitmapStreamsItsFileWithoutKeepingThePixels) {
    const auto file = std::make_shared<const std::vector<uint8_t>>(encode(kSpecs[0]));
    auto decoded = engine::Image::decode(*file);
    ASSERT_TRUE(decoded);
    auto bitmap = engine::BitmapData::fromEncoded(file, *decoded);
    ASSERT_TRUE(bitmap->decodesInBands());
    // Without the drop, the reads below could be served from memory and would not exercise the
    // file.
    ASSERT_TRUE(bitmap->dropDecodedPixels());
    std::vector<uint8_t> streamed;
    bitmap->readBands(3, [&](int, int, std::span<const uint8_t> rgba) {
        streamed.insert(streamed.end(), rgba.begin(), rgba.end());
    });
    EXPECT_EQ(streamed, decoded->pixels());
    EXPECT_EQ(bitmap->pixelBytes(), 0u) << "streaming keeps no copy";

    // Bytes that stop half-way: the first bands come through, the rest is blank.
    const auto cut = std::make_shared<const std::vector<uint8_t>>(file->begin(), file->end() - 30);
    // Pairs the intact image with the cut bytes, so the damage shows only once the pixels are
    // dropped and read again from the file.
    auto damaged = engine::BitmapData::fromEncoded(cut, *decoded);
    ASSERT_TRUE(damaged->dropDecodedPixels());
    std::vector<uint8_t> partial;
    std::vector<int> firstRows;
    damaged->readBands(2, [&](int first, int, std::span<const uint8_t> rgba) {
        firstRows.push_back(first);
        partial.insert(partial.end(), rgba.begin(), rgba.end());
    });
    EXPECT_EQ(firstRows, (std::vector<int>{0, 2, 4})) << "every row is sent once";
    ASSERT_EQ(partial.size(), decoded->pixels().size());
    // Only the last row is checked for zeros, as how many rows survive the cut depends on the
    // compressed stream.
    EXPECT_EQ(std::vector<uint8_t>(partial.end() - kWidth * 4, partial.end()),
              std::vector<uint8_t>(size_t(kWidth * 4), 0));

    // A fill is repeated; a bitmap holding its pixels sends them as they are.
    engine::BitmapData solid(3, 4, true, 0x80FF0000u);
    ASSERT_TRUE(solid.dropDecodedPixels());
    std::vector<uint8_t> filled;
    solid.readBands(3, [&](int, int, std::span<const uint8_t> rgba) {
        filled.insert(filled.end(), rgba.begin(), rgba.end());
    });
    EXPECT_EQ(filled, engine::Image(3, 4, 0x80FF0000u).pixels());
    engine::BitmapData held{engine::Image(*decoded)};
    std::vector<uint8_t> same;
    // A band height above the image's 5 rows must still deliver all rows once.
    held.readBands(100, [&](int, int, std::span<const uint8_t> rgba) {
        same.insert(same.end(), rgba.begin(), rgba.end());
    });
    EXPECT_EQ(same, decoded->pixels());
}

} // namespace
