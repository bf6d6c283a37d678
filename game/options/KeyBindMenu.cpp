/*
 * Lets the player pick a direction, catches the next key or button for it and stores the result at
 * once. The constructor reads the save, create() fills gaps with defaults and builds the screen,
 * and update() then drives everything through the string `state`. Picking a slot moves its binding
 * into tempKey and shows the waiting mark; the wait handlers either put tempKey back or pass the
 * new name through assign() and save(). Because each rebinding is saved right away, leaving
 * without saving means writing openedWith_ back. Both exits end in fadeOutAndClose(), which closes
 * the menu when the dark box has faded.
 */
#include "game/options/KeyBindMenu.hpp"

#include "engine/audio/sound_front_end.hpp"
#include "engine/fx/ease.hpp"
#include "engine/fx/tween.hpp"
#include "engine/input/gamepad_button.hpp"
#include "engine/input/gamepad_manager.hpp"
#include "engine/input/keyboard.hpp"
#include "engine/save/save.hpp"
#include "engine/scene/g.hpp"
#include "engine/scene/sprite.hpp"
#include "engine/text/text.hpp"
#include "game/options/OptionsMenu.hpp"
#include "game/shell/Controls.hpp"
#include "game/shell/KeyBinds.hpp"
#include "game/shell/Paths.hpp"
#include "game/shell/PlayerSettings.hpp"

#include <algorithm>
#include <optional>

namespace {

using engine::GamepadButton;
using engine::Key;

// The save keys by slot: LEFT, DOWN, UP, RIGHT.
constexpr std::array<const char*, 4> keyboardSaveKeys{"leftBind", "downBind", "upBind",
                                                      "rightBind"};
// Same slot order as the keyboard keys, so one index serves both; openedWith_ holds these at 4 +
// i, for example the UP button at 6.
constexpr std::array<const char*, 4> gamepadSaveKeys{"gpleftBind", "gpdownBind", "gpupBind",
                                                     "gprightBind"};
constexpr const char* waitingMark = "?";

engine::Value& data() {
    return engine::G::save().data();
}

void playSound(const char* key) {
    engine::G::sound().play(Paths::sound(key));
}

bool isListed(const std::vector<std::string>& list, const std::string& name) {
    return std::find(list.begin(), list.end(), name) != list.end();
}

// An unset binding comes back as an empty string, which create() then replaces by the direction's
// default.
std::string savedBinding(const char* saveKey) {
    const engine::Value& saved = data().get(saveKey);
    return saved.isNull() ? std::string() : saved.toString();
}

engine::TweenOptions expoInOut(engine::TweenCallback onComplete = nullptr) {
    engine::TweenOptions options;
    options.ease = engine::Ease::expoInOut;
    options.onComplete = std::move(onComplete);
    return options;
}

// The field is 1280 wide and starts empty: the caller sets the text and then centres it. The zero
// scroll factor keeps it in place when the camera scrolls.
std::shared_ptr<engine::Text> bigCentredText(double y, int size) {
    auto text = std::make_shared<engine::Text>(-10, y, 1280, "", 72);
    text->scrollFactor = {0, 0};
    text->setFormat("Retro Mono", size, engine::Color::WHITE, "center",
                    engine::BorderStyle::Outline, engine::Color::BLACK);
    text->setBorderSize(2);
    text->setBorderQuality(3);
    return text;
}

void rebindPlayerOne() {
    if (PlayerSettings::player1) {
        PlayerSettings::player1->controls->loadKeyBinds();
    }
}

} // namespace

KeyBindMenu::KeyBindMenu(engine::Color bgColor) : engine::SubState(bgColor) {
    for (size_t i = 0; i < 4; ++i) {
        keys[i] = savedBinding(keyboardSaveKeys[i]);
        gpKeys[i] = savedBinding(gamepadSaveKeys[i]);
        // The raw value is kept, not the string, so that leave() can put back a null for a binding
        // the save never had.
        openedWith_[i] = data().get(keyboardSaveKeys[i]);
        openedWith_[4 + i] = data().get(gamepadSaveKeys[i]);
    }
}

void KeyBindMenu::create() {
    for (size_t i = 0; i < 4; ++i) {
        if (keys[i].empty()) {
            keys[i] = defaultKeys[i];
        }
        if (gpKeys[i].empty()) {
            gpKeys[i] = defaultGpKeys[i];
        }
    }

    keyTextDisplay = bigCentredText(0, 42);

    blackBox = std::make_shared<engine::Sprite>(0, 0);
    blackBox->makeGraphic(engine::G::width(), engine::G::height(), engine::Color::BLACK);
    // Added before both texts, so that it dims the options menu and not the words.
    add(blackBox);

    infoText = bigCentredText(580, 24);
    infoText->setText(helpLine(false));
    infoText->setAlpha(0);
    infoText->screenCenter(engine::Axes::X);
    add(infoText);
    add(keyTextDisplay);

    blackBox->setAlpha(0);
    keyTextDisplay->setAlpha(0);

    engine::Tween::tween(keyTextDisplay, {{"alpha", 1}}, 1, expoInOut());
    engine::Tween::tween(infoText, {{"alpha", 1}}, 1.4, expoInOut());
    engine::Tween::tween(blackBox, {{"alpha", 0.7}}, 1, expoInOut());

    // The options menu lies underneath and must stop reading the same keys; giveInputBack() undoes
    // this.
    if (OptionsMenu::instance) {
        OptionsMenu::instance->acceptInput = false;
    }
    textUpdate();
}

std::string KeyBindMenu::helpLine(bool withRefusal) const {
    const bool pad = KeyBinds::gamepad;
    std::string line = std::string("Current Mode: ") + (pad ? "GAMEPAD" : "KEYBOARD") +
                       ". Press TAB to switch\n(" + (pad ? "RIGHT Trigger" : "Escape") +
                       " to save, " + (pad ? "LEFT Trigger" : "Backspace") +
                       " to leave without saving. " + (pad ? "START To change a keybind" : "");
    if (!withRefusal) {
        return line + ")";
    }
    return line + ")\n" + (lastKey.empty() ? "" : lastKey + " is blacklisted!");
}

void KeyBindMenu::update(double elapsed) {
    // Stops at 11, so the count cannot overflow. updateSelect() takes START only above 10, which
    // is first true in the eleventh update.
    if (frames <= 10) {
        ++frames;
    }
    // Rebuilt each frame, so a mode switch or a refusal shows without any handler touching this
    // text.
    infoText->setText(helpLine(true));

    if (state == "exiting") {
        // Fading out.
    } else if (state == "input") {
        auto& slots = KeyBinds::gamepad ? gpKeys : keys;
        // The old binding must be taken before the mark overwrites the slot: cancel, swap and
        // refusal all depend on tempKey.
        tempKey = slots[size_t(curSelected)];
        slots[size_t(curSelected)] = waitingMark;
        textUpdate();
        // The wait begins with the next update, so the ENTER or START press that chose the slot is
        // not taken as its answer.
        state = "waiting";
    } else if (state == "select") {
        updateSelect();
    } else if (state == "waiting") {
        updateWaiting();
    } else {
        state = "select";
    }

    // Comes after the handlers above, so it draws the slots as they have just left them. Gamepad
    // presses do not count here.
    if (engine::G::keys().anyJustPressed()) {
        textUpdate();
    }
    engine::SubState::update(elapsed);
}

void KeyBindMenu::updateSelect() {
    auto& pressed = engine::G::keys();
    if (pressed.justPressed(Key::UP)) {
        playSound("scrollMenu");
        changeItem(-1);
    }
    if (pressed.justPressed(Key::DOWN)) {
        playSound("scrollMenu");
        changeItem(1);
    }
    // TAB is read only while selecting, so a slot that is waiting keeps the device it was chosen
    // for.
    if (pressed.justPressed(Key::TAB)) {
        KeyBinds::gamepad = !KeyBinds::gamepad;
        textUpdate();
    }
    if (pressed.justPressed(Key::ENTER)) {
        playSound("scrollMenu");
        state = "input";
    } else if (pressed.justPressed(Key::ESCAPE)) {
        quit();
    } else if (pressed.justPressed(Key::BACKSPACE)) {
        leave();
    }

    auto gamepad = engine::G::gamepads().lastActive();
    // After quit() or leave() from the keyboard, a button pressed in the same frame must not exit
    // a second time or set `state` back to "input".
    if (!gamepad || state == "exiting") {
        return;
    }
    if (gamepad->justPressed(GamepadButton::DPAD_UP)) {
        playSound("scrollMenu");
        changeItem(-1);
        textUpdate();
    }
    if (gamepad->justPressed(GamepadButton::DPAD_DOWN)) {
        playSound("scrollMenu");
        changeItem(1);
        textUpdate();
    }
    // START right after opening is the press that opened the menu.
    if (gamepad->justPressed(GamepadButton::START) && frames > 10) {
        playSound("scrollMenu");
        state = "input";
    } else if (gamepad->justPressed(GamepadButton::RIGHT_TRIGGER)) {
        quit();
    } else if (gamepad->justPressed(GamepadButton::LEFT_TRIGGER)) {
        leave();
    }
}

// Asks for the gamepad again on each update, so one that goes away in mid-wait moves the slot from
// waitForButton() to waitWithoutGamepad().
void KeyBindMenu::updateWaiting() {
    if (!KeyBinds::gamepad) {
        waitForKey();
    } else if (engine::G::gamepads().lastActive()) {
        waitForButton();
    } else {
        waitWithoutGamepad();
    }
}

void KeyBindMenu::waitForKey() {
    auto& pressed = engine::G::keys();
    const size_t slot = size_t(curSelected);
    if (pressed.justPressed(Key::ESCAPE)) {
        keys[slot] = tempKey;
        state = "select";
        // ENTER cannot be bound, so here it is free to mean the direction's default, for example D
        // for RIGHT.
        playSound("confirmMenu");
    } else if (pressed.justPressed(Key::ENTER)) {
        addKey(defaultKeys[slot]);
        save();
        state = "select";
    } else if (pressed.anyJustPressed()) {
        // A key outside the key table has no name to bind; keep waiting.
        const std::string_view name = Key::toString(pressed.firstPressed());
        if (name.empty()) {
            return;
        }
        // A refused name such as TAB also ends the wait: assign() restores the old binding and
        // that one is saved.
        addKey(std::string(name));
        save();
        state = "select";
    }
}

// Needs an active gamepad, which updateWaiting() has checked, since the pointer is used without a
// test. Cancelling stays on the keyboard because START means the default and the other buttons are
// possible bindings.
void KeyBindMenu::waitForButton() {
    auto gamepad = engine::G::gamepads().lastActive();
    const size_t slot = size_t(curSelected);
    if (engine::G::keys().justPressed(Key::ESCAPE)) {
        gpKeys[slot] = tempKey;
        state = "select";
        playSound("confirmMenu");
    } else if (gamepad->justPressed(GamepadButton::START)) {
        addKeyGamepad(defaultGpKeys[slot]);
        save();
        state = "select";
    } else if (gamepad->anyJustPressed()) {
        addKeyGamepad(std::string(GamepadButton::toString(gamepad->firstJustPressedID())));
        save();
        state = "select";
        // A button press does not trigger the redraw in update().
        textUpdate();
    }
}

// A gamepad slot is waiting but no gamepad is there (it was never connected, or went away):
// keys cannot become gamepad bindings, so the keyboard can only cancel, or put back the
// direction's gamepad default.
void KeyBindMenu::waitWithoutGamepad() {
    auto& pressed = engine::G::keys();
    const size_t slot = size_t(curSelected);
    if (pressed.justPressed(Key::ESCAPE)) {
        gpKeys[slot] = tempKey;
        state = "select";
        playSound("confirmMenu");
    } else if (pressed.justPressed(Key::ENTER)) {
        addKeyGamepad(defaultGpKeys[slot]);
        save();
        state = "select";
    }
}

// In keyboard mode the arrow key is listed next to the bound key: slot 0 with "A" reads "LEFT: A /
// LEFT ARROW", and with "LEFT" just "LEFT: LEFT ARROW". Centring follows setText(), as it depends
// on the new size.
void KeyBindMenu::textUpdate() {
    std::string text = "\n\n";
    for (size_t i = 0; i < 4; ++i) {
        text += (int32_t(i) == curSelected ? "> " : "  ") + keyText[i] + ": ";
        if (KeyBinds::gamepad) {
            text += gpKeys[i] + "\n";
        } else {
            if (keys[i] != keyText[i]) {
                text += keys[i] + " / ";
            }
            text += keyText[i] + " ARROW\n";
        }
    }
    keyTextDisplay->setText(text);
    keyTextDisplay->screenCenter();
}

// Wraps at both ends: 3 + 1 gives 0 and 0 - 1 gives 3.
void KeyBindMenu::changeItem(int32_t amount) {
    curSelected += amount;
    if (curSelected > 3) {
        curSelected = 0;
    }
    if (curSelected < 0) {
        curSelected = 3;
    }
}

void KeyBindMenu::addKey(const std::string& key) {
    assign(keys, key, blacklist);
}

void KeyBindMenu::addKeyGamepad(const std::string& button) {
    assign(gpKeys, button, gamepadBlacklist);
}

// A name another slot holds is swapped with the selected slot's old binding; a refused name
// puts the old binding back.
void KeyBindMenu::assign(std::array<std::string, 4>& slots, const std::string& name,
                         const std::vector<std::string>& refused) {
    // With A, S, W, D and LEFT selected, pressing S starts from ?, S, W, D and tempKey A. Slot 1
    // matches and is cleared, then gets A, and slot 0 gets S: the result is S, A, W, D. Pressing A
    // again matches nothing, since slot 0 holds the mark, and simply restores it.
    const size_t selected = size_t(curSelected);
    // The loop clears slots as it goes, so it compares with this copy, which also serves to undo
    // the clearing.
    const std::array<std::string, 4> before = slots;
    std::optional<size_t> swapSlot;
    for (size_t x = 0; x < 4; ++x) {
        if (before[x] == name) {
            // If two slots hold the name, the later one is swapped; the earlier stays empty and
            // gets its default in sanitizeForSave().
            swapSlot = x;
            slots[x].clear();
        }
        if (isListed(refused, before[x])) {
            // Only an edited save holds a refused binding. Leave the slots as they were; the
            // save gives that one its default.
            slots = before;
            slots[selected] = tempKey;
            lastKey = before[x];
            return;
        }
    }
    // No slot is cleared at this point: one holding this name would itself be refused and have
    // returned above.
    if (isListed(refused, name)) {
        slots[selected] = tempKey;
        lastKey = name;
        return;
    }
    lastKey.clear();
    if (swapSlot) {
        slots[*swapSlot] = tempKey;
    }
    slots[selected] = name;
    playSound("scrollMenu");
}

// What may be saved: a key name of the key table outside the blacklist, a button name other
// than START. Anything else in a slot (none, the waiting mark, a name of the other device)
// becomes the direction's default.
void KeyBindMenu::sanitizeForSave() {
    // Changes the members as well as what is saved, and checks both devices whichever is being
    // edited. A negative result from fromString() means there is no such name.
    for (size_t i = 0; i < 4; ++i) {
        if (Key::fromString(keys[i]) < 0 || isListed(blacklist, keys[i])) {
            keys[i] = defaultKeys[i];
        }
        if (GamepadButton::fromString(gpKeys[i]) < 0 || isListed(gamepadBlacklist, gpKeys[i])) {
            gpKeys[i] = defaultGpKeys[i];
        }
    }
}

void KeyBindMenu::save() {
    sanitizeForSave();
    // In the order up, down, left, right.
    for (size_t slot : {2, 1, 0, 3}) {
        data().set(keyboardSaveKeys[slot], keys[slot]);
    }
    for (size_t slot : {2, 1, 0, 3}) {
        data().set(gamepadSaveKeys[slot], gpKeys[slot]);
    }
    engine::G::save().flush();
    // Last, once the save data holds the new bindings.
    rebindPlayerOne();
}

// Only the keyboard set goes back to its defaults; quit() then saves the gamepad set along with
// it. The loop uses the first four of the five default names.
void KeyBindMenu::reset() {
    for (size_t i = 0; i < 4; ++i) {
        keys[i] = defaultKeys[i];
    }
    quit();
}

// From here update() ignores input while the fade runs, but the options menu reads keys again at
// once, before the fade has ended.
void KeyBindMenu::quit() {
    state = "exiting";
    save();
    giveInputBack();
    fadeOutAndClose();
}

// Each rebinding was already saved when it was made, so the old values must be written over it,
// not merely left unsaved.
void KeyBindMenu::leave() {
    state = "exiting";
    for (size_t i = 0; i < 4; ++i) {
        data().set(keyboardSaveKeys[i], openedWith_[i]);
        data().set(gamepadSaveKeys[i], openedWith_[4 + i]);
    }
    engine::G::save().flush();
    rebindPlayerOne();
    giveInputBack();
    fadeOutAndClose();
}

void KeyBindMenu::giveInputBack() {
    if (OptionsMenu::instance) {
        OptionsMenu::instance->acceptInput = true;
    }
}

void KeyBindMenu::fadeOutAndClose() {
    engine::Tween::tween(keyTextDisplay, {{"alpha", 0}}, 1, expoInOut());
    // The menu may be gone by then (a state switch).
    std::weak_ptr<engine::Basic> self = weak_from_this();
    // The box fades for 1.1 seconds and the texts for 1, so closing on the box's tween lets all
    // three finish. The lock also keeps the menu alive while close() runs.
    engine::Tween::tween(blackBox, {{"alpha", 0}}, 1.1, expoInOut([self](engine::Tween&) {
                             if (auto menu = self.lock()) {
                                 static_cast<KeyBindMenu&>(*menu).close();
                             }
                         }));
    engine::Tween::tween(infoText, {{"alpha", 0}}, 1, expoInOut());
}
