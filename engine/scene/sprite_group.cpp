/*
 * Keeps a group's members in step with it by comparing its fields with a snapshot from the last
 * sync and passing on the differences. Plain field writes work because update, draw, bounds and
 * the setters sync first; the setters sync again after writing, so their change lands at once.
 * Storing and walking the members is left to virtual hooks.
 */
#include "engine/scene/sprite_group.hpp"

#include "engine/scene/g.hpp"

#include <algorithm>
#include <cmath>

namespace engine {

SpriteGroupBase::SpriteGroupBase(double x, double y) : Sprite(x, y), lastX_(x), lastY_(y) {}

void SpriteGroupBase::remember() {
    lastX_ = x;
    lastY_ = y;
    lastAlpha_ = alpha();
    lastColor_ = color();
    lastVisible_ = visible;
    lastCameras_ = cameras;
    lastScrollFactor_ = scrollFactor;
    lastScale_ = scale;
}

void SpriteGroupBase::sync() {
    const double dx = x - lastX_, dy = y - lastY_;
    const double a = alpha();
    const bool moved = dx != 0 || dy != 0;
    const bool faded = a != lastAlpha_;
    const bool tinted = color() != lastColor_;
    const bool shown = visible != lastVisible_;
    const bool recamera = cameras != lastCameras_;
    const bool rescrolled = !(scrollFactor == lastScrollFactor_);
    const bool rescaled = !(scale == lastScale_);
    if (moved || faded || tinted || shown || recamera || rescrolled || rescaled) {
        // The old alpha 0 leaves nothing to scale from: members take the new value.
        const double factor = lastAlpha_ != 0 ? a / lastAlpha_ : 0;
        forEachMember([&](Sprite& m) {
            if (moved) {
                m.x += dx;
                m.y += dy;
            }
            if (faded) {
                m.setAlpha(lastAlpha_ != 0 ? m.alpha() * factor : a);
            }
            if (tinted) {
                m.setColor(color());
            }
            if (shown) {
                m.visible = visible;
            }
            if (recamera) {
                m.cameras = cameras;
            }
            if (rescrolled) {
                m.scrollFactor = scrollFactor;
            }
            if (rescaled) {
                m.scale = scale;
            }
        });
    }
    // Without this the next call would apply the same delta again.
    remember();
}

void SpriteGroupBase::setX(double nx) {
    sync();
    x = nx;
    sync();
}

void SpriteGroupBase::setY(double ny) {
    sync();
    y = ny;
    sync();
}

void SpriteGroupBase::setPosition(double nx, double ny) {
    sync();
    x = nx;
    y = ny;
    sync();
}

void SpriteGroupBase::setAlpha(double a) {
    sync();
    Sprite::setAlpha(a);
    sync();
}

void SpriteGroupBase::setColor(Color rgb) {
    sync();
    Sprite::setColor(rgb);
    sync();
}

void SpriteGroupBase::setVisible(bool on) {
    sync();
    visible = on;
    sync();
}

void SpriteGroupBase::setCameras(std::optional<CameraVector> list) {
    sync();
    cameras = std::move(list);
    sync();
}

// Needs a sync beforehand: x and y are added in full here, so a move still pending would be added
// a second time by the sync within updateHitbox. In a group at x 100, a member at 5 lands at 105.
void SpriteGroupBase::adopt(Sprite& member) {
    member.x += x;
    member.y += y;
    member.setAlpha(member.alpha() * alpha());
    member.scrollFactor = scrollFactor;
    member.cameras = cameras;
    updateHitbox();
}

void SpriteGroupBase::release(Sprite& member) {
    member.x -= x;
    member.y -= y;
    member.cameras.reset();
}

Rect SpriteGroupBase::bounds() {
    sync();
    bool any = false;
    double x0 = 0, y0 = 0, x1 = 0, y1 = 0;
    forEachMember([&](Sprite& m) {
        if (!m.exists) {
            return;
        }
        Rect r{m.x, m.y, m.width, m.height};
        // A nested group is measured afresh, since its hitbox fields date from its last
        // updateHitbox. An empty one still counts, as a point at its position.
        if (auto* inner = dynamic_cast<SpriteGroupBase*>(&m)) {
            r = inner->bounds();
        }
        if (!any) {
            x0 = r.x, y0 = r.y, x1 = r.right(), y1 = r.bottom();
            any = true;
            return;
        }
        x0 = std::min(x0, r.x);
        y0 = std::min(y0, r.y);
        x1 = std::max(x1, r.right());
        y1 = std::max(y1, r.bottom());
    });
    if (!any) {
        return {x, y, 0, 0};
    }
    return {x0, y0, x1 - x0, y1 - y0};
}

void SpriteGroupBase::updateHitbox() {
    Rect box = bounds();
    // Qualified because the width() method hides the field.
    Object::width = box.width;
    Object::height = box.height;
}

Object& SpriteGroupBase::screenCenter(Axes axes) {
    Rect box = bounds();
    if (int(axes) & int(Axes::X)) {
        setX((G::width() - box.width) / 2);
    }
    if (int(axes) & int(Axes::Y)) {
        setY((G::height() - box.height) / 2);
    }
    return *this;
}

void SpriteGroupBase::update(double elapsed) {
    sync();
    updateMembers(elapsed);
    Object::update(elapsed);
    // Carries the members along with the motion just applied, in the same frame, before the hitbox
    // is measured.
    sync();
    updateHitbox();
}

void SpriteGroupBase::draw() {
    sync();
    drawMembers();
}

void SpriteGroupBase::kill() {
    sync();
    killMembers(true);
    Basic::kill();
}

void SpriteGroupBase::revive() {
    sync();
    killMembers(false);
    Basic::revive();
}

void SpriteGroupBase::destroy() {
    destroyMembers();
    Sprite::destroy();
}

} // namespace engine
