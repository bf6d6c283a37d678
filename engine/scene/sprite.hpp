#pragma once

#include "engine/anim/animation_controller.hpp"
#include "engine/gfx/color_transform.hpp"
#include "engine/gfx/graphics_shader.hpp"
#include "engine/gfx/image.hpp"
#include "engine/gfx/quad.hpp"
#include "engine/scene/frame.hpp"
#include "engine/scene/graphic.hpp"
#include "engine/scene/object.hpp"
#include "engine/util/color.hpp"

#include <memory>
#include <optional>
#include <string>

namespace engine {

// An object drawn from the frames of a graphic.
class Sprite : public Object {
public:
    Sprite(double x = 0, double y = 0);
    Sprite(double x, double y, std::shared_ptr<Graphic> graphic);
    Sprite(double x, double y, const std::string& assetId);

    Point offset; // drawn at position − offset
    Point origin; // pivot of scale and rotation, in frame pixels
    Point scale{1, 1};
    bool flipX = false;
    bool flipY = false;
    bool antialiasing = false;
    std::shared_ptr<GraphicsShader> shader;
    // In pixels of the unscaled source frame; applied to whichever frame is shown.
    std::optional<Rect> clipRect;
    BlendMode blend = BlendMode::Normal;
    // Extra offsets on top of the colour tint (the multipliers are the tint's).
    ColorTransform colorTransform;

    double frameWidth = 0;
    double frameHeight = 0;

    double alpha() const { return alpha_; }
    void setAlpha(double a);
    // RGB tint; the alpha byte is ignored.
    Color color() const { return color_; }
    void setColor(Color rgb) { color_ = Color(rgb.rgb() | 0xFF000000u); }

    // Graphic sources. A missing source leaves the sprite unchanged (logged).
    Sprite& loadGraphic(const std::string& assetId, bool animated = false, int frameW = 0,
                        int frameH = 0, bool unique = false, const std::string& key = "");
    Sprite& loadGraphic(std::shared_ptr<BitmapData> bitmap, bool animated = false, int frameW = 0,
                        int frameH = 0, bool unique = false, const std::string& key = "");
    Sprite& loadGraphic(std::shared_ptr<Graphic> graphic, bool animated = false, int frameW = 0,
                        int frameH = 0);
    Sprite& loadGraphic(const Image& image, bool animated = false, int frameW = 0, int frameH = 0,
                        bool unique = false, const std::string& key = "");
    Sprite& makeGraphic(int width, int height, Color argb = Color::WHITE, bool unique = false,
                        const std::string& key = "");

    // Null frames leave the sprite without frames (it then draws nothing). Animations are
    // dropped: their indices belonged to the old frames.
    virtual void setFrames(std::shared_ptr<FrameCollection> frames);
    const std::shared_ptr<FrameCollection>& frames() const { return frames_; }
    int numFrames() const { return frames_ ? frames_->size() : 0; }
    const Frame* frame() const;
    int frameIndex() const { return frameIndex_; }
    // Shows frame `index` of the collection (frame size follows).
    void setFrameIndex(int index);
    std::shared_ptr<Graphic> graphic() const;
    std::shared_ptr<BitmapData> pixels() const;
    void setPixels(std::shared_ptr<BitmapData> bitmap);

    AnimationController& animation() { return animation_; }
    const AnimationController& animation() const { return animation_; }

    void setGraphicSize(int width, int height = 0);
    void updateHitbox();
    void centerOffsets(bool adjustPosition = false);
    void centerOrigin();
    Point getGraphicMidpoint() const;

    // Motion, then the animation.
    void update(double elapsed) override;
    void draw() override;
    void destroy() override;

    // The quad for one camera in world-after-scroll units; false when nothing shows.
    bool buildQuad(const Camera& camera, Quad& quad) const;

protected:
    // Advances the animation controller.
    virtual void updateAnimation(double elapsed);
    // The quad of any frame of `frames` drawn with this sprite's transform, tint and flips
    // (bars draw their fill and backdrops their tiles this way).
    bool buildFrameQuad(const Camera& camera, const FrameCollection& frames, int index,
                        const std::optional<Rect>& clip, Quad& quad) const;

private:
    void frameChanged();

    double alpha_ = 1;
    Color color_ = Color::WHITE;
    std::shared_ptr<FrameCollection> frames_;
    int frameIndex_ = -1;
    AnimationController animation_{*this};
};

// The graphic of an image asset: the cached one under `key` (the id when empty) unless
// `unique`, else decoded through the asset layer and cached. Null when the asset is missing
// (the asset layer logs that once per id).
std::shared_ptr<Graphic> graphicFromAsset(const std::string& assetId, bool unique,
                                          const std::string& key);

} // namespace engine
