/*
 * Checks conversion between song time and beats over a list of tempo segments, first by the list
 * walk in TimingStruct, then by TimingIndex, which must give the same answers. The segments sit in
 * one static list, AllTimings, so the fixture empties it before and after each test. addTiming
 * takes a segment's end beat and start time as given, while addTempoChange closes the segment
 * before it and works out the times and steps. Lookups take and return milliseconds, but a
 * segment's startTime and length are in seconds.
 */
#include "game/shell/TimingIndex.hpp"
#include "game/shell/TimingStruct.hpp"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

namespace {

constexpr double inf = std::numeric_limits<double>::infinity();
const double nan = std::nan("");

class TimingStructTest : public ::testing::Test {
protected:
    void SetUp() override { TimingStruct::clearTimings(); }
    void TearDown() override { TimingStruct::clearTimings(); }
};

TEST_F(TimingStructTest, EmptyMapFindsNothing) {
    // With no segment to use, the conversions return fixed values: -1 beat, or -1000 ms, which is
    // -1 second.
    EXPECT_EQ(TimingStruct::getBeatFromTime(0), -1);
    EXPECT_EQ(TimingStruct::getTimeFromBeat(0), -1000);
    EXPECT_EQ(TimingStruct::getTimingAtTimestamp(0), nullptr);
    EXPECT_EQ(TimingStruct::getTimingAtBeat(0), nullptr);
}

TEST_F(TimingStructTest, OneOpenSegmentCoversEverythingFromZero) {
    TimingStruct::addTiming(0, 120, -1, 0);
    // 120 bpm is 2 beats a second, so 1.5 s is 3 beats.
    EXPECT_DOUBLE_EQ(TimingStruct::getBeatFromTime(1500), 3);
    EXPECT_DOUBLE_EQ(TimingStruct::getTimeFromBeat(3), 1500);
    for (double t : {0.0, 1.0, 1e6, 1e12}) {
        EXPECT_NE(TimingStruct::getTimingAtTimestamp(t), nullptr) << t;
    }
    for (double b : {0.0, 0.5, 1e6}) {
        EXPECT_NE(TimingStruct::getTimingAtBeat(b), nullptr) << b;
    }
    // An open end reaches forward only. Positions before the start, and NaN, lie in no segment and
    // give the same answers as an empty list.
    EXPECT_EQ(TimingStruct::getTimingAtTimestamp(-1), nullptr);
    EXPECT_EQ(TimingStruct::getTimingAtBeat(-0.5), nullptr);
    EXPECT_EQ(TimingStruct::getTimingAtTimestamp(nan), nullptr);
    EXPECT_EQ(TimingStruct::getTimingAtBeat(nan), nullptr);
    EXPECT_EQ(TimingStruct::getBeatFromTime(nan), -1);
    EXPECT_EQ(TimingStruct::getTimeFromBeat(nan), -1000);
}

TEST_F(TimingStructTest, EndBeatOfMinusOneMeansOpenEnded) {
    TimingStruct open(0, 120, -1, 0);
    TimingStruct closed(0, 120, 16, 0);
    EXPECT_EQ(open.endBeat, inf);
    EXPECT_EQ(closed.endBeat, 16);
    // The constructor does not work out length from the end beat: 16 beats at 120 bpm would last 8
    // s, yet it stays infinite until someone sets it.
    EXPECT_EQ(closed.length, inf);
    EXPECT_EQ(closed.startStep, 0);
}

TEST_F(TimingStructTest, BoundariesBelongToTheEarlierBeatAndTheLaterTime) {
    // 120 bpm over beats 0-8 (4 s), then 240 bpm from beat 8 at 4 s.
    TimingStruct::addTiming(0, 120, 8, 0);
    // Set by hand because addTiming leaves the length open; 8 beats at 2 a second last 4 s.
    TimingStruct::AllTimings[0]->length = 4;
    TimingStruct::addTiming(8, 240, -1, 4);

    auto first = TimingStruct::AllTimings[0];
    auto second = TimingStruct::AllTimings[1];
    // A beat lookup includes the segment's end, a time lookup does not. Both sides agree at the
    // joint because the second segment starts at exactly 4 s.
    EXPECT_EQ(TimingStruct::getTimingAtBeat(8), first);
    EXPECT_DOUBLE_EQ(TimingStruct::getTimeFromBeat(8), 4000);
    EXPECT_EQ(TimingStruct::getTimingAtTimestamp(4000), second);
    EXPECT_DOUBLE_EQ(TimingStruct::getBeatFromTime(4000), 8);
    // Half a second into the second segment, at 4 beats a second, adds 2 to beat 8.
    EXPECT_DOUBLE_EQ(TimingStruct::getBeatFromTime(4500), 10);
}

TEST_F(TimingStructTest, TempoChangesJoinSegmentsAndConvertBothWays) {
    // 100 bpm from 0, 200 bpm from beat 8, 50 bpm from beat 24, 150 bpm from beat 26.
    ASSERT_TRUE(TimingStruct::addTempoChange(0, 100));
    ASSERT_TRUE(TimingStruct::addTempoChange(8, 200));
    ASSERT_TRUE(TimingStruct::addTempoChange(24, 50));
    ASSERT_TRUE(TimingStruct::addTempoChange(26, 150));
    const auto& segments = TimingStruct::AllTimings;
    ASSERT_EQ(segments.size(), 4u);

    EXPECT_DOUBLE_EQ(segments[0]->endBeat, 8);
    // 8 beats at 100 bpm: 8 * 60 / 100 = 4.8 s, which is also where the next segment starts.
    EXPECT_DOUBLE_EQ(segments[0]->length, 4.8);
    EXPECT_DOUBLE_EQ(segments[1]->startTime, 4.8);
    // Steps run four to a beat, so beat 8 is step 32.
    EXPECT_EQ(segments[1]->startStep, 32);
    EXPECT_DOUBLE_EQ(segments[1]->length, 4.8);
    EXPECT_DOUBLE_EQ(segments[2]->startTime, 9.6);
    EXPECT_DOUBLE_EQ(segments[2]->length, 2.4);
    EXPECT_DOUBLE_EQ(segments[3]->startTime, 12.0);
    EXPECT_EQ(segments[3]->endBeat, inf);
    EXPECT_EQ(segments[3]->length, inf);

    struct Case {
        double ms;
        double beat;
    };
    // The last case lies 48 s past the final change at 12 s; at 2.5 beats a second that is 120
    // beats on top of 26.
    const Case cases[] = {
        {0, 0},      {2400, 4},   {4800, 8},   {6000, 12},   {9600, 24},
        {10800, 25}, {12000, 26}, {12400, 27}, {60000, 146},
    };
    for (const auto& c : cases) {
        EXPECT_NEAR(TimingStruct::getBeatFromTime(c.ms), c.beat, 1e-9) << c.ms;
        EXPECT_NEAR(TimingStruct::getTimeFromBeat(c.beat), c.ms, 1e-9) << c.beat;
    }
}

TEST_F(TimingStructTest, StartStepKeepsItsFloatRounding) {
    // Kept as charts were always timed: 3 beats at 100 bpm come out one step short.
    ASSERT_TRUE(TimingStruct::addTempoChange(0, 100));
    ASSERT_TRUE(TimingStruct::addTempoChange(3, 180));
    // Four steps a beat would make this 12; the computed value falls just under that and loses its
    // fraction. Rounding to nearest instead would fail here.
    EXPECT_EQ(TimingStruct::AllTimings[1]->startStep, 11);
}

TEST_F(TimingStructTest, UnplayableTempoChangesAreRefused) {
    ASSERT_TRUE(TimingStruct::addTempoChange(0, 120));
    // 1e300 is finite and positive but still refused, so testing for those two properties alone is
    // not enough.
    for (double bpm : {0.0, -120.0, nan, inf, 1e300}) {
        EXPECT_FALSE(TimingStruct::addTempoChange(8, bpm)) << bpm;
    }
    EXPECT_FALSE(TimingStruct::addTempoChange(nan, 120));
    EXPECT_FALSE(TimingStruct::addTempoChange(inf, 120));
    ASSERT_EQ(TimingStruct::AllTimings.size(), 1u);
    // A refused change must not close the open segment at beat 8 on its way out.
    EXPECT_EQ(TimingStruct::AllTimings[0]->endBeat, inf);
}

TEST_F(TimingStructTest, ClearingLeavesHeldListsAlone) {
    TimingStruct::addTiming(0, 120, -1, 0);
    auto held = TimingStruct::AllTimings;
    TimingStruct::clearTimings();
    EXPECT_TRUE(TimingStruct::AllTimings.empty());
    EXPECT_EQ(held.size(), 1u);
}

// The index must answer exactly as the list walk does, in order or not.
void expectIndexMatchesWalk() {
    const TimingIndex index;
    // The probes fall on the joints used below, just past one, before the start, and on values no
    // segment can hold.
    const double probes[] = {-1e9, -1,   -0.5, 0,  0.25, 3,   8,    8.000001, 12,
                             24,   25.5, 26,   40, 1e6,  inf, -inf, nan};
    for (double beat : probes) {
        // Compares addresses, so the index must return the very same segment object, not an equal
        // one.
        EXPECT_EQ(index.atBeat(beat), TimingStruct::getTimingAtBeat(beat).get()) << beat;
        EXPECT_EQ(index.timeFromBeat(beat), TimingStruct::getTimeFromBeat(beat)) << beat;
    }
    // Turns the beat probes into times: 12 * 400 = 4800 ms is where beat 8 falls at 100 bpm.
    for (double scale : {1.0, 100.0, 400.0, 1000.0}) {
        for (double probe : probes) {
            const double ms = probe * scale;
            EXPECT_EQ(index.atTime(ms), TimingStruct::getTimingAtTimestamp(ms).get()) << ms;
            EXPECT_EQ(index.beatFromTime(ms), TimingStruct::getBeatFromTime(ms)) << ms;
        }
    }
}

TEST_F(TimingStructTest, IndexAnswersAsTheWalkDoes) {
    // First with an empty list, where both must give the same not-found values.
    expectIndexMatchesWalk();

    for (auto [position, bpm] :
         {std::pair{0.0, 100.0}, {8.0, 200.0}, {8.0, 90.0}, {24.0, 50.0}, {26.0, 150.0}}) {
        TimingStruct::addTempoChange(position, bpm);
    }
    EXPECT_TRUE(TimingIndex().ordered());
    expectIndexMatchesWalk();

    // Tempo events listed out of order give overlapping segments; the index walks them too.
    TimingStruct::addTempoChange(4, 120);
    TimingStruct::addTempoChange(30, 120);
    EXPECT_FALSE(TimingIndex().ordered());
    expectIndexMatchesWalk();
}

TEST_F(TimingStructTest, LongListsOutOfOrderAreCut) {
    for (size_t i = 0; i < TimingIndex::maxUnorderedSegments + 10; ++i) {
        TimingStruct::addTempoChange(static_cast<double>(i), 120);
    }
    // Length alone is no reason to cut: this list is ten over the limit but in order.
    EXPECT_FALSE(TimingIndex::limitDisorder());
    // Going back to beat 0 breaks the order, and only then does the limit apply.
    TimingStruct::addTempoChange(0, 120);
    EXPECT_TRUE(TimingIndex::limitDisorder());
    EXPECT_EQ(TimingStruct::AllTimings.size(), TimingIndex::maxUnorderedSegments);
}

} // namespace
