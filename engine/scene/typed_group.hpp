#pragma once

#include "engine/scene/basic.hpp"
#include "engine/scene/camera_list.hpp"

#include <algorithm>
#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

namespace engine {

enum class SortOrder { ASCENDING = -1, DESCENDING = 1 };

// An ordered list of members with reusable slots. Removing never destroys. Passes (update, draw,
// forEach) walk the members as they were when the pass began: members removed meanwhile are
// skipped and members added meanwhile wait for the next pass.
template <typename T> class TypedGroup : public Basic {
public:
    using Member = std::shared_ptr<T>;

    explicit TypedGroup(int maxSize = 0) : maxSize(maxSize) {}

    // 0: unlimited.
    int maxSize;

    // Null is ignored; a member is not added twice; the first empty slot is reused.
    virtual Member add(Member object) {
        if (!object || indexOf(object.get()) >= 0) {
            return object;
        }
        for (auto& slot : members_) {
            if (!slot) {
                slot = object;
                return object;
            }
        }
        if (maxSize > 0 && int(members_.size()) >= maxSize) {
            return object;
        }
        members_.push_back(object);
        return object;
    }
    // `splice` closes the gap, else the slot is left empty.
    virtual Member remove(const Member& object, bool splice = false) {
        int i = object ? indexOf(object.get()) : -1;
        if (i < 0) {
            return object;
        }
        if (splice) {
            members_.erase(members_.begin() + i);
        } else {
            members_[size_t(i)] = nullptr;
        }
        removals_++;
        return object;
    }
    // Puts the object into slot `position` (appending when past the end).
    Member insert(int position, Member object) {
        if (!object || indexOf(object.get()) >= 0) {
            return object;
        }
        if (position >= 0 && position < int(members_.size()) && !members_[size_t(position)]) {
            members_[size_t(position)] = object;
            return object;
        }
        if (maxSize > 0 && int(members_.size()) >= maxSize) {
            return object;
        }
        position = std::clamp(position, 0, int(members_.size()));
        members_.insert(members_.begin() + position, object);
        return object;
    }

    const std::vector<Member>& members() const { return members_; }
    int length() const { return int(members_.size()); }
    int indexOf(const T* object) const {
        for (size_t i = 0; i < members_.size(); ++i) {
            if (members_[i].get() == object) {
                return int(i);
            }
        }
        return -1;
    }
    bool contains(const T* object) const { return indexOf(object) >= 0; }
    int countLiving() const {
        int n = 0;
        for (const auto& m : members_) {
            n += m && m->exists && m->alive;
        }
        return n;
    }
    int countDead() const {
        int n = 0;
        for (const auto& m : members_) {
            n += m && !m->alive;
        }
        return n;
    }
    int getFirstNull() const {
        for (size_t i = 0; i < members_.size(); ++i) {
            if (!members_[i]) {
                return int(i);
            }
        }
        return -1;
    }
    Member getFirstAlive() const {
        for (const auto& m : members_) {
            if (m && m->exists && m->alive) {
                return m;
            }
        }
        return nullptr;
    }
    Member getFirstDead() const {
        for (const auto& m : members_) {
            if (m && !m->alive) {
                return m;
            }
        }
        return nullptr;
    }
    // Empties the group without destroying the members.
    void clear() {
        members_.clear();
        removals_++;
    }

    template <typename Fn> void forEach(Fn&& fn) {
        walk([](const T&) { return true; }, fn);
    }
    template <typename Fn> void forEachAlive(Fn&& fn) {
        walk([](const T& m) { return m.exists && m.alive; }, fn);
    }
    template <typename Fn> void forEachDead(Fn&& fn) {
        walk([](const T& m) { return !m.alive; }, fn);
    }
    template <typename Fn> void forEachExists(Fn&& fn) {
        walk([](const T& m) { return m.exists; }, fn);
    }

    // Stable; `compare(order, a, b)` < 0 puts a first. Empty slots go last.
    void sort(const std::function<int(SortOrder, const Member&, const Member&)>& compare,
              SortOrder order = SortOrder::ASCENDING) {
        std::stable_sort(members_.begin(), members_.end(), [&](const Member& a, const Member& b) {
            if (!a || !b) {
                return bool(a) && !b;
            }
            return compare(order, a, b) < 0;
        });
    }

    void update(double elapsed) override {
        walk([](const T& m) { return m.exists && m.active; },
             [elapsed](const Member& m) { m->update(elapsed); });
    }
    void draw() override {
        auto pass = [this] {
            walk([](const T& m) { return m.exists && m.visible; },
                 [](const Member& m) { m->draw(); });
        };
        if (cameras) {
            CameraList::DrawTargetScope scope(*cameras);
            pass();
        } else {
            pass();
        }
    }
    // Destroys the members, then empties the group.
    void destroy() override {
        Basic::destroy();
        auto snapshot = members_;
        members_.clear();
        removals_++;
        for (auto& m : snapshot) {
            if (m) {
                m->destroy();
            }
        }
    }
    void kill() override {
        forEachAlive([](const Member& m) { m->kill(); });
        Basic::kill();
    }
    void revive() override {
        forEachDead([](const Member& m) { m->revive(); });
        Basic::revive();
    }

private:
    template <typename Filter, typename Fn> void walk(Filter&& filter, Fn&& fn) {
        std::vector<Member> snapshot = members_;
        uint64_t removalsAtStart = removals_;
        for (const auto& m : snapshot) {
            if (!m || m->destroyed()) {
                continue;
            }
            // Only look the member up again once something was removed during the pass.
            if (removals_ != removalsAtStart && indexOf(m.get()) < 0) {
                continue;
            }
            if (filter(*m)) {
                fn(m);
            }
        }
    }

    std::vector<Member> members_;
    uint64_t removals_ = 0;
};

// Groups of any scene object.
using Group = TypedGroup<Basic>;

} // namespace engine
