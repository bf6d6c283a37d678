/*
 * Checks how the tempo, the map of tempo changes and the hit window are worked out. Conductor
 * keeps its results in static members, so a test calls one method and then reads those members.
 * Because they outlive a test, the ones that alter the hit window put 10 frames back at the end.
 */
#include "engine/save/save.hpp"
#include "game/shell/Conductor.hpp"
#include "game/shell/SongData.hpp"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

namespace {

SectionData section(double lengthInSteps, bool changeBPM = false, std::optional<double> bpm = {}) {
    SectionData s;
    s.lengthInSteps = lengthInSteps;
    s.changeBPM = changeBPM;
    s.bpm = bpm;
    return s;
}

TEST(ConductorChangeBpm, DerivesBeatAndStepLengths) {
    // A beat lasts 60000 / 150 = 400 ms, and a step is a quarter of that, 100 ms.
    Conductor::changeBPM(150);
    EXPECT_DOUBLE_EQ(Conductor::bpm, 150);
    EXPECT_DOUBLE_EQ(Conductor::crochet, 400);
    EXPECT_DOUBLE_EQ(Conductor::stepCrochet, 100);
}

TEST(ConductorChangeBpm, RefusesTempoItCannotDivideBy) {
    // Sets a known tempo first, since a refused value must leave the earlier bpm and crochet in
    // place: 60000 / 120 = 500 ms.
    Conductor::changeBPM(120);
    for (double bpm : {0.0, -1.0, std::nan(""), std::numeric_limits<double>::infinity(),
                       Conductor::maxBpm * 2}) {
        Conductor::changeBPM(bpm, false);
        EXPECT_DOUBLE_EQ(Conductor::bpm, 120) << bpm;
        EXPECT_DOUBLE_EQ(Conductor::crochet, 500) << bpm;
    }
}

TEST(ConductorMapBpmChanges, OnlyRealChangesMakeEntries) {
    SongData song;
    song.bpm = 100;
    // The second section asks for a change, but to the tempo already running, so no entry is made.
    song.notes = {section(16), section(16, true, 100), section(16)};
    Conductor::mapBPMChanges(song);
    EXPECT_TRUE(Conductor::bpmChangeMap.empty());
}

TEST(ConductorMapBpmChanges, EntriesStartAtTheirSectionAndMeasureItAtTheNewTempo) {
    SongData song;
    song.bpm = 100;
    // At 100 bpm a step lasts 150 ms, so two sections of 16 steps put the first change at step 32
    // and 4800 ms. Asking for 50 again adds nothing, and 300 is ignored because changeBPM is
    // false.
    song.notes = {section(16),
                  section(16),
                  section(16, true, 200),
                  section(12.9, true, 50),
                  section(16, true, 50),
                  section(16, false, 300)};
    Conductor::mapBPMChanges(song);
    ASSERT_EQ(Conductor::bpmChangeMap.size(), 2u);
    const BpmChange& toFast = Conductor::bpmChangeMap[0];
    EXPECT_EQ(toFast.stepTime, 32);
    EXPECT_DOUBLE_EQ(toFast.songTime, 4800);
    EXPECT_DOUBLE_EQ(toFast.bpm, 200);
    // The 200 bpm section adds 1200 ms; 12.9 steps count as 12.
    const BpmChange& toSlow = Conductor::bpmChangeMap[1];
    EXPECT_EQ(toSlow.stepTime, 48);
    EXPECT_DOUBLE_EQ(toSlow.songTime, 6000);
    EXPECT_DOUBLE_EQ(toSlow.bpm, 50);
}

TEST(ConductorMapBpmChanges, HostileSectionsDoNotBreakTheMap) {
    SongData song;
    song.bpm = 120;
    // Huge lengths must saturate the step count at the int32_t maximum instead of overflowing.
    // Tempos of 0, -5, NaN or none at all make no entry, which leaves 240 as the one change.
    song.notes = {section(1e300),        section(1e300),
                  section(16, true, 0),  section(16, true, -5),
                  section(16, true),     section(std::nan(""), true, std::nan("")),
                  section(16, true, 240)};
    Conductor::mapBPMChanges(song);
    ASSERT_EQ(Conductor::bpmChangeMap.size(), 1u);
    EXPECT_EQ(Conductor::bpmChangeMap[0].stepTime, std::numeric_limits<int32_t>::max());
    EXPECT_DOUBLE_EQ(Conductor::bpmChangeMap[0].bpm, 240);

    // The sections still hold the change to 240, but with no usable starting tempo the map must
    // end up empty, without the entry from the call before.
    song.bpm = 0;
    Conductor::mapBPMChanges(song);
    EXPECT_TRUE(Conductor::bpmChangeMap.empty());
}

TEST(ConductorSafeFrames, HitWindowFollowsTheFrames) {
    struct Case {
        int32_t frames;
        double offset;
        double scale;
    };
    // The offset is the frames' length at 60 per second, cut to whole milliseconds: 5 frames are
    // 83.33 ms, so 83. The scale is that offset over 166, so 83 gives 0.5 and 200 gives 1.2048.
    const Case cases[] = {
        {1, 16, 0.0964},   {5, 83, 0.5},      {8, 133, 0.8012},  {10, 166, 1.0},
        {12, 200, 1.2048}, {15, 250, 1.5060}, {20, 333, 2.0060}, {0, 0, 0},
    };
    for (const auto& c : cases) {
        Conductor::applySafeFrames(c.frames);
        EXPECT_EQ(Conductor::safeFrames, c.frames);
        EXPECT_DOUBLE_EQ(Conductor::safeZoneOffset, c.offset) << c.frames;
        EXPECT_NEAR(Conductor::timeScale, c.scale, 1e-4) << c.frames;
    }
    Conductor::applySafeFrames(10);
}

TEST(ConductorRecalculateTimings, ReadsTheFramesSetting) {
    struct Case {
        engine::Value frames;
        int32_t safeFrames;
        double offset;
    };
    // The setting may arrive as another type: 10.7 is cut to 10, the text "8" is read as a number,
    // and a null value counts as 0 frames.
    const Case cases[] = {
        {engine::Value(12), 12, 200}, {engine::Value(10.7), 10, 166}, {engine::Value(0), 0, 0},
        {engine::Value(), 0, 0},      {engine::Value("8"), 8, 133},
    };
    for (const auto& c : cases) {
        engine::G::save().data().set("frames", c.frames);
        Conductor::recalculateTimings();
        EXPECT_EQ(Conductor::safeFrames, c.safeFrames) << c.frames.toString();
        EXPECT_DOUBLE_EQ(Conductor::safeZoneOffset, c.offset) << c.frames.toString();
    }
    engine::G::save().data().remove("frames");
    Conductor::applySafeFrames(10);
}

} // namespace
