#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <vector>

namespace engine {

// Pressed and just-pressed/just-released states of a set of digital controls (slots 0..size-1).
// Devices report physical changes as they drain their events; the states callers read change only
// at step(), one change per slot per step, so a press and release within one frame still give
// one update of just pressed followed by one of just released.
class EdgeTracker {
public:
    explicit EdgeTracker(std::size_t size);

    // A repeated down or an up of a control that is not down is ignored. `moment`: when the
    // change was received (clock::monotonicSeconds()).
    void down(int slot, double moment = 0);
    void up(int slot, double moment = 0);
    bool physicallyDown(int slot) const;
    // When the control last went down or up; empty before the first time.
    std::optional<double> downMoment(int slot) const;
    std::optional<double> upMoment(int slot) const;

    // Starts the next update: clears the edges, then applies at most one pending change per slot.
    void step();
    // Everything reads released and without edges; a control held now stays released until it is
    // let go and pressed again.
    void reset();

    bool pressed(int slot) const;
    bool justPressed(int slot) const;
    bool justReleased(int slot) const;
    bool anyPressed() const;
    bool anyJustPressed() const;
    bool anyJustReleased() const;
    // Steps since the slot went down; ties mean the same update. Only meaningful while pressed.
    std::uint64_t pressedAtStep(int slot) const;

    std::size_t size() const { return slots_.size(); }

private:
    struct Slot {
        bool physical = false;
        bool suppressed = false; // held through a reset: its release is not an edge
        bool visible = false;
        bool justDown = false;
        bool justUp = false;
        std::uint8_t pending = 0; // changes not yet shown, alternating from `visible`
        std::uint64_t downAt = 0;
        std::optional<double> downMoment;
        std::optional<double> upMoment;
    };

    const Slot* get(int slot) const;
    void addPending(Slot& s);

    std::vector<Slot> slots_;
    std::uint64_t steps_ = 0;
};

} // namespace engine
