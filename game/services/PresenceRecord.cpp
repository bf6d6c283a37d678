/*
 * Turns a screen's request into the record to publish, filling absent texts with empty strings and
 * converting milliseconds to whole seconds.
 */
#include "game/services/PresenceRecord.hpp"

#include <cmath>

namespace {

int64_t wholeSeconds(double ms) {
    const double seconds = std::trunc(ms / 1000);
    // Beyond this the conversion would be undefined; no real clock gets there.
    constexpr double limit = 9.0e15;
    if (!std::isfinite(seconds) || std::fabs(seconds) > limit) {
        return 0;
    }
    return static_cast<int64_t>(seconds);
}

} // namespace

DiscordPresence presenceRecord(const PresenceUpdate& update) {
    DiscordPresence record;
    record.details = update.details;
    record.state = update.state.value_or("");
    record.smallImageKey = update.smallImageKey.value_or("");
    const double start = update.useStartTime ? update.requestedAtMs : 0;
    // Added in milliseconds before truncation, so fractions carry: start 1500 and end 700 give
    // seconds 1 and 2. A zero or negative end ignores the start.
    const double end = update.endTimestamp > 0 ? start + update.endTimestamp : update.endTimestamp;
    record.startTimestamp = wholeSeconds(start);
    record.endTimestamp = wholeSeconds(end);
    return record;
}
