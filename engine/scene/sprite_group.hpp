#pragma once

#include "engine/scene/sprite.hpp"
#include "engine/scene/typed_group.hpp"

#include <functional>
#include <memory>
#include <optional>

namespace engine {

// What every sprite group shares: members placed relative to the group, which follow its
// position, alpha, colour, visibility, cameras, scroll factor and scale.
//
// The setters below act at once. Plain writes to the fields (x, y, visible, ...) and changes
// through a Sprite& take effect at the next call on the group (update, draw, add, members, ...),
// so motion, tweens and scripts that write fields move the members too.
class SpriteGroupBase : public Sprite {
public:
    SpriteGroupBase(double x = 0, double y = 0);

    void setX(double nx);
    void setY(double ny);
    void setPosition(double nx = 0, double ny = 0);
    void setAlpha(double a);
    void setColor(Color rgb);
    void setVisible(bool on);
    void setCameras(std::optional<CameraVector> list);

    // Bounding box of the existing members' hitboxes, 0 × 0 (at the group's position) when
    // there are none.
    Rect bounds();
    double width() { return bounds().width; }
    double height() { return bounds().height; }
    // The group's hitbox fields become the members' bounding box.
    void updateHitbox();
    Object& screenCenter(Axes axes = Axes::XY) override;

    // Members first, then the group's own motion, which carries them along.
    void update(double elapsed) override;
    void draw() override;
    void kill() override;
    void revive() override;
    void destroy() override;

    // Applies field writes made since the last call.
    void sync();

protected:
    virtual void forEachMember(const std::function<void(Sprite&)>& fn) = 0;
    virtual void updateMembers(double elapsed) = 0;
    virtual void drawMembers() = 0;
    virtual void killMembers(bool kill) = 0;
    virtual void destroyMembers() = 0;
    // A member joins: placed relative to the group, faded with it, on its cameras.
    void adopt(Sprite& member);
    // A member leaves: back to its own coordinates, without the group's cameras.
    void release(Sprite& member);

private:
    void remember();

    double lastX_, lastY_;
    double lastAlpha_ = 1;
    Color lastColor_ = Color::WHITE;
    bool lastVisible_ = true;
    std::optional<CameraVector> lastCameras_;
    Point lastScrollFactor_{1, 1};
    Point lastScale_{1, 1};
};

// A sprite holding sprites of type T.
template <typename T> class SpriteGroup : public SpriteGroupBase {
public:
    using Member = std::shared_ptr<T>;

    SpriteGroup(double x = 0, double y = 0, int maxSize = 0) : SpriteGroupBase(x, y) {
        group_.maxSize = maxSize;
    }

    // Moves the member by the group's position and multiplies its alpha by the group's;
    // null, a member already in the group, or a full group change nothing.
    Member add(Member member) {
        sync();
        if (!member || group_.contains(member.get())) {
            return member;
        }
        group_.add(member);
        if (group_.contains(member.get())) {
            adopt(*member);
        }
        return member;
    }
    Member insert(int position, Member member) {
        sync();
        if (!member || group_.contains(member.get())) {
            return member;
        }
        group_.insert(position, member);
        if (group_.contains(member.get())) {
            adopt(*member);
        }
        return member;
    }
    // Moves the member back; `splice` closes its slot.
    Member remove(const Member& member, bool splice = false) {
        sync();
        if (member && group_.contains(member.get())) {
            release(*member);
            group_.remove(member, splice);
            updateHitbox();
        }
        return member;
    }
    // Empties the group; the members keep their places.
    void clear() { group_.clear(); }

    const std::vector<Member>& members() {
        sync();
        return group_.members();
    }
    int length() const { return group_.length(); }
    int countLiving() const { return group_.countLiving(); }
    template <typename Fn> void forEach(Fn&& fn) {
        sync();
        group_.forEach(std::forward<Fn>(fn));
    }
    template <typename Fn> void forEachAlive(Fn&& fn) {
        sync();
        group_.forEachAlive(std::forward<Fn>(fn));
    }
    // The underlying group, for what the wrappers above leave out (adding through it skips
    // the placement rules).
    TypedGroup<T>& group() { return group_; }

protected:
    void forEachMember(const std::function<void(Sprite&)>& fn) override {
        for (const auto& m : group_.members()) {
            if (m) {
                fn(*m);
            }
        }
    }
    void updateMembers(double elapsed) override { group_.update(elapsed); }
    void drawMembers() override {
        group_.cameras = cameras;
        group_.draw();
    }
    void killMembers(bool kill) override {
        if (kill) {
            group_.forEachAlive([](const Member& m) { m->kill(); });
        } else {
            group_.forEachDead([](const Member& m) { m->revive(); });
        }
    }
    void destroyMembers() override { group_.destroy(); }

private:
    TypedGroup<T> group_;
};

} // namespace engine
