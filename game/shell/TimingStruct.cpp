/*
 * Builds and searches the tempo map that converts between song time and beats. addTempoChange
 * grows the shared list at its end, closing the last segment and starting the next where it
 * stopped; the look-ups walk that same list from the front and take the first segment that holds
 * the key. Changes must therefore be added in ascending position for the ranges to join up.
 */
#include "game/shell/TimingStruct.hpp"

#include "engine/util/log.hpp"
#include "engine/util/math.hpp"
#include "game/shell/Conductor.hpp"

#include <cmath>
#include <string>

std::vector<std::shared_ptr<TimingStruct>> TimingStruct::AllTimings;

// Only the beat range can be closed here. length stays infinite until it is set separately, so a
// segment given an end beat still holds every time from its start on.
TimingStruct::TimingStruct(double startBeat, double bpm, double endBeat, double startTime)
    : bpm(bpm), startBeat(startBeat), startTime(startTime) {
    if (endBeat != -1) {
        this->endBeat = endBeat;
    }
}

void TimingStruct::addTiming(double startBeat, double bpm, double endBeat, double startTime) {
    AllTimings.push_back(std::make_shared<TimingStruct>(startBeat, bpm, endBeat, startTime));
}

void TimingStruct::clearTimings() {
    AllTimings = {};
}

bool TimingStruct::addTempoChange(double position, double bpm) {
    if (!Conductor::isPlayableBpm(bpm) || !std::isfinite(position)) {
        engine::logWarn("Tempo change to " + std::to_string(bpm) + " at beat " +
                        std::to_string(position) + " ignored: not a playable tempo");
        return false;
    }
    // Appended open-ended with start time 0, which is final for the first segment; a later one
    // gets its real start below.
    addTiming(position, bpm, infinity, 0);
    if (AllTimings.size() < 2) {
        return true;
    }
    TimingStruct& previous = *AllTimings[AllTimings.size() - 2];
    TimingStruct& next = *AllTimings.back();
    previous.endBeat = position;
    // Seconds, from beats over beats per second. With 120 bpm from beat 0 and a change at beat 8,
    // the length is 8 / 2 = 4 s, the new start time 4 s and the new start step 4000 / 125 = 32.
    previous.length = (position - previous.startBeat) / (previous.bpm / 60);
    // Kept in this exact order: the float error (one step low for some positions) is what every
    // chart built so far was timed with.
    next.startStep = engine::math::floorInt(((position / (previous.bpm / 60)) * 1000) /
                                            (((60 / previous.bpm) * 1000) * 0.25));
    next.startTime = previous.startTime + previous.length;
    return true;
}

namespace {

// The conversions run once per note, so they look segments up without touching reference counts.
const std::shared_ptr<TimingStruct>* findAtTime(double msTime) {
    // The result points into the list itself, so it holds only until the list is next changed.
    for (const auto& segment : TimingStruct::AllTimings) {
        if (segment->containsTime(msTime)) {
            return &segment;
        }
    }
    return nullptr;
}

const std::shared_ptr<TimingStruct>* findAtBeat(double beat) {
    for (const auto& segment : TimingStruct::AllTimings) {
        if (segment->containsBeat(beat)) {
            return &segment;
        }
    }
    return nullptr;
}

} // namespace

std::shared_ptr<TimingStruct> TimingStruct::getTimingAtTimestamp(double msTime) {
    const auto* found = findAtTime(msTime);
    return found ? *found : nullptr;
}

std::shared_ptr<TimingStruct> TimingStruct::getTimingAtBeat(double beat) {
    const auto* found = findAtBeat(beat);
    return found ? *found : nullptr;
}

double TimingStruct::getBeatFromTime(double msTime) {
    const auto* found = findAtTime(msTime);
    if (!found) {
        return -1;
    }
    return (*found)->beatAtTime(msTime);
}

double TimingStruct::getTimeFromBeat(double beat) {
    const auto* found = findAtBeat(beat);
    if (!found) {
        return -1000;
    }
    // Continuing at 150 bpm from beat 8 and 4 s, beat 10 gives (2 / 2.5 + 4) * 1000 = 4800 ms.
    return (*found)->timeAtBeat(beat);
}
