#pragma once

#include "engine/app/event_dispatcher.hpp"
#include "engine/gfx/cpu_canvas.hpp"
#include "engine/gfx/matrix.hpp"
#include "engine/util/geom.hpp"

#include <memory>
#include <optional>

namespace engine {

class DisplaySprite;
class Renderer;
class Stage;

// A node of the display list, positioned in stage pixels.
class DisplayObject : public EventDispatcher,
                      public CpuDrawable,
                      public std::enable_shared_from_this<DisplayObject> {
public:
    double x = 0;
    double y = 0;
    double scaleX = 1;
    double scaleY = 1;
    double alpha = 1;
    bool visible = true;

    DisplaySprite* parent() const { return parent_; }
    // The stage this object is attached under, or null.
    Stage* stage() const;

    // Bounds in this object's parent's units.
    virtual double width() const;
    virtual double height() const;
    // Bounds of what this object draws itself, in its own units.
    virtual std::optional<Rect> ownBounds() const { return std::nullopt; }

    Matrix localMatrix() const;
    // Draws this object (and its children) when visible.
    virtual void render(Renderer& renderer, const Matrix& parentMatrix, double parentAlpha);
    // What BitmapData::draw shows of this object, in its own units (its own position, scale
    // and alpha are the caller's business). Nothing by default.
    void drawOnCpu(CpuCanvas&, const Matrix&, double) const override {}

protected:
    // What the object draws itself, before its children.
    virtual void renderSelf(Renderer&, const Matrix&, double) {}
    virtual Stage* asStage() { return nullptr; }
    EventDispatcher* eventParent() const override;

private:
    friend class DisplaySprite;
    DisplaySprite* parent_ = nullptr;
};

} // namespace engine
