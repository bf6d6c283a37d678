#pragma once

#include "engine/app/display_object.hpp"
#include "engine/util/error.hpp"

#include <memory>
#include <vector>

namespace engine {

class VectorGraphics;

// An ordered container of display objects, with a vector drawing of its own under them.
class DisplaySprite : public DisplayObject {
public:
    ~DisplaySprite() override;

    // Re-parents the child if needed; dispatches "addedToStage" over the child's subtree when
    // this container is on a stage.
    std::shared_ptr<DisplayObject> addChild(std::shared_ptr<DisplayObject> child);
    std::shared_ptr<DisplayObject> addChildAt(std::shared_ptr<DisplayObject> child, int index);
    std::shared_ptr<DisplayObject> removeChild(const std::shared_ptr<DisplayObject>& child);
    std::shared_ptr<DisplayObject> removeChild(const DisplayObject* child);
    // True for this object and everything below it.
    bool contains(const DisplayObject* object) const;
    bool contains(const std::shared_ptr<DisplayObject>& object) const {
        return contains(object.get());
    }
    int numChildren() const { return int(children_.size()); }
    int getChildIndex(const DisplayObject* child) const;
    std::shared_ptr<DisplayObject> childAt(int index) const;
    // Checked cast; throws Error("Invalid Cast") when the child is not a T.
    template <typename T> std::shared_ptr<T> childAt(int index) const {
        auto cast = std::dynamic_pointer_cast<T>(childAt(index));
        if (!cast) {
            throw Error("Invalid Cast");
        }
        return cast;
    }

    // Made on first use.
    VectorGraphics& graphics();
    std::optional<Rect> ownBounds() const override;
    // The drawing, then the visible children through their own positions.
    void drawOnCpu(CpuCanvas& canvas, const Matrix& matrix, double alpha) const override;

    std::optional<Rect> contentBounds() const;
    double width() const override;
    double height() const override;

    void render(Renderer& renderer, const Matrix& parentMatrix, double parentAlpha) override;

protected:
    void renderSelf(Renderer& renderer, const Matrix& matrix, double alpha) override;
    // Children drawn after renderSelf.
    void renderChildren(Renderer& renderer, const Matrix& matrix, double alpha);

private:
    static void notifyStage(DisplayObject& object, const char* type);

    std::vector<std::shared_ptr<DisplayObject>> children_;
    std::shared_ptr<VectorGraphics> graphics_;
};

} // namespace engine
