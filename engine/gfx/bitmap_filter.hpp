#pragma once

#include "engine/gfx/graphics_shader.hpp"

#include <memory>
#include <vector>

namespace engine {

// A pass over a finished camera or game image.
class BitmapFilter {
public:
    virtual ~BitmapFilter() = default;
    // The shader that reads the previous image as `bitmap`; null skips the pass.
    virtual GraphicsShader* shader() const = 0;
    // True while the pass would leave every pixel as it is; such a pass is not run.
    virtual bool passesThrough() const { return false; }
    // The shader of a pass that changes the image; null when there is nothing to run.
    GraphicsShader* activeShader() const { return passesThrough() ? nullptr : shader(); }
};

// A filter that runs one shader; the same filter object may sit on several cameras.
class ShaderFilter : public BitmapFilter {
public:
    explicit ShaderFilter(std::shared_ptr<GraphicsShader> shader) : shader_(std::move(shader)) {}
    GraphicsShader* shader() const override { return shader_.get(); }
    const std::shared_ptr<GraphicsShader>& sharedShader() const { return shader_; }

private:
    std::shared_ptr<GraphicsShader> shader_;
};

// Shared by reference: pushing into a list after handing it to a camera changes that camera.
using FilterList = std::shared_ptr<std::vector<std::shared_ptr<BitmapFilter>>>;

inline FilterList makeFilterList(std::vector<std::shared_ptr<BitmapFilter>> filters = {}) {
    return std::make_shared<std::vector<std::shared_ptr<BitmapFilter>>>(std::move(filters));
}

} // namespace engine
