/*
 * Collects quads into batches and draws them with OpenGL onto the screen or a stack of offscreen
 * images. A frame runs from beginFrame to endFrame; between them drawQuad only queues, and flush
 * uploads the textures, picks the programs and issues the draw calls. Whatever changes the target,
 * the clip or the picture outside the batcher flushes first, so the drawing order holds. A clear
 * of a whole target also waits in its state until quads are flushed or the target is finished, and
 * an opaque quad that covers everything can cancel it.
 */
#include "engine/gfx/gl_renderer.hpp"

#include "engine/gfx/bitmap_data.hpp"
#include "engine/gfx/gl_program.hpp"
#include "engine/gfx/quad_area.hpp"
#include "engine/gfx/render_target.hpp"
#include "engine/util/error.hpp"
#include "engine/util/log.hpp"

#include <epoxy/gl.h>

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <cstring>
#include <span>

namespace engine {
namespace {

// Colours leave the shader premultiplied, so the source factor for Normal is GL_ONE and not its
// alpha. Multiply gives s * d + d * (1 - s.a), and Screen gives s + d * (1 - s).
void setBlend(BlendMode mode) {
    switch (mode) {
    case BlendMode::Normal:
        glBlendFunc(GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
        break;
    case BlendMode::Add:
        glBlendFunc(GL_ONE, GL_ONE);
        break;
    case BlendMode::Multiply:
        glBlendFunc(GL_DST_COLOR, GL_ONE_MINUS_SRC_ALPHA);
        break;
    case BlendMode::Screen:
        glBlendFunc(GL_ONE, GL_ONE_MINUS_SRC_COLOR);
        break;
    }
}

// Premultiplied copy of straight-alpha RGBA8 pixels; whether every pixel is opaque.
bool premultiply(std::span<const uint8_t> in, std::vector<uint8_t>& out) {
    out.resize(in.size());
    unsigned all = 255;
    for (size_t i = 0; i + 3 < in.size(); i += 4) {
        unsigned a = in[i + 3];
        // The AND stays 255 only while each alpha is 255; one lower value clears a bit for good.
        all &= a;
        // Adding 127 rounds to the nearest value: 200 at alpha 128 gives (25600 + 127) / 255 =
        // 100.
        out[i] = uint8_t((in[i] * a + 127) / 255);
        out[i + 1] = uint8_t((in[i + 1] * a + 127) / 255);
        out[i + 2] = uint8_t((in[i + 2] * a + 127) / 255);
        out[i + 3] = uint8_t(a);
    }
    return all == 255;
}

} // namespace

GLRenderer::GLRenderer() {
    // Checked before any GL object is made, so a throw here leaves nothing to free.
    if (!epoxy_gl_version()) {
        throw Error("no OpenGL context is current");
    }
    // This number marks the textures, framebuffers and programs made under the context; a
    // different mark later means the object has to be made again.
    context_ = startGlContext();
    glGetIntegerv(GL_MAX_TEXTURE_SIZE, &maxTextureSize_);
    glGenVertexArrays(1, &vao_);
    // The vertex array records the index buffer and the attribute layout, so it must be bound
    // before them. flush then needs to bind only the array to get both back.
    glBindVertexArray(vao_);
    glGenBuffers(1, &vbo_);
    glGenBuffers(1, &ibo_);
    glBindBuffer(GL_ARRAY_BUFFER, vbo_);
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, ibo_);
    auto attrib = [](unsigned slot, int size, size_t offset) {
        // glVertexAttribPointer takes the buffer bound to GL_ARRAY_BUFFER at this moment, and the
        // pointer is a byte offset into it.
        glEnableVertexAttribArray(slot);
        glVertexAttribPointer(slot, size, GL_FLOAT, GL_FALSE, sizeof(QuadVertex),
                              reinterpret_cast<const void*>(offset));
    };
    attrib(kAttrPosition, 2, offsetof(QuadVertex, x));
    attrib(kAttrTexCoord, 2, offsetof(QuadVertex, u));
    attrib(kAttrAlpha, 1, offsetof(QuadVertex, alpha));
    attrib(kAttrMultiplier, 4, offsetof(QuadVertex, multiplier));
    attrib(kAttrOffset, 4, offsetof(QuadVertex, offset));
    // Filtering sits in samplers, not in the textures, so one texture can be drawn smooth in one
    // batch and sharp in the next. The filters use no mipmaps, as the textures have only level 0.
    glGenSamplers(2, samplers_);
    for (int i = 0; i < 2; ++i) {
        GLint filter = i == 0 ? GL_NEAREST : GL_LINEAR;
        glSamplerParameteri(samplers_[i], GL_TEXTURE_MIN_FILTER, filter);
        glSamplerParameteri(samplers_[i], GL_TEXTURE_MAG_FILTER, filter);
        glSamplerParameteri(samplers_[i], GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
        glSamplerParameteri(samplers_[i], GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    }
    defaultShader_ = std::make_unique<GraphicsShader>();
    glDisable(GL_DEPTH_TEST);
    glDisable(GL_CULL_FACE);
    glEnable(GL_BLEND);
}

GLRenderer::~GLRenderer() {
    // Needs the context to be current, like the deletes below.
    deleteGarbage();
    glDeleteSamplers(2, samplers_);
    glDeleteBuffers(1, &vbo_);
    glDeleteBuffers(1, &ibo_);
    glDeleteVertexArrays(1, &vao_);
}

// Runs the deletes that other objects queued when they were destroyed. GL calls need the context,
// which is current here.
void GLRenderer::deleteGarbage() {
    drainGlDeletes([](GlObject kind, unsigned id) {
        switch (kind) {
        case GlObject::Texture:
            glDeleteTextures(1, &id);
            break;
        case GlObject::Framebuffer:
            glDeleteFramebuffers(1, &id);
            break;
        case GlObject::Program:
            glDeleteProgram(id);
            break;
        }
    });
}

void GLRenderer::beginFrame(int width, int height) {
    deleteGarbage();
    drawCalls_ = 0;
    pixelsShaded_ = 0;
    // The first entry is the screen, marked by a null target, and stays at the bottom of the stack
    // for the whole frame. Its size is what readPixels uses for the screen.
    targets_.clear();
    targets_.push_back({nullptr, width, height, std::nullopt, std::nullopt});
    bindTarget(targets_.back());
}

void GLRenderer::endFrame() {
    flush();
    if (!targets_.empty()) {
        // flush leaves a waiting clear alone when no quads are queued, so a frame that was only
        // cleared is finished here.
        clearNow(targets_.back());
    }
}

// Makes the target's texture and framebuffer at first use, or again after the context changed,
// then sets the viewport and the clip.
void GLRenderer::bindTarget(const TargetState& state) {
    if (!state.target) {
        glBindFramebuffer(GL_FRAMEBUFFER, 0);
    } else {
        RenderTarget& t = *state.target;
        // Must come before the tests for 0 below, or ids from an earlier context would be taken
        // for live ones.
        t.dropIfStale(context_);
        const Texture& tex = t.texture();
        if (!tex.glId) {
            glGenTextures(1, &tex.glId);
            tex.glContext = context_;
            glBindTexture(GL_TEXTURE_2D, tex.glId);
            // The null pointer reserves storage without filling it; the contents are undefined
            // until something is drawn or cleared.
            glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, t.width(), t.height(), 0, GL_RGBA,
                         GL_UNSIGNED_BYTE, nullptr);
            tex.uploadedVersion = 0;
        }
        if (!t.fbo) {
            glGenFramebuffers(1, &t.fbo);
            t.fboContext = context_;
            glBindFramebuffer(GL_FRAMEBUFFER, t.fbo);
            glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, tex.glId,
                                   0);
            if (glCheckFramebufferStatus(GL_FRAMEBUFFER) != GL_FRAMEBUFFER_COMPLETE) {
                warnOnce("fbo-incomplete", "an offscreen image could not be created");
            }
        }
        glBindFramebuffer(GL_FRAMEBUFFER, t.fbo);
    }
    glViewport(0, 0, state.width, state.height);
    applyClip(state);
}

void GLRenderer::applyClip(const TargetState& state) {
    if (!state.clip) {
        glDisable(GL_SCISSOR_TEST);
        return;
    }
    const PixelRect& c = *state.clip;
    // The screen's rows go bottom up; offscreen images keep their top row at row 0.
    int y = state.target ? c.y0 : state.height - c.y1;
    glEnable(GL_SCISSOR_TEST);
    // On a screen 720 rows high, a clip of rows 100 to 200 starts at 720 - 200 = 520, with a
    // height of 100; offscreen it starts at 100.
    glScissor(c.x0, y, c.x1 - c.x0, c.y1 - c.y0);
}

Rect GLRenderer::drawableArea(const TargetState& state) const {
    if (state.clip) {
        const PixelRect& c = *state.clip;
        return {double(c.x0), double(c.y0), double(c.x1 - c.x0), double(c.y1 - c.y0)};
    }
    return {0, 0, double(state.width), double(state.height)};
}

void GLRenderer::pushTarget(RenderTarget& target) {
    // The queued quads belong to the target below and must be drawn before another framebuffer is
    // bound. The new state keeps a pointer to `target`, which has to live until it is popped.
    flush();
    targets_.push_back({&target, target.width(), target.height(), std::nullopt, std::nullopt});
    bindTarget(targets_.back());
}

void GLRenderer::popTarget() {
    flush();
    if (!targets_.empty()) {
        // A clear still waiting would be lost with the state, so it is carried out before the pop.
        clearNow(targets_.back());
    }
    // The screen entry is never popped; an extra call just binds it again.
    if (targets_.size() > 1) {
        targets_.pop_back();
    }
    if (!targets_.empty()) {
        bindTarget(targets_.back());
    }
}

void GLRenderer::setClip(const std::optional<Rect>& clip) {
    if (targets_.empty()) {
        return;
    }
    // Quads already queued were meant for the old clip, which GL applies only when they are drawn.
    flush();
    TargetState& state = targets_.back();
    if (!clip) {
        state.clip.reset();
    } else {
        PixelRect r{int(std::lround(clip->x)), int(std::lround(clip->y)),
                    int(std::lround(clip->right())), int(std::lround(clip->bottom()))};
        // The far edge is clamped to at least the near one, since glScissor rejects negative
        // sizes. On a target 100 wide, a clip from 120 to 150 becomes 100 to 100, and nothing is
        // drawn.
        r.x0 = std::clamp(r.x0, 0, state.width);
        r.x1 = std::clamp(r.x1, r.x0, state.width);
        r.y0 = std::clamp(r.y0, 0, state.height);
        r.y1 = std::clamp(r.y1, r.y0, state.height);
        state.clip = r;
    }
    applyClip(state);
}

// `state` must be the bound target. The clear was asked for the whole target, so the clip is
// switched off around it and put back.
void GLRenderer::clearNow(TargetState& state) {
    if (!state.pendingClear) {
        return;
    }
    Color c = *state.pendingClear;
    state.pendingClear.reset();
    // Targets hold premultiplied colours, so the clear colour is multiplied by its alpha as well.
    double a = c.alphaFloat();
    glClearColor(float(c.redFloat() * a), float(c.greenFloat() * a), float(c.blueFloat() * a),
                 float(a));
    if (state.clip) {
        glDisable(GL_SCISSOR_TEST);
    }
    glClear(GL_COLOR_BUFFER_BIT);
    if (state.clip) {
        glEnable(GL_SCISSOR_TEST);
    }
    pixelsShaded_ += double(state.width) * state.height;
}

void GLRenderer::clear(Color c) {
    if (targets_.empty()) {
        return;
    }
    // Quads queued earlier are drawn now, so that only later ones sit on top of this clear.
    flush();
    TargetState& state = targets_.back();
    const std::optional<PixelRect>& clip = state.clip;
    if (!clip ||
        (clip->x0 <= 0 && clip->y0 <= 0 && clip->x1 >= state.width && clip->y1 >= state.height)) {
        // Replaces a clear that is still waiting, because this one would cover it completely.
        state.pendingClear = c;
        return;
    }
    // An earlier clear of the whole target has to land first; done later, it would wipe out the
    // part cleared below.
    clearNow(state);
    if (clip->x1 <= clip->x0 || clip->y1 <= clip->y0) {
        return;
    }
    double a = c.alphaFloat();
    glClearColor(float(c.redFloat() * a), float(c.greenFloat() * a), float(c.blueFloat() * a),
                 float(a));
    // The scissor test is on for this clip, so only its pixels are cleared.
    glClear(GL_COLOR_BUFFER_BIT);
    pixelsShaded_ += double(clip->x1 - clip->x0) * (clip->y1 - clip->y0);
}

// Returns whether the texture can be drawn, uploading the bitmap when its version has moved on
// since the last upload. An upload leaves the texture bound.
bool GLRenderer::prepareTexture(const Texture& texture) {
    if (texture.width() <= 0 || texture.height() <= 0) {
        return false;
    }
    if (texture.width() > maxTextureSize_ || texture.height() > maxTextureSize_) {
        warnOnce("texture-too-big:" + texture.key(),
                 "image \"" + texture.key() + "\" is larger than the GPU allows; not drawn");
        return false;
    }
    texture.dropIfStale(context_);
    const BitmapData* source = texture.source();
    // A texture without a bitmap, such as that of an offscreen image, has nothing to upload and is
    // ready once it has an id.
    if (!source) {
        return texture.glId != 0;
    }
    if (texture.glId && texture.uploadedVersion == source->version()) {
        return true;
    }
    if (!texture.glId) {
        glGenTextures(1, &texture.glId);
        texture.glContext = context_;
    }
    // Premultiplied and sent in bands of rows, so neither the scratch space nor (for a bitmap
    // whose pixels were dropped) the decoded picture is ever held whole.
    const int width = source->width(), height = source->height();
    glBindTexture(GL_TEXTURE_2D, texture.glId);
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, width, height, 0, GL_RGBA, GL_UNSIGNED_BYTE, nullptr);
    const size_t rowBytes = size_t(width) * 4;
    // About 1 MiB a band: an image 1024 wide has 4096 bytes a row and goes up 256 rows at a time.
    // Rows longer than 1 MiB go one by one.
    const int bandRows = std::max(1, int((1u << 20) / std::max<size_t>(rowBytes, 1)));
    std::vector<uint8_t> scratch;
    bool opaque = true;
    source->readBands(bandRows, [&](int y, int rows, std::span<const uint8_t> rgba) {
        // &= still calls premultiply after a band that was not opaque; && would skip the call and
        // send the scratch of the band before.
        opaque &= premultiply(rgba, scratch);
        glTexSubImage2D(GL_TEXTURE_2D, 0, 0, y, width, rows, GL_RGBA, GL_UNSIGNED_BYTE,
                        scratch.data());
    });
    texture.opaque = opaque;
    texture.uploadedVersion = source->version();
    // The GPU holds the pixels now; a bitmap that can decode its file again lets its copy go.
    source->dropDecodedPixels();
    return true;
}

// Only queues the quad. The texture's pixels are read at the next flush, so a bitmap written
// before then shows its new pixels here too.
void GLRenderer::drawQuad(const Quad& quad) {
    if (!quad.texture || quad.alpha <= 0) {
        return;
    }
    const Texture& t = *quad.texture;
    if (t.width() <= 0 || t.height() <= 0 || t.width() > maxTextureSize_ ||
        t.height() > maxTextureSize_) {
        prepareTexture(t); // logs the oversized case
        return;
    }
    if (targets_.empty()) {
        return;
    }
    TargetState& target = targets_.back();
    // Quads wholly outside the target (or its clip) never reach GL. Quads wait in the batcher, and
    // a clear of the whole target waits until they are drawn: an opaque quad over everything makes
    // both unneeded.
    double area = clippedArea(quad, drawableArea(target));
    if (area <= 0) {
        return;
    }
    // This test must come before the quad is added, because the batcher is emptied here.
    if (hidesEverythingBelow(quad, target)) {
        // Nothing drawn so far inside the clip can show: the batched quads go, and so does a
        // pending clear of the whole target when the quad covers all of it.
        pixelsShaded_ -= batchedArea_;
        batcher_.clear();
        batchedArea_ = 0;
        if (!target.clip ||
            drawableArea(target) == Rect{0, 0, double(target.width), double(target.height)}) {
            target.pendingClear.reset();
        }
    }
    pixelsShaded_ += area;
    batchedArea_ += area;
    batcher_.add(quad, t.width(), t.height());
}

// Gives the program for `shader`, or the default one for null or a failed build; null means that
// the default failed too. The failed object is kept, so a broken shader is compiled and logged
// once per context, not at each draw.
const GlProgram* GLRenderer::programFor(GraphicsShader* shader) {
    GraphicsShader* s = shader ? shader : defaultShader_.get();
    if (!s->gl || s->gl->context != context_) {
        s->gl = GlProgram::build(*s);
    }
    if (s->gl->failed && s != defaultShader_.get()) {
        return programFor(nullptr);
    }
    return s->gl->failed ? nullptr : s->gl.get();
}

bool GLRenderer::hidesEverythingBelow(const Quad& q, const TargetState& target) const {
    const Texture& t = *q.texture;
    // Any of these could let the picture below show through. Changes to red, green or blue don't
    // matter, since only alpha decides that.
    if (q.shader || q.blend != BlendMode::Normal || q.alpha < 1 || q.color.alphaMultiplier < 1 ||
        q.color.alphaOffset < 0) {
        return false;
    }
    // Opacity is known for the pixels last uploaded.
    const BitmapData* source = t.source();
    // A bitmap not yet uploaded, or written since, counts as see-through; the quad is then simply
    // drawn over the others.
    if (!source || !t.glId || !t.opaque || t.uploadedVersion != source->version()) {
        return false;
    }
    return quadCovers(q, drawableArea(target));
}

void GLRenderer::flush() {
    batchedArea_ = 0;
    // With no quads to draw, a waiting clear goes on waiting, so a later quad can still cancel it.
    if (batcher_.empty() || targets_.empty()) {
        batcher_.clear();
        return;
    }
    // The clear waiting under these quads.
    clearNow(targets_.back());
    const TargetState& target = targets_.back();
    const auto& vertices = batcher_.vertices();
    size_t quads = vertices.size() / 4;
    glBindVertexArray(vao_);
    glBindBuffer(GL_ARRAY_BUFFER, vbo_);
    glBufferData(GL_ARRAY_BUFFER, GLsizeiptr(vertices.size() * sizeof(QuadVertex)), vertices.data(),
                 GL_STREAM_DRAW);
    // The indices depend only on a quad's number, so the buffer is kept between flushes and grows
    // by doubling: 1500 quads take it from 1024 to 2048, which is 12288 indices.
    if (quads > indexCapacity_) {
        size_t capacity = indexCapacity_ ? indexCapacity_ : 1024;
        while (capacity < quads) {
            capacity *= 2;
        }
        std::vector<uint32_t> indices(capacity * 6);
        for (size_t i = 0; i < capacity; ++i) {
            uint32_t b = uint32_t(i * 4);
            uint32_t* q = &indices[i * 6];
            // Two triangles, 0-1-2 and 0-2-3, share the diagonal of the quad's four vertices.
            q[0] = b;
            q[1] = b + 1;
            q[2] = b + 2;
            q[3] = b;
            q[4] = b + 2;
            q[5] = b + 3;
        }
        glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, ibo_);
        glBufferData(GL_ELEMENT_ARRAY_BUFFER, GLsizeiptr(indices.size() * sizeof(uint32_t)),
                     indices.data(), GL_STATIC_DRAW);
        indexCapacity_ = capacity;
    }
    // Pixels to clip space; offscreen images keep their top row at texture row 0.
    float sx = 2.0f / float(target.width), sy = 2.0f / float(target.height);
    float flip = target.target ? 1.0f : -1.0f;
    // In column order, with the shift in the last four numbers. On a screen 800 wide, x = 800
    // gives 800 * 0.0025 - 1 = 1, and y = 0 gives 1, the top; offscreen, y = 0 gives -1, which is
    // texture row 0.
    const float projection[16] = {sx, 0, 0, 0, 0, sy * flip, 0, 0, 0, 0, 1, 0, -1, -flip, 0, 1};

    glActiveTexture(GL_TEXTURE0);
    for (const auto& batch : batcher_.batches()) {
        const Texture& tex = *batch.key.texture;
        // May bind and fill textures, so the bind for drawing comes after it. A texture that isn't
        // ready loses its batch and the others go on.
        if (!prepareTexture(tex)) {
            continue;
        }
        const GlProgram* program = programFor(batch.key.shader);
        if (!program) {
            continue;
        }
        glUseProgram(program->id);
        glUniformMatrix4fv(program->matrix, 1, GL_FALSE, projection);
        glUniform1i(program->bitmap, 0);
        glUniform2f(program->textureSize, float(tex.width()), float(tex.height()));
        glUniform1i(program->hasTransform, 1);
        glUniform1i(program->hasColorTransform, batch.hasColorTransform ? 1 : 0);
        glUniform1i(program->openflHasColorTransform, batch.hasColorTransform ? 1 : 0);
        // After a fall back to the default program the shader's parameters have no place to go.
        // Values are read now, so quads queued earlier use what the shader holds at flush time.
        if (batch.key.shader && program == batch.key.shader->gl.get()) {
            program->uploadParameters(batch.key.shader->data());
        }
        glBindTexture(GL_TEXTURE_2D, tex.glId);
        // A bound sampler overrides the filter settings of the texture itself.
        glBindSampler(0, samplers_[batch.key.smoothing ? 1 : 0]);
        // Opaque texels drawn normally replace the pixels below: blending would change nothing.
        bool replaces = batch.key.blend == BlendMode::Normal && !batch.key.shader &&
                        batch.keepsAlpha && tex.opaque && tex.source();
        if (replaces) {
            glDisable(GL_BLEND);
        } else {
            glEnable(GL_BLEND);
            setBlend(batch.key.blend);
        }
        // The last argument is a byte offset into the index buffer: a batch starting at quad 10
        // begins at 10 * 6 * 4 = 240.
        glDrawElements(
            GL_TRIANGLES, GLsizei(batch.quadCount * 6), GL_UNSIGNED_INT,
            reinterpret_cast<const void*>(size_t(batch.firstQuad) * 6 * sizeof(uint32_t)));
        drawCalls_++;
    }
    batcher_.clear();
}

// Reads a target, or the screen for null, into an image with straight alpha and its top row first.
// The read waits for the GPU to finish the drawing.
std::shared_ptr<Image> GLRenderer::readPixels(const RenderTarget* target) {
    flush();
    // flush reaches only the top of the stack; the target being read may lie lower with a clear
    // still waiting.
    for (TargetState& state : targets_) {
        if (state.target == target && state.pendingClear) {
            bindTarget(state);
            clearNow(state);
        }
    }
    int w, h;
    if (target) {
        target->dropIfStale(context_);
        // Without a framebuffer nothing was ever drawn to the target under this context, so there
        // is nothing to read.
        if (!target->fbo) {
            return std::make_shared<Image>(target->width(), target->height());
        }
        glBindFramebuffer(GL_FRAMEBUFFER, target->fbo);
        w = target->width();
        h = target->height();
    } else {
        glBindFramebuffer(GL_FRAMEBUFFER, 0);
        // Outside a frame the stack is empty and the screen counts as 0×0.
        w = targets_.empty() ? 0 : targets_.front().width;
        h = targets_.empty() ? 0 : targets_.front().height;
    }
    auto image = std::make_shared<Image>(w, h);
    std::vector<uint8_t> raw(size_t(w) * size_t(h) * 4);
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glReadPixels(0, 0, w, h, GL_RGBA, GL_UNSIGNED_BYTE, raw.data());
    auto& out = image->pixels();
    for (int y = 0; y < h; ++y) {
        // The screen is read bottom row first and has to be turned over; offscreen images already
        // start with the top row.
        int srcRow = target ? y : h - 1 - y;
        const uint8_t* in = raw.data() + size_t(srcRow) * size_t(w) * 4;
        uint8_t* o = out.data() + size_t(y) * size_t(w) * 4;
        for (int x = 0; x < w; ++x) {
            unsigned a = in[x * 4 + 3];
            for (int c = 0; c < 3; ++c) {
                unsigned v = in[x * 4 + c];
                // Undoes the premultiplying, with a / 2 added for rounding: 100 at alpha 128 gives
                // (25500 + 64) / 128 = 199. A colour stored above its alpha is capped at 255, and
                // alpha 0 gives black instead of a division by zero.
                o[x * 4 + c] = a ? uint8_t(std::min(255u, (v * 255 + a / 2) / a)) : 0;
            }
            o[x * 4 + 3] = uint8_t(a);
        }
    }
    // Reading bound another framebuffer, so the current target is bound again for the quads that
    // follow.
    if (!targets_.empty()) {
        bindTarget(targets_.back());
    }
    return image;
}

} // namespace engine
