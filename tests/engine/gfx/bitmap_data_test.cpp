/*
 * Checks how a bitmap stores, shares, drops and restores its pixels, and how quads are gathered
 * into draw calls. A bitmap may read an image it shares with others, own its pixels, or be able to
 * make them again from encoded bytes or a fill colour; the first write gives it pixels of its own.
 * The version number ties this together: it rises with a write and stays put when the same pixels
 * merely come back. The batching test feeds one list of quads to a QuadBatcher and a NullRenderer
 * and expects both to split it alike.
 */
#include "engine/app/display_bitmap.hpp"
#include "engine/gfx/bitmap_data.hpp"
#include "engine/gfx/graphics_shader.hpp"
#include "engine/gfx/null_renderer.hpp"
#include "engine/gfx/quad_batcher.hpp"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <utility>
#include <vector>

#include <unistd.h>

namespace {

TEST(BitmapData, WritesMarkItChangedAndRespectTransparency) {
    engine::BitmapData b(4, 2, true, 0x11223344);
    uint64_t v = b.version();
    EXPECT_EQ(b.getPixel32(3, 1), 0x11223344u);
    // A fully transparent pixel keeps its colour: 0x00FFFFFF is read back unchanged, which storage
    // multiplied by alpha could not do.
    b.setPixel32(0, 0, 0x00FFFFFF);
    EXPECT_GT(b.version(), v);
    EXPECT_EQ(b.getPixel32(0, 0), 0x00FFFFFFu);
    // Reading outside the bitmap gives 0, and writing outside it does nothing.
    EXPECT_EQ(b.getPixel32(9, 9), 0u);
    b.setPixel32(-1, 0, 0xFFFFFFFF); // ignored

    // Without transparency the alpha given is replaced by 0xFF, both for the initial fill and for
    // later writes.
    engine::BitmapData opaque(2, 2, false, 0x00123456);
    EXPECT_EQ(opaque.getPixel32(1, 1), 0xFF123456u);
    opaque.fillRect({-5, -5, 6, 100}, 0x00ABCDEF); // clipped to column 0
    EXPECT_EQ(opaque.getPixel32(0, 1), 0xFFABCDEFu);
    EXPECT_EQ(opaque.getPixel32(1, 1), 0xFF123456u);

    auto copy = b.clone();
    // The clone has to outlive its origin, so disposing b must not take the copy's pixels along.
    b.dispose();
    EXPECT_EQ(b.width(), 0);
    EXPECT_EQ(copy->getPixel32(3, 1), 0x11223344u);
}

TEST(BitmapData, SetPixelsByteOrders) {
    engine::BitmapData b(2, 1, true);
    // Big-endian ARGB means the bytes come in the order alpha, red, green, blue.
    const uint8_t argb[] = {0x80, 0x10, 0x20, 0x30, 0xFF, 0x40, 0x50, 0x60};
    b.setPixels({0, 0, 2, 1}, argb, engine::PixelOrder::ARGB_BE);
    EXPECT_EQ(b.getPixel32(0, 0), 0x80102030u);
    EXPECT_EQ(b.getPixel32(1, 0), 0xFF405060u);
    // Six bytes hold one whole pixel and half of the next. The first gets alpha 0xFF whatever its
    // fourth byte says; the second is not written and keeps 0xFF405060 from the call above.
    const uint8_t bgrx[] = {0x30, 0x20, 0x10, 0x00, 0x60, 0x50};
    b.setPixels({0, 0, 2, 1}, bgrx, engine::PixelOrder::BGRX); // short buffer: one pixel
    EXPECT_EQ(b.getPixel32(0, 0), 0xFF102030u);
    EXPECT_EQ(b.getPixel32(1, 0), 0xFF405060u);
}

TEST(BitmapData, ASharedImageIsReadInPlaceAndCopiedBeforeTheFirstWrite) {
    auto source = std::make_shared<const engine::Image>(3, 2, 0xFF102030u);
    const uint8_t argb[] = {0xFF, 0xAA, 0xBB, 0xCC};
    engine::DisplayBitmap brush(std::make_shared<engine::BitmapData>(1, 1, true, 0xFFFFFFFFu));
    // Each entry changes pixel (1, 1) by a different route to something other than the source's
    // colour, so the loop can make the same checks for all of them. A new method that writes
    // pixels belongs in this list.
    const std::vector<std::pair<const char*, std::function<void(engine::BitmapData&)>>> writes = {
        {"setPixel32", [](engine::BitmapData& b) { b.setPixel32(1, 1, 0xFFFFFFFFu); }},
        {"fillRect",
         [](engine::BitmapData& b) {
             b.fillRect({1, 1, 1, 1}, 0xFFFFFFFFu);
         }},
        {"setPixels",
         [&](engine::BitmapData& b) {
             b.setPixels({1, 1, 1, 1}, argb);
         }},
        {"draw",
         [&](engine::BitmapData& b) {
             b.draw(brush, engine::Matrix{1, 0, 0, 1, 1, 1});
         }},
        {"editImage", [](engine::BitmapData& b) { b.editImage().setPixel32(1, 1, 0xFFFFFFFFu); }},
    };
    for (const auto& [name, write] : writes) {
        auto bitmap = engine::BitmapData::fromImage(source);
        ASSERT_TRUE(bitmap->sharesPixels()) << name;
        // Comparing addresses proves that nothing was copied; equal pixels alone would not.
        EXPECT_EQ(&bitmap->image(), source.get()) << name;
        EXPECT_EQ(bitmap->width(), 3);
        EXPECT_EQ(bitmap->texture().width(), 3);
        // Taken before the write, so it shows below that one sharer's change does not reach
        // another.
        auto twin = bitmap->clone();
        EXPECT_EQ(&twin->image(), source.get()) << "a clone of shared pixels shares them too";

        // Must be read before the write, as the expectation is that it has risen since.
        const uint64_t version = bitmap->version();
        write(*bitmap);
        EXPECT_FALSE(bitmap->sharesPixels()) << name;
        EXPECT_GT(bitmap->version(), version) << name;
        EXPECT_NE(bitmap->getPixel32(1, 1), 0xFF102030u) << name;
        EXPECT_EQ(bitmap->getPixel32(0, 0), 0xFF102030u) << name << ": the rest is copied";
        EXPECT_EQ(source->getPixel32(1, 1), 0xFF102030u) << name << ": the source stays";
        EXPECT_EQ(twin->getPixel32(1, 1), 0xFF102030u) << name;
    }
    // Disposing a sharer gives up its own hold on the image and leaves the image itself as it was.
    auto gone = engine::BitmapData::fromImage(source);
    gone->dispose();
    EXPECT_EQ(gone->width(), 0);
    EXPECT_EQ(source->width(), 3);
    EXPECT_EQ(engine::BitmapData::fromImage(nullptr), nullptr);
}

TEST(Batching, OneCallPerRunOfSharedStateInOrder) {
    engine::BitmapData a(4, 4), b(4, 4);
    engine::GraphicsShader shader;
    struct Step {
        const engine::BitmapData* texture;
        bool smoothing;
        engine::GraphicsShader* shader;
        engine::BlendMode blend;
    };
    // From one step to the next at most one property differs, so each break between batches has a
    // single cause. The two equal pairs, at the start and at the end, are the ones that merge.
    const std::vector<Step> steps{
        {&a, false, nullptr, engine::BlendMode::Normal},
        {&a, false, nullptr, engine::BlendMode::Normal},
        {&b, false, nullptr, engine::BlendMode::Normal}, // texture
        {&a, false, nullptr, engine::BlendMode::Normal}, // back: order is never changed
        {&a, true, nullptr, engine::BlendMode::Normal},  // smoothing
        {&a, true, &shader, engine::BlendMode::Normal},  // shader
        {&a, true, &shader, engine::BlendMode::Add},     // blend
        {&a, true, &shader, engine::BlendMode::Add},
    };
    engine::QuadBatcher batcher;
    engine::NullRenderer null;
    null.beginFrame(10, 10);
    for (const auto& s : steps) {
        engine::Quad q;
        // The quad holds the texture's address, so a and b have to live as long as the quads are
        // in use.
        q.texture = &s.texture->texture();
        q.source = {0, 0, 4, 4};
        q.smoothing = s.smoothing;
        q.shader = s.shader;
        q.blend = s.blend;
        batcher.add(q, 4, 4);
        null.drawQuad(q);
    }
    std::vector<uint32_t> counts;
    for (const auto& batch : batcher.batches()) {
        counts.push_back(batch.quadCount);
    }
    // The counts add up to the 8 steps. The second use of texture a starts a batch of its own
    // instead of joining the first, since moving it ahead of b would change what covers what.
    EXPECT_EQ(counts, (std::vector<uint32_t>{2, 1, 1, 1, 1, 2}));
    EXPECT_EQ(null.drawCalls(), 6);
    // Merging saves calls, not vertices: 8 quads still need 32.
    EXPECT_EQ(batcher.vertices().size(), steps.size() * 4);
}

} // namespace

namespace {

// The PNG file of a small image with distinct pixels, as bytes.
std::shared_ptr<const std::vector<uint8_t>> pngBytes(engine::Image& image) {
    // Overwrites the image passed in, so the caller can compare decoded pixels with it afterwards.
    // Red is x * 40 and blue y * 40, which fit a byte while neither side exceeds 7 pixels.
    for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x) {
            image.setPixel32(x, y, 0xFF000000u | uint32_t(x * 40) << 16 | uint32_t(y * 40));
        }
    }
    // The process id keeps test processes running at the same time from overwriting each other's
    // file.
    const auto path = std::filesystem::temp_directory_path() /
                      ("zestrel-bitmap-" + std::to_string(::getpid()) + ".png");
    EXPECT_TRUE(image.savePNG(path.string()));
    std::ifstream in(path, std::ios::binary);
    auto bytes = std::make_shared<std::vector<uint8_t>>((std::istreambuf_iterator<char>(in)),
                                                        std::istreambuf_iterator<char>());
    std::filesystem::remove(path);
    return bytes;
}

} // namespace

// A bitmap decoded from a file, or one still a solid fill, lets its pixels go and makes them
// again for the next read, until a write makes the pixels its own.
TEST(BitmapData, DecodedFromAFileItsPixelsCanGoAndComeBack) {
    engine::Image source(5, 3);
    auto bytes = pngBytes(source);
    auto decoded = engine::Image::decode(*bytes);
    ASSERT_TRUE(decoded);
    // Takes the encoded bytes along with the decoded image; the bytes are what the pixels are made
    // from again after a drop.
    auto bitmap = engine::BitmapData::fromEncoded(bytes, *decoded);
    ASSERT_TRUE(bitmap->restorable());
    const uint64_t version = bitmap->version();

    ASSERT_TRUE(bitmap->dropDecodedPixels());
    EXPECT_EQ(bitmap->pixelBytes(), 0u);
    EXPECT_FALSE(bitmap->dropDecodedPixels()) << "nothing left to free";
    // Size and texture width still answer while no pixels are held.
    EXPECT_EQ(bitmap->width(), 5);
    EXPECT_EQ(bitmap->height(), 3);
    EXPECT_EQ(bitmap->texture().width(), 5);
    auto copy = bitmap->clone();
    // This read brings the pixels back, 5 × 3 at 4 bytes each, as the next line counts.
    EXPECT_EQ(bitmap->getPixel32(4, 2), source.getPixel32(4, 2));
    EXPECT_EQ(bitmap->pixelBytes(), 5u * 3 * 4);
    EXPECT_EQ(bitmap->version(), version) << "the same pixels again are no change";

    // From here on the file's bytes no longer describe the bitmap, and dropping its pixels would
    // lose the green one.
    bitmap->setPixel32(0, 0, 0xFF00FF00u);
    EXPECT_FALSE(bitmap->restorable());
    EXPECT_FALSE(bitmap->dropDecodedPixels()) << "a written bitmap keeps its pixels";
    EXPECT_EQ(bitmap->getPixel32(0, 0), 0xFF00FF00u);

    // The clone made while the pixels were gone reads the file's pixels, unaffected.
    EXPECT_TRUE(copy->restorable());
    EXPECT_EQ(copy->width(), 5);
    EXPECT_EQ(copy->getPixel32(0, 0), source.getPixel32(0, 0));
    EXPECT_EQ(copy->getPixel32(3, 1), source.getPixel32(3, 1));

    // A new bitmap is its fill until written; one written, or made from an image, keeps its own.
    engine::BitmapData solid(3, 2, false, 0x00112233u);
    ASSERT_TRUE(solid.dropDecodedPixels());
    EXPECT_EQ(solid.width(), 3);
    EXPECT_EQ(solid.getPixel32(2, 1), 0xFF112233u);
    // The fill covers one pixel while the rest are gone, so the old colour has to be restored
    // first or (2, 1) would be lost.
    solid.fillRect({0, 0, 1, 1}, 0xFF000000u);
    EXPECT_FALSE(solid.dropDecodedPixels());
    EXPECT_EQ(solid.getPixel32(0, 0), 0xFF000000u);
    EXPECT_EQ(solid.getPixel32(2, 1), 0xFF112233u);
    // Made from a bare image, it has neither bytes nor a fill to go back to, so it refuses to drop
    // its pixels.
    engine::BitmapData plain{engine::Image(source)};
    EXPECT_FALSE(plain.restorable());
    EXPECT_FALSE(plain.dropDecodedPixels());
    EXPECT_EQ(plain.getPixel32(1, 1), source.getPixel32(1, 1));
}
