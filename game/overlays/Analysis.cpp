/*
 * Converts the key presses of a song to engine values and back. Analysis handles the list and
 * leaves each record to Ana; the field names written by toValue are the ones fromValue looks up,
 * so both sides must change together.
 */
#include "game/overlays/Analysis.hpp"

Ana::Ana(double hitTime, std::optional<NoteRef> nearestNote, bool hit, std::string hitJudge,
         int32_t key)
    : hitTime(hitTime), nearestNote(nearestNote), hit(hit), hitJudge(std::move(hitJudge)),
      key(key) {}

engine::Value Ana::toValue() const {
    // Stays null when the press hit nothing, which fromValue reads back as no note because it is
    // not a list.
    engine::Value note;
    if (nearestNote) {
        note = engine::Value::list({(*nearestNote)[0], (*nearestNote)[1], (*nearestNote)[2]});
    }
    return engine::Value::map({{"hitTime", hitTime},
                               {"nearestNote", note},
                               {"hit", hit},
                               {"hitJudge", hitJudge},
                               {"key", key}});
}

Ana Ana::fromValue(const engine::Value& value) {
    std::optional<NoteRef> note;
    const engine::Value& n = value.get("nearestNote");
    if (n.isList()) {
        note = NoteRef{n[0].toFloat(), n[1].toFloat(), n[2].toFloat()};
    }
    const engine::Value& judge = value.get("hitJudge");
    const engine::Value& time = value.get("hitTime");
    // The number check separates a missing time from a real 0: 0 stays 0, while an absent field or
    // a text becomes -1.
    return Ana(time.isNumber() ? time.toFloat() : -1, note, value.get("hit").toBool(),
               judge.isString() ? judge.asString() : std::string("miss"), value.get("key").toInt());
}

engine::Value Analysis::toValue() const {
    engine::Value list = engine::Value::list();
    for (const Ana& ana : anaArray) {
        list.push(ana.toValue());
    }
    return engine::Value::map({{"anaArray", list}});
}

Analysis Analysis::fromValue(const engine::Value& value) {
    Analysis analysis;
    for (const engine::Value& item : value.get("anaArray").items()) {
        // Entries that are not records are dropped without a gap, so a list of record, number,
        // record gives two presses.
        if (item.isMap()) {
            analysis.anaArray.push_back(Ana::fromValue(item));
        }
    }
    return analysis;
}
