#pragma once

#include <algorithm>
#include <memory>
#include <vector>

namespace engine {

// Where an item stands in a ManagedList.
struct ManagedSlot {
    bool in = false;     // counted by the manager
    bool listed = false; // still held by the list (dropped items leave at the next compact)
};

// The items of a per-frame manager (tweens, timers) in start order. Items leave lazily, so a
// pass may drop items while it walks the list by index. T grants access to its `slot_`.
template <class T> class ManagedList {
public:
    void add(const std::shared_ptr<T>& item) {
        item->slot_.in = true;
        if (!item->slot_.listed) {
            item->slot_.listed = true;
            items_.push_back(item);
        }
    }
    static void drop(T& item) { item.slot_.in = false; }
    static bool contains(const T& item) { return item.slot_.in; }

    size_t size() const {
        return size_t(
            std::count_if(items_.begin(), items_.end(), [](const auto& t) { return t->slot_.in; }));
    }
    void compact() {
        auto gone = std::remove_if(items_.begin(), items_.end(), [](const auto& t) {
            if (t->slot_.in) {
                return false;
            }
            t->slot_.listed = false;
            return true;
        });
        items_.erase(gone, items_.end());
    }
    template <class Fn> void forEach(Fn&& fn) const {
        for (const auto& item : items_) {
            fn(*item);
        }
    }

    // One frame: `advance(item)` for every item listed when the pass began (items added meanwhile
    // wait for the next frame); then, once all have advanced, `finish(item)` for those it
    // returned true for, in order. Dropped items leave the list at the end.
    template <class Advance, class Finish> void pass(Advance&& advance, Finish&& finish) {
        passing_ = true;
        ended_.clear();
        size_t count = items_.size();
        for (size_t i = 0; i < count; ++i) {
            std::shared_ptr<T> item = items_[i];
            if (advance(*item)) {
                ended_.push_back(std::move(item));
            }
        }
        for (size_t i = 0; i < ended_.size(); ++i) {
            std::shared_ptr<T> item = ended_[i];
            finish(*item);
        }
        ended_.clear();
        passing_ = false;
        compact();
    }

    // Drops every item after `cancel(item)`.
    template <class Fn> void clear(Fn&& cancel) {
        forEach(cancel);
        if (!passing_) {
            compact();
        }
    }

private:
    std::vector<std::shared_ptr<T>> items_;
    std::vector<std::shared_ptr<T>> ended_;
    bool passing_ = false;
};

} // namespace engine
