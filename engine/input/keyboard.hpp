#pragma once

#include "engine/input/edge_tracker.hpp"
#include "engine/input/keys.hpp"

#include <array>
#include <initializer_list>
#include <optional>

#include <SDL_scancode.h>

union SDL_Event;

namespace engine {

// Polled keyboard state by engine key code (`Key`). Key::ANY stands for any key, keys outside the
// table included; Key::NONE and unknown codes are never pressed. OS key repeats are ignored.
class Keyboard {
public:
    Keyboard();

    bool pressed(int code) const;
    bool justPressed(int code) const;
    bool justReleased(int code) const;
    // True when any of the codes is in that state.
    bool anyPressed(std::initializer_list<int> codes) const;
    bool anyJustPressed(std::initializer_list<int> codes) const;
    bool anyJustReleased(std::initializer_list<int> codes) const;
    bool anyPressed() const { return pressed(Key::ANY); }
    bool anyJustPressed() const { return justPressed(Key::ANY); }
    bool anyJustReleased() const { return justReleased(Key::ANY); }

    // The held key pressed most recently (ties by lowest code), -1 when none.
    int firstPressed() const;
    // The lowest just-pressed code, -1 when none.
    int firstJustPressed() const;

    // When the key last went down or up (clock::monotonicSeconds()), OS repeats aside; empty
    // before the first time and for ANY.
    std::optional<double> pressedMoment(int code) const;
    std::optional<double> releasedMoment(int code) const;

    // Called by the input update: apply one drained SDL key event received at `moment`, then
    // start the next update.
    void apply(const SDL_Event& event, double moment = 0);
    void step() { edges_.step(); }
    void reset() { edges_.reset(); }
    // Forgets every key, held or not (shutdown, tests).
    void clear();

private:
    // Keys outside the table share one slot past the last code, seen only by ANY.
    static constexpr int kOtherSlot = Key::MAX_CODE + 1;
    static int slotOf(int code);

    EdgeTracker edges_;
    // The slot each physically held key was counted under, -1 when up; and how many physical
    // keys hold each slot (left and right modifiers merge).
    std::array<short, SDL_NUM_SCANCODES> heldSlot_;
    std::array<unsigned char, kOtherSlot + 1> holders_{};
};

namespace G {
Keyboard& keys();
} // namespace G

} // namespace engine
