/*
 * Derives beat, step and hit-window lengths from a tempo and a frame count, and lists where in a
 * chart the tempo changes. The values are static, so the whole program shares one clock. changeBPM
 * sets the running tempo, while mapBPMChanges only fills the map and leaves the running tempo
 * alone.
 */
#include "game/shell/Conductor.hpp"

#include "engine/save/save.hpp"
#include "engine/util/log.hpp"
#include "engine/util/math.hpp"
#include "game/shell/SongData.hpp"

#include <algorithm>
#include <cmath>
#include <limits>
#include <string>

// The order of these definitions matters, since lengths are computed from values above them: 100
// beats a minute give 600 ms per beat and 150 ms per step.
double Conductor::bpm = 100;
double Conductor::crochet = (60 / bpm) * 1000;
double Conductor::stepCrochet = crochet / 4;
double Conductor::songPosition = 0;
double Conductor::lastSongPos = 0;
int32_t Conductor::safeFrames = 10;
// 10 frames at 60 per second are 166.67 ms, floored to 166, which makes timeScale 1.
double Conductor::safeZoneOffset = std::floor((safeFrames / 60.0) * 1000);
double Conductor::timeScale = safeZoneOffset / 166;
std::vector<BpmChange> Conductor::bpmChangeMap;

bool Conductor::isPlayableBpm(double tempo) {
    return std::isfinite(tempo) && tempo > 0 && tempo <= maxBpm;
}

void Conductor::changeBPM(double newBpm, bool /*recalcLength*/) {
    if (!isPlayableBpm(newBpm)) {
        engine::warnOnce("conductor-bpm-" + std::to_string(newBpm),
                         "Tempo " + std::to_string(newBpm) + " ignored: not a playable tempo");
        return;
    }
    bpm = newBpm;
    crochet = (60 / bpm) * 1000;
    stepCrochet = crochet * 0.25;
}

void Conductor::mapBPMChanges(const SongData& song) {
    // Cleared before the tempo check, so a refused chart leaves no changes of the previous song
    // behind.
    bpmChangeMap = {};
    double runningBpm = song.bpm;
    if (!isPlayableBpm(runningBpm)) {
        engine::logWarn("Chart \"" + song.song +
                        "\" has no playable tempo; no tempo changes mapped");
        return;
    }
    // Wider than a step number so that absurd section lengths saturate instead of overflowing.
    int64_t totalSteps = 0;
    double totalPos = 0;
    const size_t sectionCount = song.notes.size();
    for (size_t i = 0; i < sectionCount; ++i) {
        const SectionData& section = song.notes[i];
        if (section.changeBPM && section.bpm && *section.bpm != runningBpm) {
            if (isPlayableBpm(*section.bpm)) {
                runningBpm = *section.bpm;
                // Stored before this section's length is added, so the entry marks the section's
                // start. After 16 steps at 120, a change to 150 is stored at step 16 and 2000 ms.
                bpmChangeMap.push_back({static_cast<int32_t>(totalSteps), totalPos, runningBpm});
            } else {
                engine::logWarn("Section " + std::to_string(i) + " of \"" + song.song +
                                "\" changes to an unplayable tempo; ignored");
            }
        }
        const int32_t deltaSteps = engine::math::toInt(section.lengthInSteps);
        totalSteps += deltaSteps;
        totalSteps = std::clamp<int64_t>(totalSteps, std::numeric_limits<int32_t>::min(),
                                         std::numeric_limits<int32_t>::max());
        totalPos += ((60 / runningBpm) * 1000 * 0.25) * deltaSteps;
    }
}

void Conductor::applySafeFrames(int32_t frames) {
    safeFrames = frames;
    safeZoneOffset = engine::math::floorInt((safeFrames / 60.0) * 1000);
    timeScale = safeZoneOffset / 166;
}

void Conductor::recalculateTimings() {
    applySafeFrames(engine::G::save().data()["frames"].toInt());
}
