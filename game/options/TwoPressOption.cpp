/*
 * Turns two presses into one reset: the first sets confirm, the second runs the subclass's
 * performReset and clears it, so a third press arms the entry again. The score and week resets
 * change the in-memory state along with the save, so that old progress does not linger in the
 * running program.
 */
#include "game/options/TwoPressOption.hpp"

#include "engine/save/save.hpp"
#include "game/options/OptionsLinks.hpp"
#include "game/shell/Highscore.hpp"
#include "game/shell/TobrenEngineData.hpp"

#include <cstdint>

namespace {

engine::Value& data() {
    return engine::G::save().data();
}

} // namespace

TwoPressOption::TwoPressOption(std::string description, std::string resetLabel,
                               std::string confirmLabel)
    : resetLabel_(std::move(resetLabel)), confirmLabel_(std::move(confirmLabel)) {
    this->description = std::move(description);
    display = updateDisplay();
}

bool TwoPressOption::press() {
    if (confirm) {
        performReset();
        confirm = false;
    } else {
        confirm = true;
    }
    display = updateDisplay();
    return true;
}

void ResetScoreOption::performReset() {
    // The maps stay cleared in the save until the next score is stored, which writes the
    // zeroed map back.
    data().set("songScores", nullptr);
    // Songs stay in the map with score 0. Old values left here would return to the save with the
    // next stored score.
    for (auto& [song, score] : Highscore::songScores) {
        score = 0;
    }
    data().set("songCombos", nullptr);
    for (auto& [song, combo] : Highscore::songCombos) {
        combo.clear();
    }
}

void LockWeeksOption::performReset() {
    data().set("weekUnlocked", int32_t(1));
    options_links::storyWeeksUnlocked() = {true, true};
}

// The size is repeated in the class, so adding a key means changing both. A key missing from this
// list is not cleared.
const std::string_view ResetSettings::clearedKeys[34] = {
    "weekUnlocked", "newInput",        "downscroll",      "antialiasing", "missSounds",
    "dfjk",         "accuracyDisplay", "offset",          "songPosition", "fps",
    "changedHit",   "fpsRain",         "fpsCap",          "scrollSpeed",  "npsDisplay",
    "frames",       "accuracyMod",     "watermark",       "ghost",        "distractions",
    "colour",       "stepMania",       "flashing",        "resetButton",  "botplay",
    "cpuStrums",    "strumline",       "customStrumLine", "camzoom",      "scoreScreen",
    "inputShow",    "optimize",        "cacheImages",     "editorBG",
};

void ResetSettings::performReset() {
    for (std::string_view key : clearedKeys) {
        data().set(key, nullptr);
    }
    // Has to follow the loop, which would otherwise wipe the defaults just applied.
    TobrenEngineData::initSave();
}
