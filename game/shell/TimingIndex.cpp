#include "game/shell/TimingIndex.hpp"

#include "engine/util/log.hpp"

#include <algorithm>
#include <string>

namespace {

// Written with <= so that a NaN anywhere counts as out of order.
bool inOrder(const std::vector<std::shared_ptr<TimingStruct>>& segments) {
    for (size_t i = 0; i < segments.size(); ++i) {
        const TimingStruct& s = *segments[i];
        if (!(s.startBeat <= s.endBeat) || !(s.startMs() <= s.endMs())) {
            return false;
        }
        if (i > 0) {
            const TimingStruct& prev = *segments[i - 1];
            if (!(prev.startBeat <= s.startBeat) || !(prev.endBeat <= s.endBeat) ||
                !(prev.startMs() <= s.startMs()) || !(prev.endMs() <= s.endMs())) {
                return false;
            }
        }
    }
    return true;
}

} // namespace

TimingIndex::TimingIndex() : segments_(TimingStruct::AllTimings) {
    ordered_ = inOrder(segments_);
    if (ordered_) {
        endBeats_.reserve(segments_.size());
        endTimes_.reserve(segments_.size());
        for (const auto& s : segments_) {
            endBeats_.push_back(s->endBeat);
            endTimes_.push_back(s->endMs());
        }
    }
}

// With start and end both ascending, the first segment whose end is not before the key is the
// only candidate: every earlier one ends before it, every later one starts no earlier. A beat
// range includes its end, a time range does not.
const TimingStruct* TimingIndex::find(double key, const std::vector<double>& ends, bool endIncluded,
                                      bool (TimingStruct::*contains)(double) const) const {
    if (!ordered_) {
        for (const auto& s : segments_) {
            if (((*s).*contains)(key)) {
                return s.get();
            }
        }
        return nullptr;
    }
    auto it = endIncluded ? std::lower_bound(ends.begin(), ends.end(), key)
                          : std::upper_bound(ends.begin(), ends.end(), key);
    if (it == ends.end()) {
        return nullptr;
    }
    const TimingStruct* s = segments_[static_cast<size_t>(it - ends.begin())].get();
    return (s->*contains)(key) ? s : nullptr;
}

const TimingStruct* TimingIndex::atBeat(double beat) const {
    return find(beat, endBeats_, true, &TimingStruct::containsBeat);
}

const TimingStruct* TimingIndex::atTime(double msTime) const {
    return find(msTime, endTimes_, false, &TimingStruct::containsTime);
}

double TimingIndex::beatFromTime(double msTime) const {
    const TimingStruct* s = atTime(msTime);
    return s ? s->beatAtTime(msTime) : -1;
}

double TimingIndex::timeFromBeat(double beat) const {
    const TimingStruct* s = atBeat(beat);
    return s ? s->timeAtBeat(beat) : -1000;
}

bool TimingIndex::limitDisorder() {
    auto& segments = TimingStruct::AllTimings;
    if (segments.size() <= maxUnorderedSegments || inOrder(segments)) {
        return false;
    }
    engine::logWarn("Tempo events out of order: only the first " +
                    std::to_string(maxUnorderedSegments) + " of " +
                    std::to_string(segments.size()) + " are used");
    segments.resize(maxUnorderedSegments);
    return true;
}
