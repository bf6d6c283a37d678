// The scripted beats and steps of the demo songs, as a player sees them: each song is played
// (skimmed where nothing is scripted, in real time where timers matter) on the headless game,
// and what happened is written down at its step and compared with the song's table.
#include "event_recorder.hpp"
#include "scripted_fixture.hpp"

#include <algorithm>

using namespace scripted_test;

namespace {

// Something that happens once on each of the steps first, first + stride, ... last; or, with
// `window` set, exactly once somewhere in first..last (after a timer).
struct Row {
    int first;
    int last;
    const char* what;
    int stride = 1;
    bool window = false;
};

Row once(int step, const char* what) {
    return {step, step, what};
}
Row within(int first, int last, const char* what) {
    return {first, last, what, 1, true};
}

// Checks the recorded events against the table: every row's events at its steps, and nothing
// else.
void expectTable(const RecordingPlayState& state, const std::vector<Row>& table) {
    std::vector<SongEvent> left = state.events;
    auto take = [&](int step, const std::string& what) {
        auto found = std::find(left.begin(), left.end(), SongEvent{step, what});
        if (found == left.end()) {
            return false;
        }
        left.erase(found);
        return true;
    };
    for (const Row& row : table) {
        if (row.window) {
            bool seen = false;
            for (int step = row.first; step <= row.last && !seen; ++step) {
                seen = take(step, row.what);
            }
            EXPECT_TRUE(seen) << row.what << " between steps " << row.first << " and " << row.last;
            continue;
        }
        for (int step = row.first; step <= row.last; step += row.stride) {
            EXPECT_TRUE(take(step, row.what)) << row.what << " at step " << step;
        }
    }
    for (const auto& extra : left) {
        ADD_FAILURE() << "unexpected at step " << extra.step << ": " << extra.what;
    }
}

class SongEventsTest : public ScriptedTest {
protected:
    std::shared_ptr<RecordingPlayState> play(const std::string& song) {
        auto state = playSong<RecordingPlayState>(song);
        // Nobody plays the notes, and the battle's projectiles hit the still heart: neither
        // may end the song early.
        state->cannotDie = true;
        state->healthBattle = 1e6;
        state->events.clear();
        return state;
    }
};

} // namespace

TEST_F(SongEventsTest, IronWillDropsTntAtStep1696) {
    auto state = play("iron-will");
    skimTo(1710);
    state->print("iron-will (117.5 BPM)");
    expectTable(*state, {once(1696, "TNT falls, both cameras shake")});
}

TEST_F(SongEventsTest, VolatileThrowsTntFiveTimesAndTauntsOnce) {
    auto state = play("volatile");
    skimTo(2200);
    state->print("volatile (140 BPM)");
    expectTable(*state, {
                            once(75, "TNT thrown"),
                            once(96, "opponent plays \"ohman\""),
                            once(239, "TNT thrown"),
                            once(767, "TNT thrown"),
                            once(1120, "TNT thrown"),
                            once(2140, "TNT thrown"),
                        });
}

TEST_F(SongEventsTest, XbeatTauntsShowsTheHeartAndStrikesWithTheShield) {
    auto state = play("xbeat");
    skimTo(2140);
    state->print("xbeat (150 BPM)");
    expectTable(*state, {
                            once(45, "opponent plays \"orbs\""),
                            once(90, "opponent plays \"pranked\""),
                            once(91, "heart picture shown"),
                            once(634, "heart picture shown"),
                            once(636, "opponent plays \"pranked\""),
                            once(821, "opponent plays \"keepup\""),
                            once(1048, "opponent plays \"witty\""),
                            once(1115, "opponent plays \"ugh\""),
                            once(1334, "opponent plays \"keepitup\""),
                            once(1914, "heart picture shown"),
                            once(1915, "opponent plays \"pranked\""),
                            once(2110, "player strikes with the shield"),
                            once(2111, "opponent plays \"owouch\""),
                            // Taken back by the recorder after every step, so it shows each time.
                            {2124, 2140, "opponent plays \"bruh\""},
                        });
}

TEST_F(SongEventsTest, SkirmishRunsTheBattleStory) {
    auto state = play("skirmish");
    skimTo(690);
    playTo(720);
    skimTo(1066);
    // Real time through the arrows, the light columns and the heal, whose timers matter.
    playTo(1284);
    skimTo(1545);
    state->print("skirmish (140 BPM)");
    expectTable(*state, {
                            once(695, "battle box opens"),
                            once(695, "dark overlay picture"),
                            {1081, 1085, "opponent plays \"cya\""},
                            // Half a second after step 1086.
                            within(1090, 1091, "arrows begin"),
                            // Beat 272.
                            once(1088, "heart speed 3.5"),
                            // Beats 272 to 301.
                            {1088, 1204, "light column drops", 4},
                            // Every fourth beat once the arrows have begun, 276 to 300.
                            {1104, 1200, "arrow attack", 16},
                            // Beat 301.
                            once(1204, "picture falls across the box"),
                            // Beat 303, and the flash 0.89 s later.
                            once(1212, "beam picture, arrows stop"),
                            within(1220, 1221, "white flash"),
                            // Beat 317, and the heal 1.5 s later.
                            once(1268, "dark overlay picture"),
                            within(1281, 1283, "box health +20"),
                            once(1398, "two TNT pictures rise"),
                            once(1404, "chromatic offset 0.0025"),
                            once(1405, "chromatic offset 0.0050"),
                            once(1406, "chromatic offset 0.0075"),
                            once(1407, "chromatic offset 0.0100"),
                            once(1408, "chromatic offset 0.0000"),
                            once(1408, "white flash"),
                        });
}
