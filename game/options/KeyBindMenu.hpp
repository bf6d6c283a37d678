#pragma once

#include "engine/scene/state.hpp"
#include "engine/util/value.hpp"

#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace engine {
class Sprite;
class Text;
} // namespace engine

// Rebinds the four note directions, for the keyboard or the gamepad (the program-wide
// KeyBinds::gamepad flag, switched with TAB), over the running options menu. A small state
// machine: select a direction, wait for its new key or button, assign it (a key another
// direction uses is swapped, a reserved one refused), save.
//
// Slots are in the order LEFT, DOWN, UP, RIGHT. An empty slot has no binding; "?" marks the
// slot waiting for its new one. Neither ever reaches the save: a slot without a usable binding
// is saved as its direction's default.
class KeyBindMenu : public engine::SubState {
public:
    explicit KeyBindMenu(engine::Color bgColor = engine::Color::TRANSPARENT);

    std::shared_ptr<engine::Text> keyTextDisplay;
    const std::array<std::string, 4> keyText{"LEFT", "DOWN", "UP", "RIGHT"};
    // Slot 4 (the reset key) is neither shown nor saved here.
    const std::array<std::string, 5> defaultKeys{"A", "S", "W", "D", "R"};
    const std::array<std::string, 4> defaultGpKeys{"DPAD_LEFT", "DPAD_DOWN", "DPAD_UP",
                                                   "DPAD_RIGHT"};
    int32_t curSelected = 0;
    std::array<std::string, 4> keys;
    std::array<std::string, 4> gpKeys;
    // The binding the selected slot had when its rebinding started.
    std::string tempKey;
    // Keys the menu itself uses, never bound.
    const std::vector<std::string> blacklist{"ESCAPE", "ENTER", "BACKSPACE", "SPACE", "TAB"};
    // The only gamepad button never bound: the one that starts a rebinding.
    const std::vector<std::string> gamepadBlacklist{"START"};
    std::shared_ptr<engine::Sprite> blackBox;
    std::shared_ptr<engine::Text> infoText;
    // "select", "input", "waiting" or "exiting".
    std::string state = "select";
    // Frames since opening, counted up to 11.
    int32_t frames = 0;
    // The last refused key or button; the help line names it while set.
    std::string lastKey;

    void create() override;
    void update(double elapsed) override;

    void textUpdate();
    void changeItem(int32_t amount = 0);
    void addKey(const std::string& key);
    void addKeyGamepad(const std::string& button);
    // Writes both sets of bindings, flushes and rebinds player one's controls.
    void save();
    // The keyboard defaults, then quit.
    void reset();
    // Saves and leaves.
    void quit();
    // Leaves without saving: the bindings go back to what they were when the menu opened,
    // in the save and in the controls.
    void leave();

    // The help line; every frame it ends with the refusal message.
    std::string helpLine(bool withRefusal) const;

private:
    void updateSelect();
    void updateWaiting();
    void waitForKey();
    void waitForButton();
    void waitWithoutGamepad();
    void assign(std::array<std::string, 4>& slots, const std::string& name,
                const std::vector<std::string>& refused);
    void sanitizeForSave();
    void fadeOutAndClose();
    void giveInputBack();

    // The eight binding keys as the save held them when the menu opened.
    std::array<engine::Value, 8> openedWith_;
};
