/*
 * Wraps the modchart so the rest of PlayState can call it without checking whether one is loaded.
 * Without a modchart, calls and writes do nothing and reads give false or 0. destroy closes the
 * script before the base class tears the state down.
 */
#include "game/gameplay/PlayState.hpp"

#include "game/actors/Note.hpp"
#include "game/actors/WiggleEffect.hpp"
#include "game/modcharts/LuaNote.hpp"
#include "game/modcharts/ModchartState.hpp"

void PlayState::destroy() {
    // create() points instance at the newest session. If another one has already taken over, the
    // script in use is no longer this session's to close.
    if (instance == this) {
        ModchartState::closeCurrent();
    }
    MusicBeatState::destroy();
}

void PlayState::scriptCall(const std::string& function, std::vector<engine::Value> args) {
    if (luaModchart) {
        luaModchart->executeState(function, std::move(args));
    }
}

void PlayState::scriptSetVar(const std::string& name, engine::Value value) {
    if (luaModchart) {
        luaModchart->setVar(name, std::move(value));
    }
}

bool PlayState::scriptBool(const std::string& name) const {
    return luaModchart && ModchartState::isTrue(luaModchart->getVar(name, "bool"));
}

double PlayState::scriptFloat(const std::string& name) const {
    if (!luaModchart) {
        return 0;
    }
    const engine::Value value = luaModchart->getVar(name, "float");
    // A missing variable or one of another type counts as 0, so a script mistake cannot put a
    // non-number into an angle or position.
    return value.isNumber() ? value.toFloat() : 0;
}

void PlayState::updateScriptWiggles(double elapsed) {
    if (!luaModchart) {
        return;
    }
    for (const auto& [name, effect] : luaModchart->luaWiggles) {
        if (effect) {
            effect->update(elapsed);
        }
    }
}

void PlayState::registerNoteWithScript(const std::shared_ptr<Note>& note, int id) {
    if (ModchartState::lua) {
        LuaNote(note, id).Register(ModchartState::lua);
    }
}
