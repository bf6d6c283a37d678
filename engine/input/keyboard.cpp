/*
 * Turns SDL key events into edges on slots numbered by engine key code. apply() records which slot
 * every physical key went down under and how many keys hold that slot, and reports an edge to the
 * tracker only when the count leaves or returns to zero. The queries translate a code to its slot,
 * or ask about all slots for Key::ANY.
 */
#include "engine/input/keyboard.hpp"

#include "engine/input/sdl_keys.hpp"

#include <SDL_events.h>

namespace engine {

Keyboard::Keyboard() : edges_(kOtherSlot + 1) {
    heldSlot_.fill(-1);
}

int Keyboard::slotOf(int code) {
    return Key::isKey(code) ? code : -1;
}

bool Keyboard::pressed(int code) const {
    return code == Key::ANY ? edges_.anyPressed() : edges_.pressed(slotOf(code));
}

bool Keyboard::justPressed(int code) const {
    return code == Key::ANY ? edges_.anyJustPressed() : edges_.justPressed(slotOf(code));
}

bool Keyboard::justReleased(int code) const {
    return code == Key::ANY ? edges_.anyJustReleased() : edges_.justReleased(slotOf(code));
}

bool Keyboard::anyPressed(std::initializer_list<int> codes) const {
    for (int c : codes) {
        if (pressed(c)) {
            return true;
        }
    }
    return false;
}

bool Keyboard::anyJustPressed(std::initializer_list<int> codes) const {
    for (int c : codes) {
        if (justPressed(c)) {
            return true;
        }
    }
    return false;
}

bool Keyboard::anyJustReleased(std::initializer_list<int> codes) const {
    for (int c : codes) {
        if (justReleased(c)) {
            return true;
        }
    }
    return false;
}

int Keyboard::firstPressed() const {
    int best = -1;
    // Stops before kOtherSlot, so a held key outside the table is never returned, though ANY sees
    // it.
    for (int code = 0; code < kOtherSlot; ++code) {
        if (!edges_.pressed(code)) {
            continue;
        }
        // The strict comparison keeps the earlier, lower code when two keys went down in the same
        // step.
        if (best < 0 || edges_.pressedAtStep(code) > edges_.pressedAtStep(best)) {
            best = code;
        }
    }
    return best;
}

int Keyboard::firstJustPressed() const {
    for (int code = 0; code < kOtherSlot; ++code) {
        if (edges_.justPressed(code)) {
            return code;
        }
    }
    return -1;
}

std::optional<double> Keyboard::pressedMoment(int code) const {
    return code == Key::ANY ? std::nullopt : edges_.downMoment(slotOf(code));
}

std::optional<double> Keyboard::releasedMoment(int code) const {
    return code == Key::ANY ? std::nullopt : edges_.upMoment(slotOf(code));
}

void Keyboard::apply(const SDL_Event& event, double moment) {
    if (event.type != SDL_KEYDOWN && event.type != SDL_KEYUP) {
        return;
    }
    const SDL_Keysym& keysym = event.key.keysym;
    if (keysym.scancode < 0 || keysym.scancode >= SDL_NUM_SCANCODES) {
        return;
    }
    short& held = heldSlot_[std::size_t(keysym.scancode)];
    if (event.type == SDL_KEYDOWN) {
        // A second down without an up between must not count again, or the single release would
        // leave the holder count above zero and the slot stuck down. This also keeps a key held
        // across reset() released until it physically goes up.
        if (event.key.repeat != 0 || held >= 0) {
            return;
        }
        int code = keyCodeFromSdl(keysym);
        held = short(code > 0 ? code : kOtherSlot);
        // If two physical keys share code 16, the count goes 1, 2, 1, 0: the down edge comes with
        // the first press and the up edge with the last release.
        if (holders_[std::size_t(held)]++ == 0) {
            edges_.down(held, moment);
        }
        return;
    }
    if (held < 0) {
        return; // went down before we were listening
    }
    if (--holders_[std::size_t(held)] == 0) {
        edges_.up(held, moment);
    }
    held = -1;
}

void Keyboard::clear() {
    *this = Keyboard();
}

namespace G {
Keyboard& keys() {
    // Never destroyed: actions held in statics may read it at exit.
    static auto* keyboard = new Keyboard();
    return *keyboard;
}
} // namespace G

} // namespace engine
