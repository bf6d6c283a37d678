#pragma once

#include "game/shell/BpmChange.hpp"

#include <cstdint>
#include <vector>

struct SongData;

// The song clock: current tempo, beat and step lengths, song position, hit window and the tempo
// changes of the loaded chart.
class Conductor {
public:
    Conductor() = delete;

    // Above this a step is shorter than 1.5 ms and step counting per frame stops making sense.
    static constexpr double maxBpm = 10000.0;

    static double bpm;
    static double crochet;     // ms per beat
    static double stepCrochet; // ms per step, a quarter beat
    static double songPosition;
    static double lastSongPos;
    static int32_t safeFrames;
    static double safeZoneOffset; // hit window in ms
    static double timeScale;
    static std::vector<BpmChange> bpmChangeMap;

    // A tempo the clock can divide by: finite, above 0 and at most maxBpm.
    static bool isPlayableBpm(double tempo);

    // An unplayable tempo is refused with a warning and the clock keeps its tempo. The second
    // argument is accepted for callers that pass it and has no effect.
    static void changeBPM(double newBpm, bool recalcLength = true);
    static void mapBPMChanges(const SongData& song);
    // Reloads the hit window from the `frames` setting.
    static void recalculateTimings();
    static void applySafeFrames(int32_t frames);
};
