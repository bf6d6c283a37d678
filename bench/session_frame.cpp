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
    engine::Assets::setBaseDirectory(ZESTREL_ROOT_DIR);
    for (const char* name : {"songs", "shared", "sm", "default"}) {
        engine::Assets::registerLibrary(name, engine::AssetStore::manifestPath("./", name));
        engine::Assets::loadLibraryNow(name);
    }
    engine::G::sound().useNullDevice(48000, false);
    engine::Input::install();
    Paths::setCurrentLevel("week1");
    engine::Value& data = engine::G::save().data();
    data.set("antialiasing", true);
    data.set("ghost", true);
    data.set("accuracyMod", 1);
    Conductor::changeBPM(150);
    Conductor::applySafeFrames(10);
    loaded = true;
}

std::shared_ptr<SongData> chart() {
    auto song = std::make_shared<SongData>();
    song->song = "Bench";
    song->bpm = 150;
    song->speed = 2.2;
    song->player1 = "hero";
    song->player2 = "rival";
    SectionData section;
    section.mustHitSection = true;
    section.startTime = -1e9;
    section.endTime = std::numeric_limits<double>::infinity();
    song->notes.push_back(section);
    return song;
}

// The playfield of a running song, without the chart loading and the scenery.
class BenchSession : public PlayState {
public:
    void create() override {
        instance = this;
        camGame = std::make_shared<engine::Camera>();
        camHUD = std::make_shared<engine::Camera>();
        strumLine = std::make_shared<engine::Sprite>(0, 50);
        rival = std::make_shared<Character>(100, 100, "rival");
        pal = std::make_shared<Character>(400, 100, "pal");
        hero = std::make_shared<Hero>(770, 450, "hero");
        add(rival);
        add(pal);
        add(hero);
        strumLineNotes = std::make_shared<ArrowGroup>();
        cpuStrums = std::make_shared<ArrowGroup>();
        playerStrums = std::make_shared<ArrowGroup>();
        add(strumLineNotes);
        generateStaticArrows(0);
        generateStaticArrows(1);
        notes = std::make_shared<NoteGroup>();
        add(notes);
        scoreTxt = std::make_shared<engine::Text>(0, 0, 0, "", 20);
        add(scoreTxt);
        controls();
        MusicBeatState::create();
        generatedMusic = true;
        songStarted = true;
        persistentUpdate = true;
    }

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
        PlayState::SONG = chart();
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
