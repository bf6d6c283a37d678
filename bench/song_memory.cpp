// Resident memory across a session of songs in a row, played by the bot on the headless game with
// the generated pack: freeplay songs, a story week with its dialogue, the battle song, a modchart
// song, the StepMania song, a restart from the pause menu and a retry after a game over. Prints
// VmRSS and VmHWM after each song with the sizes of the caches, and reports the growth from the
// second song on as counters. ZESTREL_SONGS sets how many songs of the list are played (three by
// default, as the smoke test runs it; ZESTREL_SONGS=100 plays the whole list).
#include "engine/anim/atlas_frames.hpp"
#include "engine/app/app.hpp"
#include "engine/assets/assets.hpp"
#include "engine/audio/sound_front_end.hpp"
#include "engine/fx/timer.hpp"
#include "engine/fx/tween.hpp"
#include "engine/gfx/bitmap_data.hpp"
#include "engine/save/save.hpp"
#include "engine/scene/g.hpp"
#include "engine/scene/game.hpp"
#include "engine/scene/graphic.hpp"
#include "engine/util/random.hpp"
#include "engine/util/value.hpp"
#include "game/gameplay/PlayState.hpp"
#include "game/menus/FreeplayState.hpp"
#include "game/menus/LoadingState.hpp"
#include "game/overlays/DialogueBox.hpp"
#include "game/overlays/GameOverSubstate.hpp"
#include "game/overlays/SongExits.hpp"
#include "game/overlays/stepmania/SMFile.hpp"
#include "game/shell/Conductor.hpp"
#include "game/shell/Highscore.hpp"
#include "game/shell/Paths.hpp"
#include "game/shell/PlayStateChangeables.hpp"
#include "game/shell/PlayerSettings.hpp"
#include "game/shell/SaveDefaults.hpp"
#include "game/shell/Song.hpp"
#include "game/shell/TimingStruct.hpp"

#include <benchmark/benchmark.h>
#include <malloc.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <string>
#include <unistd.h>
#include <vector>

namespace {

namespace fs = std::filesystem;

struct Resident {
    double rssMb = 0;
    double peakMb = 0;
};

Resident resident() {
    Resident r;
    std::ifstream status("/proc/self/status");
    std::string line;
    while (std::getline(status, line)) {
        if (line.rfind("VmRSS:", 0) == 0) {
            r.rssMb = std::atof(line.c_str() + 6) / 1024;
        } else if (line.rfind("VmHWM:", 0) == 0) {
            r.peakMb = std::atof(line.c_str() + 6) / 1024;
        }
    }
    return r;
}

// A modchart that builds what scripts build: a sprite of its own, moved receptors and cameras.
const char* modchart = R"(
function start(song)
    makeSprite("soakDot", "soakDot", true)
    setActorX(100, "soakDot")
end
function update(elapsed)
    for i = 0, 7 do setActorAngle(getActorAngle(i) + 1, i) end
    camHudAngle = (camHudAngle or 0) + 0.1
end
function beatHit(beat) setCamZoom(1.02) end
)";

// What a fresh program starts a session with.
void resetSessionStatics() {
    PlayState::SONG.reset();
    PlayState::isStoryMode = false;
    PlayState::storyWeek = 0;
    PlayState::storyDifficulty = 1;
    PlayState::storyPlaylist.clear();
    PlayState::isSM = false;
    PlayState::sm.reset();
    PlayState::pathToSm.reset();
    PlayState::loadRep = false;
    PlayState::rep.reset();
    PlayState::luaModchart.reset();
    PlayStateChangeables::botPlay = false;
    Conductor::songPosition = 0;
    Conductor::bpmChangeMap.clear();
    TimingStruct::clearTimings();
    Paths::currentLevel.reset();
}

class FrameCounter : public MusicBeatState::FrameCounterHost {
public:
    void setFPSCap(double value) override { cap = value; }
    double getFPSCap() const override { return cap; }
    void changeFPSColor(engine::Color) override {}
    double cap = 120;
};

// The game stepped frame by frame on the recording renderer, as the tests' headless game.
class Stepper {
public:
    explicit Stepper(std::function<std::shared_ptr<engine::State>()> first) {
        engine::G::setTimeScale(1);
        engine::G::setMaxElapsed(0.1);
        engine::G::setAutoPause(false);
        game_ = std::make_shared<engine::Game>(1280, 720, std::move(first), 1, 60, 60);
        game_->renderer();
        game_->start();
    }
    ~Stepper() { game_.reset(); }
    void step(double elapsed = 1.0 / 60) {
        engine::App::mainThreadQueue().drain();
        game_->step(elapsed);
    }
    void steps(int count) {
        for (int i = 0; i < count; ++i) {
            step();
        }
    }
    template <typename S> std::shared_ptr<S> state() {
        return std::dynamic_pointer_cast<S>(game_->state());
    }

private:
    std::shared_ptr<engine::Game> game_;
};

class Soak {
public:
    Soak() {
        MusicBeatState::setFrameCounterHost(std::make_shared<FrameCounter>());
        previous_ = fs::current_path();
        scratch_ = fs::temp_directory_path() / ("zestrel-soak-" + std::to_string(::getpid()));
        fs::remove_all(scratch_);
        fs::create_directories(scratch_ / "assets/replays");
        fs::copy(fs::path(ZESTREL_ROOT_DIR) / "assets/data", scratch_ / "assets/data",
                 fs::copy_options::recursive);
        fs::copy(fs::path(ZESTREL_ROOT_DIR) / "assets/sm", scratch_ / "assets/sm",
                 fs::copy_options::recursive);
        for (const char* linked : {"fonts", "shared", "images"}) {
            if (fs::exists(fs::path(ZESTREL_ROOT_DIR) / "assets" / linked)) {
                fs::create_directory_symlink(fs::path(ZESTREL_ROOT_DIR) / "assets" / linked,
                                             scratch_ / "assets" / linked);
            }
        }
        engine::Image dot(32, 32, 0xFFFF8800u);
        dot.savePNG((scratch_ / "assets/data/warmup-remix/soakDot.png").string());
        std::ofstream(scratch_ / "assets/data/warmup-remix/modchart.lua") << modchart;
        fs::current_path(scratch_);

        resetSessionStatics();
        engine::G::save().data() = engine::Value::map();
        PlayerSettings::player1.reset();
        PlayerSettings::init();
        applySaveDefaults(engine::G::save().data());
        engine::G::save().data().set("scoreScreen", false);
        PlayerSettings::player1->controls->loadKeyBinds();
        engine::GraphicCache::defaultPersist = engine::G::save().data().get("cacheImages").toBool();

        engine::Assets::reset();
        engine::Assets::setBaseDirectory(ZESTREL_ROOT_DIR);
        for (const char* name : {"songs", "shared", "sm", "default"}) {
            engine::Assets::registerLibrary(name, std::string(ZESTREL_ROOT_DIR "/manifest/") +
                                                      name + ".json");
            engine::Assets::loadLibraryNow(name);
        }
        engine::G::sound().useNullDevice(48000, true);
        engine::G::random().setSeed(11);
        game = std::make_unique<Stepper>([] { return std::make_shared<FreeplayState>(); });
        game->steps(30);
    }
    ~Soak() {
        game.reset();
        engine::Timer::globalManager().clear();
        engine::Tween::globalManager().clear();
        resetSessionStatics();
        engine::G::sound().reset();
        engine::Assets::reset();
        engine::GraphicCache::defaultPersist = false;
        engine::G::bitmap().clear();
        MusicBeatState::setFrameCounterHost(nullptr);
        fs::current_path(previous_);
        std::error_code ignored;
        fs::remove_all(scratch_, ignored);
    }

    std::shared_ptr<PlayState> session() { return game->state<PlayState>(); }

    // Frames until `done`, at most `limit`; the bot plays and dialogue lines are accepted.
    bool run(const std::function<bool()>& done, int limit) {
        for (int i = 0; i < limit; ++i) {
            if (done()) {
                return true;
            }
            if (auto s = session()) {
                PlayStateChangeables::botPlay = true;
                if (keepAlive) {
                    s->health = std::max(s->health, 1.0);
                    s->healthBattle = std::max(s->healthBattle, 100.0);
                    if (s->tnttime) {
                        s->taps = 100;
                        s->checktaps();
                    }
                }
                for (const auto& member : s->members()) {
                    if (auto box = std::dynamic_pointer_cast<DialogueBox>(member)) {
                        if (box->finishThing && !s->startedCountdown) {
                            auto finish = box->finishThing;
                            box->finishThing = nullptr;
                            finish();
                            break;
                        }
                    }
                }
            }
            game->step(1.0 / 60);
        }
        return done();
    }

    void enter(const std::string& song, int difficulty) {
        PlayState::SONG = Song::conversionChecks(
            Song::loadFromJson(Highscore::formatSong(song, difficulty), song));
        PlayState::storyDifficulty = difficulty;
        engine::G::switchState(LoadingState::getNextState(std::make_shared<PlayState>(), false));
        run([&] { return session() != nullptr; }, 600);
    }

    // Plays the current session and whatever follows it until a menu is back; one report per
    // song that ended.
    void playToMenu(const std::string& label) {
        auto current = session();
        for (int songs = 0; current && songs < 5; ++songs) {
            const std::string song = PlayState::SONG ? PlayState::SONG->song : std::string();
            run([&] { return session() != current; }, 60 * 60 * 8);
            report(label + " " + song);
            current = session();
        }
        game->steps(10);
    }

    void freeplay(const std::string& song) {
        enter(song, 1);
        playToMenu("freeplay");
    }
    void story(const std::vector<std::string>& week, int index) {
        PlayState::isStoryMode = true;
        PlayState::storyWeek = index;
        PlayState::storyPlaylist = week;
        enter(week.front(), 1);
        playToMenu("story");
        PlayState::isStoryMode = false;
    }
    void stepMania() {
        const std::string folder = "assets/sm/demo";
        PlayState::sm = smTools::SMFile::loadFile(folder + "/demo.sm");
        if (!PlayState::sm) {
            report("stepmania (no file)");
            return;
        }
        PlayState::isSM = true;
        PlayState::pathToSm = folder;
        PlayState::SONG = Song::conversionChecks(
            Song::loadFromJsonRAW(PlayState::sm->convertToZestrel(folder + "/converted.json")));
        PlayState::storyDifficulty = 1;
        engine::G::switchState(LoadingState::getNextState(std::make_shared<PlayState>(), false));
        run([&] { return session() != nullptr; }, 600);
        playToMenu("stepmania");
        PlayState::isSM = false;
        PlayState::sm.reset();
        PlayState::pathToSm.reset();
    }
    // Ten seconds in, the pause menu's restart, then the whole song.
    void restart(const std::string& song) {
        enter(song, 1);
        auto first = session();
        run([&] { return Conductor::songPosition > 10000; }, 60 * 60);
        engine::G::switchState(song_exits::retrySong(true));
        run([&] { return session() && session() != first; }, 600);
        playToMenu("restart");
    }
    // Ten seconds in, the health runs out; the game-over screen's retry plays the song again.
    void gameOver(const std::string& song) {
        enter(song, 1);
        auto first = session();
        run([&] { return Conductor::songPosition > 10000; }, 60 * 60);
        keepAlive = false;
        PlayStateChangeables::botPlay = false;
        first->health = -1;
        for (int i = 0; i < 300 && !first->subState(); ++i) {
            game->step(1.0 / 60);
        }
        game->steps(60);
        engine::G::switchState(song_exits::retrySong(false));
        run([&] { return session() && session() != first; }, 600);
        first.reset();
        keepAlive = true;
        playToMenu("game over retry");
    }

    void report(const std::string& what) {
        Resident r = resident();
        rss.push_back(r.rssMb);
        peak = std::max(peak, r.peakMb);
        std::printf("%2zu %-28s VmRSS %7.1f MB  VmHWM %7.1f MB  graphics %3zu (%3zu used)  "
                    "bitmaps %4ld  atlases %3zu\n",
                    rss.size(), what.c_str(), r.rssMb, r.peakMb, engine::G::bitmap().size(),
                    engine::G::bitmap().usedCount(), engine::BitmapData::liveCount(),
                    engine::AtlasFrames::cachedCount());
        std::fflush(stdout);
    }

    std::unique_ptr<Stepper> game;
    // The bot cannot dodge what the battle songs throw; the health stays full unless a death is
    // what the round is about.
    bool keepAlive = true;
    std::vector<double> rss;
    double peak = 0;

private:
    fs::path previous_;
    fs::path scratch_;
};

void BM_SongsInARow(benchmark::State& state) {
    const char* wanted = std::getenv("ZESTREL_SONGS");
    // A short run unless asked for more (the whole list is about two dozen songs).
    const size_t limit = wanted ? size_t(std::atoi(wanted)) : 3;
    // As the program sets it at start-up.
    mallopt(M_MMAP_THRESHOLD, 1 << 20);
    for (auto _ : state) {
        Soak soak;
        soak.report("freeplay menu");
        soak.rss.clear();
        const std::vector<std::function<void()>> kinds{
            [&] { soak.freeplay("warmup"); },
            [&] { soak.freeplay("relinked"); },
            [&] {
                soak.story({"relinked", "volatile", "xbeat"}, 1);
            },
            [&] { soak.freeplay("skirmish"); },
            [&] { soak.freeplay("warmup-remix"); },
            [&] { soak.stepMania(); },
            [&] { soak.restart("warmup"); },
            [&] { soak.gameOver("relinked"); },
        };
        // Every kind twice over, so the second pass shows whether anything still grows.
        std::vector<std::function<void()>> rounds = kinds;
        rounds.insert(rounds.end(), kinds.begin(), kinds.end());
        size_t firstPass = 0;
        for (size_t i = 0; i < rounds.size() && soak.rss.size() < limit; ++i) {
            rounds[i]();
            if (i + 1 == kinds.size()) {
                firstPass = soak.rss.size();
            }
        }
        const auto& rss = soak.rss;
        double worst = 0;
        for (size_t i = 2; i < rss.size(); ++i) {
            worst = std::max(worst, rss[i] - rss[i - 1]);
        }
        state.counters["songs"] = double(rss.size());
        state.counters["rss_mb_last"] = rss.empty() ? 0 : rss.back();
        state.counters["peak_mb"] = soak.peak;
        state.counters["growth_mb_after_2nd"] = rss.size() > 2 ? rss.back() - rss[1] : 0;
        state.counters["worst_step_mb"] = worst;
        // Everything was seen once in the first pass: the second must not add.
        state.counters["second_pass_growth_mb"] =
            firstPass > 0 && rss.size() > firstPass ? rss.back() - rss[firstPass - 1] : 0;
    }
}
BENCHMARK(BM_SongsInARow)->Iterations(1)->Unit(benchmark::kSecond);

} // namespace
