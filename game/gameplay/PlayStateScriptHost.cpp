#include "game/gameplay/PlayState.hpp"

#include "game/actors/Note.hpp"
#include "game/actors/WiggleEffect.hpp"
#include "game/modcharts/ModchartState.hpp"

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
    return luaModchart && luaModchart->getVar(name, "bool").toBool();
}

double PlayState::scriptFloat(const std::string& name) const {
    if (!luaModchart) {
        return 0;
    }
    const engine::Value value = luaModchart->getVar(name, "float");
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

// The host runs no script yet, so a note gets no script-side wrapper; its id is still given.
void PlayState::registerNoteWithScript(const std::shared_ptr<Note>&, int) {}
