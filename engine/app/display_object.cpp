/*
 * Implements the display tree: parent links, stage notifications, bounds and drawing. A sprite
 * owns its children through shared pointers while each child points back with a raw parent_, so
 * every change to children_ must be matched by one to parent_. Being on stage is not stored but
 * found by walking up the parents. Drawing goes the other way, passing the combined matrix and
 * alpha down from parent to child.
 */
#include "engine/app/display_object.hpp"

#include "engine/app/display_sprite.hpp"

#include <algorithm>

namespace engine {

// The walk starts with the object itself, so a stage finds itself. A detached tree gives null.
Stage* DisplayObject::stage() const {
    for (auto* p = const_cast<DisplayObject*>(this); p; p = p->parent_) {
        if (Stage* s = p->asStage()) {
            return s;
        }
    }
    return nullptr;
}

EventDispatcher* DisplayObject::eventParent() const {
    return parent_;
}

Matrix DisplayObject::localMatrix() const {
    return Matrix{scaleX, 0, 0, scaleY, x, y};
}

double DisplayObject::width() const {
    auto b = ownBounds();
    // A negative scale mirrors the object but its width stays positive: 100 at scaleX -2 is 200.
    return b ? b->width * std::abs(scaleX) : 0;
}

double DisplayObject::height() const {
    auto b = ownBounds();
    return b ? b->height * std::abs(scaleY) : 0;
}

void DisplayObject::render(Renderer& renderer, const Matrix& parentMatrix, double parentAlpha) {
    if (!visible || alpha <= 0) {
        return;
    }
    // Alphas multiply down the tree: 0.5 inside 0.5 draws at 0.25.
    renderSelf(renderer, localMatrix().then(parentMatrix), alpha * parentAlpha);
}

DisplaySprite::~DisplaySprite() {
    // Children may outlive the sprite through other shared pointers, so their back pointers are
    // cleared here to keep them from dangling.
    for (auto& c : children_) {
        c->parent_ = nullptr;
    }
}

// Tells the object first, then its descendants. Listeners may change the tree, so the loop runs
// over a copy that keeps the children alive, and the parent check skips those moved away in the
// meantime.
void DisplaySprite::notifyStage(DisplayObject& object, const char* type) {
    Event event(type);
    object.dispatchEvent(event);
    if (auto* sprite = dynamic_cast<DisplaySprite*>(&object)) {
        auto children = sprite->children_;
        for (auto& c : children) {
            if (c->parent_ == sprite) {
                notifyStage(*c, type);
            }
        }
    }
}

std::shared_ptr<DisplayObject> DisplaySprite::addChild(std::shared_ptr<DisplayObject> child) {
    // A child already here is taken out before it is put back, so the end lies one lower: with
    // three children it is index 2.
    int end = numChildren() - (child && child->parent_ == this ? 1 : 0);
    return addChildAt(std::move(child), end);
}

std::shared_ptr<DisplayObject> DisplaySprite::addChildAt(std::shared_ptr<DisplayObject> child,
                                                         int index) {
    if (!child || child.get() == this) {
        return child;
    }
    if (child->parent_) {
        // Must be read while the parent link exists, since stage() follows it.
        bool wasOnStage = child->stage() != nullptr;
        auto& siblings = child->parent_->children_;
        siblings.erase(std::find(siblings.begin(), siblings.end(), child));
        child->parent_ = nullptr;
        // A child moved from one place on the stage to another gets no removal event.
        if (wasOnStage && !stage()) {
            notifyStage(*child, Event::REMOVED_FROM_STAGE);
        }
    }
    // Clamped after the detach above, which may have shortened this same list. With three
    // children, 10 becomes 3 and -1 becomes 0.
    index = std::clamp(index, 0, numChildren());
    children_.insert(children_.begin() + index, child);
    child->parent_ = this;
    if (stage()) {
        notifyStage(*child, Event::ADDED_TO_STAGE);
    }
    return child;
}

std::shared_ptr<DisplayObject> DisplaySprite::removeChild(const DisplayObject* child) {
    auto it = std::find_if(children_.begin(), children_.end(),
                           [child](const auto& c) { return c.get() == child; });
    if (it == children_.end()) {
        return nullptr;
    }
    // Holds the child through the erase, which might otherwise drop the last reference before the
    // event and the return.
    auto kept = *it;
    bool onStage = stage() != nullptr;
    children_.erase(it);
    // Cleared before the event, so a listener that asks the removed object for its stage gets
    // null.
    kept->parent_ = nullptr;
    if (onStage) {
        notifyStage(*kept, Event::REMOVED_FROM_STAGE);
    }
    return kept;
}

std::shared_ptr<DisplayObject>
DisplaySprite::removeChild(const std::shared_ptr<DisplayObject>& child) {
    return removeChild(child.get());
}

// A sprite counts as containing itself; null is contained nowhere.
bool DisplaySprite::contains(const DisplayObject* object) const {
    for (const DisplayObject* p = object; p; p = p->parent_) {
        if (p == this) {
            return true;
        }
    }
    return false;
}

int DisplaySprite::getChildIndex(const DisplayObject* child) const {
    for (size_t i = 0; i < children_.size(); ++i) {
        if (children_[i].get() == child) {
            return int(i);
        }
    }
    return -1;
}

std::shared_ptr<DisplayObject> DisplaySprite::childAt(int index) const {
    if (index < 0 || index >= numChildren()) {
        return nullptr;
    }
    return children_[size_t(index)];
}

// Joins the sprite's own bounds with those of its children, in its own coordinates before its
// scale and position. Hidden children count too. Empty when neither the sprite nor any child has
// bounds.
std::optional<Rect> DisplaySprite::contentBounds() const {
    std::optional<Rect> box = ownBounds();
    auto merge = [&box](const Rect& r) {
        if (!box) {
            box = r;
            return;
        }
        // Joining a box from 0 to 10 with one from 5 to 20 gives 0 to 20.
        double x0 = std::min(box->x, r.x), y0 = std::min(box->y, r.y);
        double x1 = std::max(box->right(), r.right()), y1 = std::max(box->bottom(), r.bottom());
        box = Rect{x0, y0, x1 - x0, y1 - y0};
    };
    for (const auto& c : children_) {
        std::optional<Rect> inner;
        if (auto* s = dynamic_cast<const DisplaySprite*>(c.get())) {
            inner = s->contentBounds();
        } else {
            inner = c->ownBounds();
        }
        if (!inner) {
            continue;
        }
        Matrix m = c->localMatrix();
        // Two opposite corners are enough because the local matrix scales and moves but does not
        // rotate. A negative scale swaps them, hence min and abs: 0 to 10 at scaleX -1 and x 20
        // maps to 20 and 10, giving x 10 and width 10.
        Point p0 = m.apply(inner->x, inner->y), p1 = m.apply(inner->right(), inner->bottom());
        merge({std::min(p0.x, p1.x), std::min(p0.y, p1.y), std::abs(p1.x - p0.x),
               std::abs(p1.y - p0.y)});
    }
    return box;
}

double DisplaySprite::width() const {
    auto b = contentBounds();
    return b ? b->width * std::abs(scaleX) : 0;
}

double DisplaySprite::height() const {
    auto b = contentBounds();
    return b ? b->height * std::abs(scaleY) : 0;
}

void DisplaySprite::renderChildren(Renderer& renderer, const Matrix& matrix, double alpha) {
    // Copied so that a change to the list during drawing does not invalidate the loop.
    auto children = children_;
    for (auto& c : children) {
        c->render(renderer, matrix, alpha);
    }
}

void DisplaySprite::render(Renderer& renderer, const Matrix& parentMatrix, double parentAlpha) {
    // Returning here leaves out the whole subtree, not just this sprite.
    if (!visible || alpha <= 0) {
        return;
    }
    Matrix m = localMatrix().then(parentMatrix);
    double a = alpha * parentAlpha;
    // Own content goes first, so children are drawn over it, later ones over earlier ones.
    renderSelf(renderer, m, a);
    renderChildren(renderer, m, a);
}

} // namespace engine
