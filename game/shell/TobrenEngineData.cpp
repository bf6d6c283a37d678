/*
 * Brings the running game in line with the saved settings. Defaults go into the save data first,
 * because the watermark flag and frame-rate cap are read back from it afterwards.
 */
#include "game/shell/TobrenEngineData.hpp"

#include "engine/app/app.hpp"
#include "engine/input/gamepad_manager.hpp"
#include "engine/save/save.hpp"
#include "engine/util/log.hpp"
#include "game/shell/Conductor.hpp"
#include "game/shell/KeyBinds.hpp"
#include "game/shell/Main.hpp"
#include "game/shell/MusicBeatState.hpp"
#include "game/shell/PlayerSettings.hpp"
#include "game/shell/SaveDefaults.hpp"

void TobrenEngineData::initSave() {
    engine::Value& data = engine::G::save().data();
    applySaveDefaults(data);

    // A snapshot: the flag tells whether a gamepad was active at this moment and does not follow
    // later changes here.
    KeyBinds::gamepad = engine::G::gamepads().lastActive() != nullptr;
    Conductor::recalculateTimings();
    if (PlayerSettings::player1) {
        PlayerSettings::player1->controls->loadKeyBinds();
    } else {
        // Only the key bindings are skipped; the remaining settings are still applied.
        engine::logWarn("the settings defaults ran before player one existed; no keys bound");
    }
    KeyBinds::keyCheck();
    Main::watermarks = data.get("watermark").toBool();
    const double cap = data.get("fpsCap").toFloat();
    // Without a running program (tools, tests) the screens' frame counter host takes the cap.
    if (engine::App::current()) {
        Main::current()->setFPSCap(cap);
    } else {
        MusicBeatState::frameCounterHost().setFPSCap(cap);
    }
}
