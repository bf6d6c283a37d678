/*
 * Keeps the save keys and their starting values in one table and fills gaps in a save from it.
 * applySaveDefaults walks the table in order, setting an absent key and then checking the range if
 * the row has one. Rows tied to another key are not handled in their own turn but together with
 * that key. Running it again on a filled save changes nothing.
 */
#include "game/shell/SaveDefaults.hpp"

#include <array>

namespace {

using Kind = SaveDefault::Kind;
constexpr Kind B = Kind::Bool;
constexpr Kind I = Kind::Int;

// The length is written out, so a new row needs it raised too: too small does not compile, and too
// large leaves blank rows with an empty key.
const std::array<SaveDefault, 55> table = {{
    {"weekUnlocked", I, 7},
    {"newInput", B, true},
    {"downscroll", B, false},
    {"antialiasing", B, true},
    {"missSounds", B, true},
    {"dfjk", B, false},
    {"accuracyDisplay", B, true},
    {"offset", I, 0},
    {"songPosition", B, false},
    {"fps", B, false},
    {"changedHit", B, false},
    {"changedHitX", I, -1, "changedHit"},
    {"changedHitY", I, -1, "changedHit"},
    {"fpsRain", B, false},
    {"seenjester", B, false},
    {"fpsCap", I, 120, {}, SaveDefault::Range{60, 500}},
    {"scrollSpeed", I, 1},
    {"npsDisplay", B, false},
    {"frames", I, 10},
    {"accuracyMod", I, 1},
    {"watermark", B, true},
    {"ghost", B, true},
    {"distractions", B, true},
    {"colour", B, true},
    {"stepMania", B, false},
    {"flashing", B, true},
    {"resetButton", B, true},
    {"InstantRespawn", B, false},
    {"botplay", B, false},
    {"cpuStrums", B, false},
    {"strumline", B, false},
    {"customStrumLine", I, 0},
    {"camzoom", B, true},
    {"scoreScreen", B, true},
    {"inputShow", B, false},
    {"optimize", B, false},
    {"cacheImages", B, true},
    {"editorBG", B, false},
    {"zoom", I, 1},
    {"relinked", B, false},
    {"explosion", B, false},
    {"xbeat", B, false},
    {"iron", B, false},
    {"jester", B, false},
    {"tobren", B, false},
    {"alleffects", B, false},
    {"bunny", B, false},
    {"life", B, false},
    {"totalmiss", I, 0},
    {"death", I, 0},
    {"nodeath", B, false},
    {"relinkedfc", B, false},
    {"explosionfc", B, false},
    {"xbeatfc", B, false},
    {"ironfc", B, false},
}};

} // namespace

// The table stores flags as numbers, so the kind decides whether 1 becomes true or the integer 1.
engine::Value SaveDefault::defaultValue() const {
    return kind == Kind::Bool ? engine::Value(value != 0) : engine::Value(int32_t(value));
}

std::span<const SaveDefault> saveDefaults() {
    return table;
}

void applySaveDefaults(engine::Value& data) {
    for (const SaveDefault& row : table) {
        // A tied row is never tested on its own: if changedHit is present but changedHitX is
        // absent, changedHitX stays absent.
        if (!row.writtenWith.empty()) {
            continue;
        }
        if (data.get(row.key).isNull()) {
            for (const SaveDefault& dependent : table) {
                // Tied keys are set without a look at their present value. A save without
                // changedHit gets -1 for changedHitX and changedHitY even if it held other numbers
                // there.
                if (dependent.writtenWith == row.key) {
                    data.set(dependent.key, dependent.defaultValue());
                }
            }
            data.set(row.key, row.defaultValue());
        }
        // Both ends are allowed: an fpsCap of 60 or 500 stays, while 600 or 30 goes to 120, not to
        // the nearest end.
        if (row.keptWithin) {
            // NaN and values that are not numbers fail neither test and stay.
            if (data.get(row.key).toFloat() > row.keptWithin->max ||
                data.get(row.key).toFloat() < row.keptWithin->min) {
                data.set(row.key, row.defaultValue());
            }
        }
    }
}
