// How far the judged offset of a press is from the offset the player really made. A headless
// session plays silent music on the null audio device, which mixes exactly the simulated time
// of each frame; frames come at a target rate with jitter and the odd 50 ms hitch, and presses
// fall at random moments between them. Each press is delivered at the start of the next frame,
// as the loop delivers what arrived during the wait, carrying the moment it was made.
//
// Second argument: 1 judges each press at its own moment; 0 gives every press the moment of the
// previous frame's clock reading, which is how presses were judged before they carried a time.
#include "engine/app/event.hpp"
#include "engine/assets/assets.hpp"
#include "engine/audio/sound.hpp"
#include "engine/audio/sound_front_end.hpp"
#include "engine/input/input.hpp"
#include "engine/input/keys.hpp"
#include "engine/save/save.hpp"
#include "engine/scene/camera.hpp"
#include "engine/scene/g.hpp"
#include "engine/scene/game.hpp"
#include "engine/text/text.hpp"
#include "engine/util/clock.hpp"
#include "engine/util/value.hpp"
#include "game/actors/Character.hpp"
#include "game/actors/Hero.hpp"
#include "game/actors/Note.hpp"
#include "game/gameplay/PlayState.hpp"
#include "game/shell/Conductor.hpp"
#include "game/shell/Paths.hpp"
#include "game/shell/PlayStateChangeables.hpp"
#include "game/shell/SectionData.hpp"
#include "game/shell/SongData.hpp"

#include "bench/bench_pack.hpp"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <cmath>
#include <limits>
#include <memory>
#include <random>
#include <vector>

namespace {

constexpr int pressCount = 1000;
constexpr double noteSpacingMs = 80;
constexpr double leadInMs = 1000;
constexpr double holdMs = 40;
constexpr double hitchSeconds = 0.05;
// On average one hitch in this many seconds of play, whatever the frame rate.
constexpr double secondsBetweenHitches = 10;
constexpr int musicRate = 8000;
constexpr int arrowKeys[4] = {engine::Key::LEFT, engine::Key::DOWN, engine::Key::UP,
                              engine::Key::RIGHT};

void loadPack() {
    static bool loaded = false;
    if (loaded) {
        return;
    }
    bench_pack::preparePlay(120);
    loaded = true;
}

using BenchSession = bench_pack::PlayfieldSession;

struct Press {
    double moment; // simulated seconds
    double trueOffsetMs;
    double strumTime;
    int lane;
    bool down;
};

struct Figures {
    double meanMs = 0;
    double p99Ms = 0;
    double maxMs = 0;
    int judged = 0;
    int lost = 0;
};

Figures run(double fps, bool ownMoment, uint32_t seed) {
    loadPack();
    engine::G::sound().useNullDevice(48000, true);
    PlayState::SONG = bench_pack::playerChart(120, 1);
    PlayState::loadRep = false;
    PlayStateChangeables::botPlay = false;
    engine::clock::ManualMonotonicClock clock(10.0);

    auto game = std::make_shared<engine::Game>(
        1280, 720, [] { return std::make_shared<BenchSession>(); }, 1, 60, 60);
    game->renderer();
    game->start();
    auto session = std::dynamic_pointer_cast<BenchSession>(game->state());

    const double seconds = (leadInMs + pressCount * noteSpacingMs) / 1000 + 2;
    std::vector<float> silence(size_t(seconds * musicRate), 0.0f);
    engine::G::sound().playMusic(
        engine::SoundSource::fromData(engine::SoundData::fromPcm(silence, 1, musicRate, "silence")),
        1, false);

    std::mt19937 random(seed);
    std::normal_distribution<double> jitter(0.0, 0.08);
    std::uniform_real_distribution<double> unit(0.0, 1.0);
    const double period = 1.0 / fps;

    // The first frames start the music; its start fixes where song time 0 lies on the clock.
    double previousFrame = clock.seconds();
    auto frame = [&](double next) {
        clock.setSeconds(next);
        game->step(next - previousFrame);
        previousFrame = next;
    };
    while (!(engine::G::sound().music()->time() > 0)) {
        frame(previousFrame + period);
    }
    const double songZero = previousFrame - engine::G::sound().music()->time() / 1000;

    std::vector<Press> events;
    std::vector<std::shared_ptr<Note>> chartNotes;
    for (int i = 0; i < pressCount; ++i) {
        const double strum = leadInMs + 500 + i * noteSpacingMs;
        const int lane = i % 4;
        const double offset = -30 + 60 * unit(random);
        const double moment = songZero + (strum + offset) / 1000;
        events.push_back({moment, offset, strum, lane, true});
        events.push_back({moment + holdMs / 1000, 0, strum, lane, false});
        auto note = std::make_shared<Note>(strum, lane, nullptr);
        note->mustPress = true;
        note->setCamera(session->camHUD);
        chartNotes.push_back(note);
    }
    std::stable_sort(events.begin(), events.end(),
                     [](const Press& a, const Press& b) { return a.moment < b.moment; });

    Figures figures;
    std::vector<double> errors;
    size_t nextEvent = 0;
    size_t nextNote = 0;
    double lastReading = previousFrame;
    while (nextEvent < events.size()) {
        double step = period * std::clamp(1 + jitter(random), 0.3, 2.0);
        if (unit(random) < step / secondsBetweenHitches) {
            step += hitchSeconds;
        }
        const double now = previousFrame + step;
        // Notes come onto the playfield a little ahead of their time, as the spawn step does.
        const double songNow = (now - songZero) * 1000;
        while (nextNote < chartNotes.size() && chartNotes[nextNote]->strumTime < songNow + 1500) {
            session->notes->add(chartNotes[nextNote++]);
        }
        clock.setSeconds(now);
        // What arrived during the previous frame and its wait, in order.
        while (nextEvent < events.size() && events[nextEvent].moment <= now) {
            const Press& p = events[nextEvent++];
            engine::KeyboardEvent key(p.down ? engine::KeyboardEvent::KEY_DOWN
                                             : engine::KeyboardEvent::KEY_UP);
            key.keyCode = arrowKeys[p.lane];
            key.time = ownMoment ? p.moment : lastReading;
            if (!p.down) {
                session->releaseInput(key);
                continue;
            }
            const size_t before = session->saveNotes.size();
            session->handleInput(key);
            if (session->saveNotes.size() == before ||
                session->saveNotes.back()[0] != p.strumTime) {
                figures.lost++;
                continue;
            }
            errors.push_back(std::abs(session->saveNotes.back()[3] - p.trueOffsetMs));
        }
        game->step(now - previousFrame);
        previousFrame = now;
        lastReading = now;
    }

    figures.judged = int(errors.size());
    if (!errors.empty()) {
        double sum = 0;
        for (double e : errors) {
            sum += e;
        }
        figures.meanMs = sum / double(errors.size());
        std::sort(errors.begin(), errors.end());
        figures.p99Ms = errors[std::min(errors.size() - 1, size_t(0.99 * double(errors.size())))];
        figures.maxMs = errors.back();
    }
    game.reset();
    engine::G::sound().reset();
    return figures;
}

void BM_JudgeTiming(benchmark::State& state) {
    const double fps = double(state.range(0));
    const bool ownMoment = state.range(1) != 0;
    Figures figures;
    uint32_t seed = 17;
    for (auto _ : state) {
        figures = run(fps, ownMoment, seed++);
    }
    state.counters["mean_error_ms"] = figures.meanMs;
    state.counters["p99_error_ms"] = figures.p99Ms;
    state.counters["max_error_ms"] = figures.maxMs;
    state.counters["judged"] = figures.judged;
    state.counters["lost"] = figures.lost;
}
BENCHMARK(BM_JudgeTiming)
    ->ArgNames({"fps", "own_moment"})
    ->ArgsProduct({{30, 60, 120, 240}, {0, 1}})
    ->Iterations(1)
    ->Unit(benchmark::kMillisecond);

} // namespace
