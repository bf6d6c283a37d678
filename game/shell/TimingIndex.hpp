#pragma once

#include "game/shell/TimingStruct.hpp"

#include <memory>
#include <vector>

// Look-ups over the tempo segments for converting many notes or sections at once. Results are
// exactly those of TimingStruct's own look-ups (first match in list order); when the segments
// follow each other in order, as the builders make them, it bisects instead of walking.
// Takes a snapshot: segments added or changed afterwards are not seen.
class TimingIndex {
public:
    // Past this many segments out of order, only the first ones are kept (see limitDisorder).
    static constexpr size_t maxUnorderedSegments = 1000;

    TimingIndex();

    bool ordered() const { return ordered_; }
    const TimingStruct* atBeat(double beat) const;
    const TimingStruct* atTime(double msTime) const;
    // -1 when no segment holds the time.
    double beatFromTime(double msTime) const;
    // -1000 when no segment holds the beat.
    double timeFromBeat(double beat) const;

    // A list out of order can only be walked; so that a hostile chart cannot make every look-up
    // walk thousands of segments, such a list is cut to its first maxUnorderedSegments.
    // True when it cut.
    static bool limitDisorder();

private:
    const TimingStruct* find(double key, const std::vector<double>& ends, bool endIncluded,
                             bool (TimingStruct::*contains)(double) const) const;

    std::vector<std::shared_ptr<TimingStruct>> segments_;
    std::vector<double> endBeats_;
    std::vector<double> endTimes_; // ms
    bool ordered_ = true;
};
