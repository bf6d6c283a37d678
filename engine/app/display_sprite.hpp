#pragma once

#include "engine/app/display_object.hpp"
#include "engine/util/error.hpp"

#include <memory>
#include <vector>

namespace engine {

// An ordered container of display objects.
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

    std::optional<Rect> contentBounds() const;
    double width() const override;
    double height() const override;

    void render(Renderer& renderer, const Matrix& parentMatrix, double parentAlpha) override;

protected:
    // Children drawn after renderSelf.
    void renderChildren(Renderer& renderer, const Matrix& matrix, double alpha);

private:
    static void notifyStage(DisplayObject& object, const char* type);

    std::vector<std::shared_ptr<DisplayObject>> children_;
};

} // namespace engine
