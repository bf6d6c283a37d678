/*
 * Turns physical down and up reports into states that hold still between steps. down() and up()
 * record the physical state at once and queue a change in a per-slot counter; step() takes one
 * change off each counter and flips the visible state, which the queries read. As a queued change
 * is only a flip, an odd counter has to mean that physical and visible state differ, except in a
 * slot held through reset().
 */
#include "engine/input/edge_tracker.hpp"

#include <algorithm>

namespace engine {

EdgeTracker::EdgeTracker(std::size_t size) : slots_(size) {}

const EdgeTracker::Slot* EdgeTracker::get(int slot) const {
    if (slot < 0 || std::size_t(slot) >= slots_.size()) {
        return nullptr;
    }
    return &slots_[std::size_t(slot)];
}

// A change on top of two waiting ones cancels a pair: 2 + 1 - 2 = 1. Taking off an even number
// keeps the parity, so once the queue is drained `visible` still ends up equal to `physical`.
void EdgeTracker::addPending(Slot& s) {
    // More than a press and a release per frame: drop the older pair rather than lag behind.
    s.pending = s.pending >= 2 ? std::uint8_t(s.pending - 1) : std::uint8_t(s.pending + 1);
}

void EdgeTracker::down(int slot, double moment) {
    if (!get(slot)) {
        return;
    }
    Slot& s = slots_[std::size_t(slot)];
    if (s.physical) {
        return;
    }
    s.physical = true;
    s.downMoment = moment;
    addPending(s);
}

void EdgeTracker::up(int slot, double moment) {
    if (!get(slot)) {
        return;
    }
    Slot& s = slots_[std::size_t(slot)];
    if (!s.physical) {
        return;
    }
    s.physical = false;
    s.upMoment = moment;
    // The press was wiped by reset() and `visible` is already false, so queuing this release would
    // flip the slot to pressed.
    if (s.suppressed) {
        s.suppressed = false;
        return;
    }
    addPending(s);
}

std::optional<double> EdgeTracker::downMoment(int slot) const {
    const Slot* s = get(slot);
    return s ? s->downMoment : std::nullopt;
}

std::optional<double> EdgeTracker::upMoment(int slot) const {
    const Slot* s = get(slot);
    return s ? s->upMoment : std::nullopt;
}

bool EdgeTracker::physicallyDown(int slot) const {
    const Slot* s = get(slot);
    return s && s->physical;
}

void EdgeTracker::step() {
    ++steps_;
    for (Slot& s : slots_) {
        s.justDown = false;
        s.justUp = false;
        if (s.pending == 0) {
            continue;
        }
        --s.pending;
        s.visible = !s.visible;
        if (s.visible) {
            s.justDown = true;
            s.downAt = steps_;
        } else {
            s.justUp = true;
        }
    }
}

void EdgeTracker::reset() {
    for (Slot& s : slots_) {
        s.visible = false;
        s.justDown = false;
        s.justUp = false;
        s.pending = 0;
        s.suppressed = s.physical;
    }
}

bool EdgeTracker::pressed(int slot) const {
    const Slot* s = get(slot);
    return s && s->visible;
}

bool EdgeTracker::justPressed(int slot) const {
    const Slot* s = get(slot);
    return s && s->justDown;
}

bool EdgeTracker::justReleased(int slot) const {
    const Slot* s = get(slot);
    return s && s->justUp;
}

bool EdgeTracker::anyPressed() const {
    return std::any_of(slots_.begin(), slots_.end(), [](const Slot& s) { return s.visible; });
}

bool EdgeTracker::anyJustPressed() const {
    return std::any_of(slots_.begin(), slots_.end(), [](const Slot& s) { return s.justDown; });
}

bool EdgeTracker::anyJustReleased() const {
    return std::any_of(slots_.begin(), slots_.end(), [](const Slot& s) { return s.justUp; });
}

// Gives the number of the step at which the slot last became pressed, so a higher value is a later
// press; 0 when it never was or the slot is out of range.
std::uint64_t EdgeTracker::pressedAtStep(int slot) const {
    const Slot* s = get(slot);
    return s ? s->downAt : 0;
}

} // namespace engine
