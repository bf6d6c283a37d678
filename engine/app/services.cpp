/*
 * Connects the engine's subsystems through callbacks, registered once. A frame hook turns key
 * presses into volume changes, a listener on the sound side writes level and mute state into the
 * bound save, and a listener on the save side hands stored values back when a save is bound.
 * Application signals pause and resume sound on focus changes and flush the save on exit.
 */
#include "engine/app/services.hpp"

#include "engine/app/app.hpp"
#include "engine/app/hooks.hpp"
#include "engine/audio/sound_front_end.hpp"
#include "engine/fx/props_registry.hpp"
#include "engine/input/input.hpp"
#include "engine/input/keyboard.hpp"
#include "engine/input/keys.hpp"
#include "engine/save/save.hpp"
#include "engine/scene/g.hpp"

namespace engine {
namespace {

constexpr const char* kVolumeKey = "volume";
constexpr const char* kMuteKey = "mute";

void handleVolumeKeys() {
    Keyboard& keys = G::keys();
    if (keys.justPressed(Key::ZERO) || keys.justPressed(Key::NUMPADZERO)) {
        G::sound().toggleMute();
    }
    if (keys.justPressed(Key::MINUS) || keys.justPressed(Key::NUMPADMINUS)) {
        G::sound().volumeDown();
    }
    if (keys.justPressed(Key::PLUS) || keys.justPressed(Key::NUMPADPLUS)) {
        G::sound().volumeUp();
    }
}

void keepVolumeInSave() {
    G::sound().setVolumeListener([](double volume, bool muted) {
        Save& save = G::save();
        // With no save bound there is nowhere to keep the level, so the change is not stored.
        if (!save.isBound()) {
            return;
        }
        save.data().set(kVolumeKey, volume);
        save.data().set(kMuteKey, muted);
        save.flush();
    });
    G::save().setBindListener([](Save& save) {
        const Value& volume = save.data()[kVolumeKey];
        const Value& muted = save.data()[kMuteKey];
        // A save with neither key leaves the present sound settings alone. If only the mute state
        // is stored, the current volume is passed back with it.
        if (volume.isNull() && muted.isNull()) {
            return;
        }
        double level = volume.isNull() ? G::sound().volume() : volume.toFloat();
        G::sound().restoreVolume(level, muted.toBool());
    });
}

} // namespace

void installEngineServices() {
    static bool installed = false;
    if (installed) {
        return;
    }
    // Set before the registrations below, so a nested call returns early instead of adding the
    // hooks twice.
    installed = true;

    // Scripts and tweens reach the engine's objects by property name.
    registerEngineProps();
    Input::install();
    addInputResetHook([] { Input::reset(); });
    // Runs after the input update of the frame, before the sound update.
    addFrameHook(FramePhase::Sound, [](double) { handleVolumeKeys(); });
    keepVolumeInSave();

    if (App* app = App::current()) {
        app->onFocusOut().add([] {
            // Read when the event arrives, so a change to autoPause counts from the next focus
            // change.
            if (G::autoPause()) {
                G::sound().pauseAll();
            }
        });
        app->onFocusIn().add([] {
            if (G::autoPause()) {
                G::sound().resumeAll();
            }
        });
        // Values set after the last flush would otherwise be lost when the program ends.
        app->onExit().add([](int) {
            if (G::save().isBound()) {
                G::save().flush();
            }
        });
    }
}

} // namespace engine
