/*
 * Steps the scroll speed, the frame-rate cap and the hit window, and words each one for the menu's
 * bottom line. A step writes the new number to the save and, for the cap and the hit window, hands
 * it on to the running program in the same call. The getValue texts are built afresh from the
 * current state, so they need no refresh after a step.
 */
#include "game/options/ValueOptions.hpp"

#include "engine/save/save.hpp"
#include "engine/util/str.hpp"
#include "game/options/OptionsLinks.hpp"
#include "game/shell/Conductor.hpp"
#include "game/shell/HelperFunctions.hpp"
#include "game/shell/MusicBeatState.hpp"

#include <cstdint>

namespace {

engine::Value& data() {
    return engine::G::save().data();
}

std::string wholeMilliseconds(double ms) {
    return engine::str::toString(HelperFunctions::truncateFloat(ms, 0));
}

void applyCap() {
    MusicBeatState::frameCounterHost().setFPSCap(data().get("fpsCap").toFloat());
}

} // namespace

ValueOption::ValueOption(std::string description, std::string label) : label_(std::move(label)) {
    this->description = std::move(description);
    display = updateDisplay();
    acceptValues = true;
}

// Writes first and then pulls the result into range: 1 - 0.1 gives 0.9, which becomes 1, and 4 +
// 0.1 gives 4.1, which becomes 4. Steps are not rounded, so the saved number can carry a small
// floating-point error; only getValue shortens it to one decimal.
bool ScrollSpeedOption::step(double by) {
    data().set("scrollSpeed", data().get("scrollSpeed").toFloat() + by);
    if (data().get("scrollSpeed").toFloat() < 1) {
        data().set("scrollSpeed", int32_t(1));
    }
    if (data().get("scrollSpeed").toFloat() > 4) {
        data().set("scrollSpeed", int32_t(4));
    }
    return true;
}

bool ScrollSpeedOption::left() {
    return step(-0.1);
}

bool ScrollSpeedOption::right() {
    return step(0.1);
}

std::string ScrollSpeedOption::getValue() {
    return "Current Scroll Speed: " + engine::str::toString(HelperFunctions::truncateFloat(
                                          data().get("scrollSpeed").toFloat(), 1));
}

// For example, 295 goes to 290, 290 to 280 and 60 to 50; the next step, from 50, takes the refresh
// rate.
bool FPSCapOption::left() {
    const double cap = data().get("fpsCap").toFloat();
    if (cap > 290) {
        data().set("fpsCap", int32_t(290));
    } else if (cap < 60) {
        data().set("fpsCap", int32_t(options_links::displayRefreshRate()));
    } else {
        data().set("fpsCap", cap - 10);
    }
    applyCap();
    return true;
}

// For example, 480 goes to 490, while 490 and 495 both land on 500.
bool FPSCapOption::right() {
    const double cap = data().get("fpsCap").toFloat();
    // A step that would pass the limit stops on it: start-up replaces anything above it.
    if (cap + 10 >= maxCap) {
        data().set("fpsCap", int32_t(maxCap));
    } else {
        data().set("fpsCap", cap + 10);
    }
    applyCap();
    return true;
}

std::string FPSCapOption::getValue() {
    const engine::Value& cap = data().get("fpsCap");
    std::string line = "Current FPS Cap: " + cap.toString();
    // Compares numbers only, so a cap reached by ordinary steps gets the suffix too, such as 120
    // on a 120 Hz display.
    if (cap.toFloat() == options_links::displayRefreshRate()) {
        line += "Hz (Refresh Rate)";
    }
    return line;
}

bool Judgement::step(int by) {
    // Only the limit in the direction of the step stops it, so a value outside 1 to 20 (an
    // edited save) can still be stepped back into the range.
    if ((by < 0 && Conductor::safeFrames <= 1) || (by > 0 && Conductor::safeFrames >= 20)) {
        return true;
    }
    const int32_t frames = Conductor::safeFrames + by;
    Conductor::safeFrames = frames;
    data().set("frames", frames);
    // Comes after safeFrames is set; without it the windows would still be those of the old frame
    // count.
    Conductor::recalculateTimings();
    return true;
}

bool Judgement::left() {
    return step(-1);
}

bool Judgement::right() {
    return step(1);
}

std::string Judgement::getValue() {
    const double scale = Conductor::timeScale;
    // With a timeScale of 1 the first four windows read 45, 90, 135 and 166 ms; with 2 they read
    // 90, 180, 270 and 332. TOTAL is taken from the Conductor instead of being scaled here.
    return "Safe Frames: " + engine::str::toString(Conductor::safeFrames) +
           " - SIK: " + wholeMilliseconds(45 * scale) + "ms GD: " + wholeMilliseconds(90 * scale) +
           "ms BD: " + wholeMilliseconds(135 * scale) +
           "ms SHT: " + wholeMilliseconds(166 * scale) +
           "ms TOTAL: " + wholeMilliseconds(Conductor::safeZoneOffset) + "ms";
}
