/*
 * A list of callbacks with ids that handlers may change while it is being emitted. Entries are
 * held by shared pointer, so emit walks a copy of the list while remove marks an entry dead and
 * drops it from the live one. Nothing here locks, so a signal belongs to one thread.
 */
#pragma once

#include "engine/app/hooks.hpp"

#include <functional>
#include <memory>
#include <vector>

namespace engine {

// Handlers added and removed by handle, run in order on a snapshot. A handler may cancel the
// emission, which skips the rest and makes emit return false.
template <typename... Args> class Signal {
public:
    HookId add(std::function<void(Args...)> fn) {
        auto entry = std::make_shared<Entry>(Entry{nextId_++, std::move(fn)});
        entries_.push_back(entry);
        return entry->id;
    }
    void remove(HookId id) {
        for (auto it = entries_.begin(); it != entries_.end(); ++it) {
            if ((*it)->id == id) {
                (*it)->alive = false;
                entries_.erase(it);
                return;
            }
        }
    }
    bool has(HookId id) const {
        for (const auto& e : entries_) {
            if (e->id == id) {
                return true;
            }
        }
        return false;
    }
    size_t size() const { return entries_.size(); }
    void cancel() { cancelled_ = true; }
    bool emit(Args... args) {
        // Clears an earlier cancel, so one made between emissions has no effect.
        cancelled_ = false;
        // A handler added during the emission is not in this copy and first runs at the next emit.
        auto snapshot = entries_;
        for (const auto& e : snapshot) {
            // The copy still holds entries removed by an earlier handler; this flag keeps them
            // from running.
            if (!e->alive) {
                continue;
            }
            e->fn(args...);
            if (cancelled_) {
                return false;
            }
        }
        return true;
    }

private:
    struct Entry {
        HookId id;
        std::function<void(Args...)> fn;
        bool alive = true;
    };
    std::vector<std::shared_ptr<Entry>> entries_;
    HookId nextId_ = 1;
    bool cancelled_ = false;
};

} // namespace engine
