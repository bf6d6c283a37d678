// One frame of the song session with 2,000 notes on the playfield: spawning, the hittable list,
// the note pass over every live note, the held-key pass and the base update that runs each
// note's own update. The clock stands still before the first note, so the playfield stays full.
#include "engine/assets/assets.hpp"
#include "engine/audio/sound_front_end.hpp"
#include "engine/input/input.hpp"
#include "engine/save/save.hpp"
#include "engine/scene/camera.hpp"
#include "engine/scene/g.hpp"
#include "engine/scene/game.hpp"
#include "engine/text/text.hpp"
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

#include <limits>
#include <memory>

namespace {

constexpr int liveNotes = 2000;
constexpr double clockMs = 900;

void loadPack() {
    static bool loaded = false;
    if (loaded) {
        return;
    }
    bench_pack::preparePlay(150);
    engine::G::sound().useNullDevice(48000, false);
    loaded = true;
}

// The playfield, filled with notes.
class BenchSession : public bench_pack::PlayfieldSession {
public:
    // Heads every 25 ms over both sides, every fourth with a four-piece sustain.
    void fill(int count) {
        std::shared_ptr<Note> prev;
        double t = clockMs + 100;
        while (notes->length() < count) {
            const int lane = notes->length() % 4;
            auto head = std::make_shared<Note>(t, lane, prev);
            head->mustPress = (notes->length() / 8) % 2 == 0;
            head->setCamera(camHUD);
            notes->add(head);
            prev = head;
            if (notes->length() % 4 == 1) {
                head->isParent = true;
                for (int i = 0; i < 4 && notes->length() < count; ++i) {
                    auto piece = std::make_shared<Note>(t + Conductor::stepCrochet * (i + 1), lane,
                                                        prev, true);
                    piece->mustPress = head->mustPress;
                    piece->parent = head;
                    piece->spotInLine = i;
                    head->children.push_back(piece);
                    piece->setCamera(camHUD);
                    notes->add(piece);
                    prev = piece;
                }
            }
            t += 25;
        }
    }
};

struct Playfield {
    Playfield() {
        loadPack();
        PlayState::SONG = bench_pack::playerChart(150, 2.2);
        game = std::make_shared<engine::Game>(
            1280, 720, [] { return std::make_shared<BenchSession>(); }, 1, 60, 60);
        game->renderer();
        game->start();
        session = std::dynamic_pointer_cast<BenchSession>(game->state());
        session->fill(liveNotes);
        Conductor::songPosition = clockMs;
        // Receptor tweens and the first hit windows settle.
        for (int i = 0; i < 120; ++i) {
            game->step(1.0 / 60);
        }
    }
    std::shared_ptr<engine::Game> game;
    std::shared_ptr<BenchSession> session;
};

void BM_SessionUpdate(benchmark::State& state) {
    Playfield field;
    for (auto _ : state) {
        field.session->update(1.0 / 60);
    }
    state.counters["live_notes"] = double(field.session->notes->countLiving());
    state.counters["hittable"] = double(field.session->closestNotes.size());
}
BENCHMARK(BM_SessionUpdate)->Unit(benchmark::kMicrosecond);

// The same frame as the game runs it: input, timers and tweens, the update, the cameras and
// the draw lists on the recording renderer.
void BM_SessionGameStep(benchmark::State& state) {
    Playfield field;
    for (auto _ : state) {
        field.game->step(1.0 / 60);
    }
    state.counters["live_notes"] = double(field.session->notes->countLiving());
}
BENCHMARK(BM_SessionGameStep)->Unit(benchmark::kMicrosecond);

} // namespace
