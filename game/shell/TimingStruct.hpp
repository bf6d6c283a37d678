#pragma once

#include <cstdint>
#include <limits>
#include <memory>
#include <vector>

// One tempo segment: a range of beats and the matching range of song time at one tempo.
// The static list is the tempo map of the chart being played or converted.
class TimingStruct {
public:
    static constexpr double infinity = std::numeric_limits<double>::infinity();

    double bpm;
    double startBeat;
    int32_t startStep = 0;
    double endBeat = infinity;
    double startTime;         // seconds
    double length = infinity; // seconds

    // An end beat of exactly -1 leaves the segment open-ended.
    TimingStruct(double startBeat, double bpm, double endBeat, double startTime);

    // The segment's own ranges: the time range excludes its end, so a time on a boundary
    // belongs to the later segment; the beat range includes both ends, so a beat on a boundary
    // belongs to the earlier one. NaN is in neither.
    double startMs() const { return startTime * 1000; }
    double endMs() const { return (startTime + length) * 1000; }
    bool containsTime(double msTime) const { return startMs() <= msTime && msTime < endMs(); }
    bool containsBeat(double beat) const { return startBeat <= beat && beat <= endBeat; }
    // Conversions at this segment's tempo, in this exact order of float operations.
    double beatAtTime(double msTime) const {
        return (msTime / 1000 - startTime) * (bpm / 60) + startBeat;
    }
    double timeAtBeat(double beat) const {
        return ((beat - startBeat) / (bpm / 60) + startTime) * 1000;
    }

    static std::vector<std::shared_ptr<TimingStruct>> AllTimings;

    static void addTiming(double startBeat, double bpm, double endBeat, double startTime);
    // Replaces the list; holders of the old one keep their copy.
    static void clearTimings();

    // Appends a segment for a tempo change at `position` beats and joins it to the one before:
    // the previous segment ends there, and the new one starts at its end time and step. A tempo
    // that could not be played or a position that is not a number is refused (logged, false).
    static bool addTempoChange(double position, double bpm);

    static std::shared_ptr<TimingStruct> getTimingAtTimestamp(double msTime);
    static std::shared_ptr<TimingStruct> getTimingAtBeat(double beat);
    // -1 when no segment holds the time.
    static double getBeatFromTime(double msTime);
    // -1000 when no segment holds the beat.
    static double getTimeFromBeat(double beat);
};
