// A whole demo song played through the session's own setup: a scripted player presses each of
// its notes on the first frame at or after the note's time, holds the sustains, and ends the
// song with every note hit "sick" and full accuracy, while the opponent sings its own half.
#include "tests/game/session/session_fixture.hpp"

#include "engine/app/event.hpp"
#include "engine/input/input.hpp"
#include "engine/input/keys.hpp"
#include "engine/input/scripted.hpp"
#include "game/actors/Note.hpp"

#include <map>
#include <set>

namespace {

constexpr int arrowKeys[4] = {engine::Key::LEFT, engine::Key::DOWN, engine::Key::UP,
                              engine::Key::RIGHT};

class DemoChartTest : public session_test::SessionTest {
protected:
    void SetUp() override {
        SessionTest::SetUp();
        engine::Input::install();
    }
    void TearDown() override {
        engine::Input::uninstall();
        engine::Input::shutdown();
        SessionTest::TearDown();
    }

    static engine::KeyboardEvent key(const char* type, int lane) {
        engine::KeyboardEvent event(type);
        event.keyCode = arrowKeys[lane];
        return event;
    }
};

int playerHeadsInChart(const SongData& song) {
    int count = 0;
    for (const auto& section : song.notes) {
        for (const auto& entry : section.sectionNotes) {
            const int lane = entry.lane;
            count += (lane > 3 && !section.mustHitSection) || (lane < 4 && section.mustHitSection);
        }
    }
    return count;
}

TEST_F(DemoChartTest, ScriptedPlayerHitsEveryNoteOnTime) {
    save().set("ghost", false);
    // Simple accuracy: a sick is a whole note whatever its few ms.
    save().set("accuracyMod", 0);
    chooseSong("warmup");
    const int expectedHits = playerHeadsInChart(*PlayState::SONG);
    ASSERT_GT(expectedHits, 20);
    const auto state = start();
    ASSERT_TRUE(state);

    std::set<const Note*> pressed;
    std::map<int, double> holdUntil;
    std::set<const Note*> opponentNotes;

    auto playOneFrame = [&] {
        const double now = Conductor::songPosition;
        for (auto it = holdUntil.begin(); it != holdUntil.end();) {
            if (now >= it->second) {
                state->releaseInput(key(engine::KeyboardEvent::KEY_UP, it->first));
                engine::Input::inject(engine::scripted::keyUp(arrowKeys[it->first]));
                it = holdUntil.erase(it);
            } else {
                ++it;
            }
        }
        std::vector<std::shared_ptr<Note>> due;
        state->notes->forEachAlive([&](const std::shared_ptr<Note>& note) {
            if (!note->mustPress) {
                opponentNotes.insert(note.get());
                return;
            }
            if (!note->isSustainNote && note->strumTime <= now && !pressed.count(note.get())) {
                due.push_back(note);
            }
        });
        for (const auto& note : due) {
            const int lane = note->noteData;
            pressed.insert(note.get());
            state->handleInput(key(engine::KeyboardEvent::KEY_DOWN, lane));
            if (note->sustainLength > 0) {
                engine::Input::inject(engine::scripted::keyDown(arrowKeys[lane]));
                holdUntil[lane] = note->strumTime + note->sustainLength;
            } else {
                state->releaseInput(key(engine::KeyboardEvent::KEY_UP, lane));
            }
        }
        engine::Input::feedInjected();
        game->step(1.0 / 60);
    };

    ASSERT_TRUE(stepUntil([&] { return state->songStarted; }, 600));
    for (int frame = 0; frame < 60 * 45 && !state->endingSong; ++frame) {
        playOneFrame();
    }

    EXPECT_TRUE(state->endingSong) << "the song reached its end";
    EXPECT_EQ(int(pressed.size()), expectedHits);
    EXPECT_EQ(PlayState::sicks, expectedHits);
    EXPECT_EQ(PlayState::goods + PlayState::bads + PlayState::shits, 0);
    EXPECT_EQ(PlayState::misses, 0);
    EXPECT_EQ(state->totalPlayed, expectedHits);
    EXPECT_DOUBLE_EQ(state->accuracy, 100);
    EXPECT_EQ(state->combo, expectedHits);
    EXPECT_EQ(state->songScore, 358 * expectedHits);
    EXPECT_GT(opponentNotes.size(), 0u);
    // Every judged head and every held piece is in the replay record; the held pieces are
    // taken as soon as they come into reach, so only the heads must be sick.
    ASSERT_EQ(state->saveNotes.size(), state->saveJudge.size());
    int heads = 0;
    for (size_t i = 0; i < state->saveNotes.size(); ++i) {
        if (state->saveNotes[i][1] != -1) {
            heads++;
            EXPECT_EQ(state->saveJudge[i], "sick");
            EXPECT_GE(state->saveNotes[i][3], 0) << "pressed at or after the note's time";
            EXPECT_LT(state->saveNotes[i][3], 1000.0 / 60 + 1);
        }
    }
    EXPECT_EQ(heads, expectedHits);
    EXPECT_GT(int(state->saveNotes.size()), expectedHits) << "the held pieces";
}

} // namespace
