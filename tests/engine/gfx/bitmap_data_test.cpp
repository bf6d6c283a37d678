#include "engine/gfx/bitmap_data.hpp"
#include "engine/gfx/graphics_shader.hpp"
#include "engine/gfx/null_renderer.hpp"
#include "engine/gfx/quad_batcher.hpp"

#include <gtest/gtest.h>

namespace {

TEST(BitmapData, WritesMarkItChangedAndRespectTransparency) {
    engine::BitmapData b(4, 2, true, 0x11223344);
    uint64_t v = b.version();
    EXPECT_EQ(b.getPixel32(3, 1), 0x11223344u);
    b.setPixel32(0, 0, 0x00FFFFFF);
    EXPECT_GT(b.version(), v);
    EXPECT_EQ(b.getPixel32(0, 0), 0x00FFFFFFu);
    EXPECT_EQ(b.getPixel32(9, 9), 0u);
    b.setPixel32(-1, 0, 0xFFFFFFFF); // ignored

    engine::BitmapData opaque(2, 2, false, 0x00123456);
    EXPECT_EQ(opaque.getPixel32(1, 1), 0xFF123456u);
    opaque.fillRect({-5, -5, 6, 100}, 0x00ABCDEF); // clipped to column 0
    EXPECT_EQ(opaque.getPixel32(0, 1), 0xFFABCDEFu);
    EXPECT_EQ(opaque.getPixel32(1, 1), 0xFF123456u);

    auto copy = b.clone();
    b.dispose();
    EXPECT_EQ(b.width(), 0);
    EXPECT_EQ(copy->getPixel32(3, 1), 0x11223344u);
}

TEST(BitmapData, SetPixelsByteOrders) {
    engine::BitmapData b(2, 1, true);
    const uint8_t argb[] = {0x80, 0x10, 0x20, 0x30, 0xFF, 0x40, 0x50, 0x60};
    b.setPixels({0, 0, 2, 1}, argb, engine::PixelOrder::ARGB_BE);
    EXPECT_EQ(b.getPixel32(0, 0), 0x80102030u);
    EXPECT_EQ(b.getPixel32(1, 0), 0xFF405060u);
    const uint8_t bgrx[] = {0x30, 0x20, 0x10, 0x00, 0x60, 0x50};
    b.setPixels({0, 0, 2, 1}, bgrx, engine::PixelOrder::BGRX); // short buffer: one pixel
    EXPECT_EQ(b.getPixel32(0, 0), 0xFF102030u);
    EXPECT_EQ(b.getPixel32(1, 0), 0xFF405060u);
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
    EXPECT_EQ(counts, (std::vector<uint32_t>{2, 1, 1, 1, 1, 2}));
    EXPECT_EQ(null.drawCalls(), 6);
    EXPECT_EQ(batcher.vertices().size(), steps.size() * 4);
}

} // namespace
