#pragma once

#include "engine/util/value.hpp"

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

// One key press of a song: when the lane's key went down and which note, if any, it hit.
class Ana {
public:
    using NoteRef = std::array<double, 3>; // strum time, lane, sustain length

    Ana(double hitTime, std::optional<NoteRef> nearestNote, bool hit, std::string hitJudge,
        int32_t key);

    // Song position (ms) of the frame the key was pressed in.
    double hitTime;
    // None when the press hit nothing.
    std::optional<NoteRef> nearestNote;
    bool hit;
    // The hit note's rating, or "miss".
    std::string hitJudge;
    // The lane, 0 to 3.
    int32_t key;

    // As written into a replay file: hitTime, nearestNote, hit, hitJudge, key.
    engine::Value toValue() const;
    // From a record read back; absent or mistyped fields take the values of a press that hit
    // nothing, and a missing time is -1 (a press the graph does not draw).
    static Ana fromValue(const engine::Value& value);
};

// Every key press of one song, in order.
class Analysis {
public:
    std::vector<Ana> anaArray;

    // {"anaArray": [...]}.
    engine::Value toValue() const;
    // From a record read back; anything but a list of records gives an empty analysis.
    static Analysis fromValue(const engine::Value& value);
};
