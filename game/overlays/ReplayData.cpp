/*
 * Builds the default replay record and settles which key presses count: the `ana` object wins over
 * the "ana" field whenever it is set.
 */
#include "game/overlays/ReplayData.hpp"

#include "engine/util/clock.hpp"
#include "engine/util/math.hpp"
#include "game/overlays/Replay.hpp"
#include "game/shell/Conductor.hpp"

ReplayData ReplayData::defaults() {
    ReplayData data;
    data.ana = std::make_shared<Analysis>();
    data.fields = engine::Value::map({
        {"timestamp", engine::clock::localDateTime()},
        {"noteSpeed", 1.5},
        {"replayGameVer", Replay::version},
        {"songNotes", engine::Value::list()},
        {"sf", Conductor::safeFrames},
        {"sm", false},
        {"ana", data.ana->toValue()},
        {"isDownscroll", false},
        {"chartPath", ""},
        {"songDiff", 1},
        {"songName", "No Song Found"},
        {"songJudgements", engine::Value::list()},
    });
    return data;
}

Analysis ReplayData::analysis() const {
    return ana ? *ana : Analysis::fromValue(get("ana"));
}

engine::Value ReplayData::toValue() const {
    engine::Value out = fields;
    // With no object, as after loading a file, the field read from it is written out unchanged.
    if (ana) {
        out.set("ana", ana->toValue());
    }
    return out;
}

int32_t ReplayData::safeZoneMs(double sf) {
    // `sf` is a double, so 10 / 60 keeps its fraction: 10 gives 166.67, floored to 166.
    return engine::math::floorInt(sf / 60 * 1000);
}
