/*
 * Appends four vertices per quad and notes which runs of quads can be drawn together. A batch
 * refers to its quads by position in the shared vertex list, so the two lists must be cleared
 * together.
 */
#include "engine/gfx/quad_batcher.hpp"

namespace engine {

void QuadBatcher::add(const Quad& q, int textureWidth, int textureHeight) {
    Key key{q.texture, q.shader, q.smoothing, q.blend};
    bool colorTransform = !q.color.isIdentity();
    // Only the last batch is compared, which keeps the drawing order: textures A, B, A give three
    // batches.
    if (batches_.empty() || !(batches_.back().key == key)) {
        // Taken before this quad's vertices are added: 12 vertices so far make it quad 3.
        // keepsAlpha is left at its default, true.
        batches_.push_back({key, uint32_t(vertices_.size() / 4), 0, false});
    }
    Batch& batch = batches_.back();
    batch.quadCount++;
    batch.hasColorTransform = batch.hasColorTransform || colorTransform;
    // One quad that may lower alpha settles it for the whole batch.
    batch.keepsAlpha = batch.keepsAlpha && q.alpha >= 1 && q.color.alphaMultiplier >= 1 &&
                       q.color.alphaOffset >= 0;

    // A texture without size gives coordinates of 0 instead of a division by zero.
    float iw = textureWidth > 0 ? 1.0f / float(textureWidth) : 0.0f;
    float ih = textureHeight > 0 ? 1.0f / float(textureHeight) : 0.0f;
    float u0 = float(q.source.x) * iw, v0 = float(q.source.y) * ih;
    float u1 = float(q.source.x + q.source.width) * iw;
    float v1 = float(q.source.y + q.source.height) * ih;
    double w = q.source.width, h = q.source.height;
    const Matrix& m = q.matrix;
    const ColorTransform& c = q.color;
    QuadVertex base{0,
                    0,
                    0,
                    0,
                    float(q.alpha),
                    {float(c.redMultiplier), float(c.greenMultiplier), float(c.blueMultiplier),
                     float(c.alphaMultiplier)},
                    {float(c.redOffset / 255.0), float(c.greenOffset / 255.0),
                     float(c.blueOffset / 255.0), float(c.alphaOffset / 255.0)}};
    auto corner = [&](double x, double y, float u, float v) {
        QuadVertex vert = base;
        vert.x = float(m.a * x + m.c * y + m.tx);
        vert.y = float(m.b * x + m.d * y + m.ty);
        vert.u = u;
        vert.v = v;
        vertices_.push_back(vert);
    };
    // Top left, top right, bottom right, bottom left of the source. In a texture 128 wide, a
    // source at x = 32 and 64 wide gives u0 = 0.25 and u1 = 0.75.
    corner(0, 0, u0, v0);
    corner(w, 0, u1, v0);
    corner(w, h, u1, v1);
    corner(0, h, u0, v1);
}

} // namespace engine
