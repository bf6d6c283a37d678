#pragma once

// The session fixture of the gameplay tests, with a song of the demo pack started from freeplay
// and the song clock moved by seeking the music, which the frame update follows.
#include "engine/audio/sound.hpp"
#include "engine/audio/sound_front_end.hpp"
#include "engine/util/math.hpp"
#include "engine/util/random.hpp"
#include "game/menus/LoadingState.hpp"
#include "game/shell/Conductor.hpp"
#include "tests/game/session/session_fixture.hpp"

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

namespace scripted_test {

class ScriptedTest : public session_test::SessionTest {
protected:
    // Freeplay entry of `song` (a session of class S), run until its music plays.
    template <class S = PlayState>
    std::shared_ptr<S> playSong(const std::string& song, int difficulty = 1) {
        // A game dropped without a state switch leaves its timers and tweens behind.
        game.reset();
        engine::Timer::globalManager().clear();
        engine::Tween::globalManager().clear();
        chooseSong(song, difficulty);
        game = std::make_unique<zestrel::test::HeadlessGame>(
            [] { return LoadingState::getNextState(std::make_shared<S>(), false); });
        auto state = game->state<S>();
        EXPECT_TRUE(state);
        EXPECT_TRUE(stepUntil([&] { return state->songStarted; }, 1200)) << song;
        return state;
    }

    PlayState& session() { return *game->state<PlayState>(); }

    // Seeks the music into `step` and runs one frame: the frame update follows the music, and
    // the base state reports every step passed on the way, in order.
    void reachStep(int step) {
        engine::G::sound().music()->setTime((step + 0.25) * Conductor::stepCrochet);
        game->step(1.0 / 60);
    }
    void reachBeat(int beat) { reachStep(beat * 4); }

    // Seeks forward `perFrame` steps a frame up to `step`: quick, with little time for timers.
    void skimTo(int step, int perFrame = 8) {
        while (session().curStep < step) {
            reachStep(std::min(step, session().curStep + perFrame));
        }
    }
    // Plays in real time, a frame of 1/60 s after another, up to `step`.
    void playTo(int step) {
        stepUntil([&] { return session().curStep >= step; }, 100000);
    }

    // Frames with the music paused: timers and tweens run, the song clock stands still.
    void hold(double seconds, double frame = 1.0 / 60) {
        auto& music = *engine::G::sound().music();
        music.pause();
        if (session().vocals) {
            session().vocals->pause();
        }
        game->steps(int(seconds / frame + 0.5), frame);
        music.resume();
        if (session().vocals) {
            session().vocals->resume();
        }
    }
};

// Moves the general uniform stream on until its next draws, each times `count` and rounded
// down, give `cases` in order; false when no such place turns up.
inline bool arrangeDraws(int count, std::vector<int> cases) {
    auto& stream = engine::Random::uniformStream();
    for (int tries = 0; tries < 1000000; ++tries) {
        engine::Random probe(stream.currentSeed());
        bool match = true;
        for (int k : cases) {
            match = match && engine::math::floorInt(probe.real() * count) == k;
        }
        if (match) {
            return true;
        }
        stream.real();
    }
    return false;
}

} // namespace scripted_test
