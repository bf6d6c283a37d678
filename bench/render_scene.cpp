// Frames of a real song scene from the demo pack (stage, characters, receptors, notes, HUD and
// every camera of the session) on the GL renderer at 1280×720, through SDL's offscreen driver
// (llvmpipe here). Counters: the milliseconds of a frame (update, draw lists, render, and the GL
// work finished) and the pixels shaded per frame as a multiple of the window's area.
//
// ZESTREL_RENDER_SCENE_PNG=<path> saves the first measured frame, to compare the pixels of two
// builds.
#include "engine/app/app.hpp"
#include "engine/assets/assets.hpp"
#include "engine/audio/sound_front_end.hpp"
#include "engine/fx/timer.hpp"
#include "engine/fx/tween.hpp"
#include "engine/gfx/gl_renderer.hpp"
#include "engine/gfx/image.hpp"
#include "engine/save/save.hpp"
#include "engine/scene/g.hpp"
#include "engine/scene/game.hpp"
#include "engine/util/random.hpp"
#include "engine/util/value.hpp"
#include "game/gameplay/PlayState.hpp"
#include "game/menus/LoadingState.hpp"
#include "game/shell/Conductor.hpp"
#include "game/shell/Controls.hpp"
#include "game/shell/Highscore.hpp"
#include "game/shell/MusicBeatState.hpp"
#include "game/shell/PlayStateChangeables.hpp"
#include "game/shell/PlayerSettings.hpp"
#include "game/shell/SaveDefaults.hpp"
#include "game/shell/Song.hpp"

#include <SDL.h>
#include <benchmark/benchmark.h>
#include <epoxy/gl.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>
#include <unistd.h>

namespace {

namespace fs = std::filesystem;

constexpr int kWidth = 1280;
constexpr int kHeight = 720;
constexpr const char* kSong = "relinked";
constexpr int kDifficulty = 1;
// Far enough into the song for notes on both sides.
constexpr double kSongMs = 12000;

class NoFrameCounter : public MusicBeatState::FrameCounterHost {
public:
    void setFPSCap(double) override {}
    double getFPSCap() const override { return 120; }
    void changeFPSColor(engine::Color) override {}
};

// A window with a GL 3.3 core context on the current video driver.
class Window {
public:
    Window() {
        if (!std::getenv("SDL_VIDEODRIVER")) {
            setenv("SDL_VIDEODRIVER", "offscreen", 0);
        }
        if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
            reason = std::string("no SDL video: ") + SDL_GetError();
            return;
        }
        video_ = true;
        SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
        SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 3);
        SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_CORE);
        SDL_GL_SetAttribute(SDL_GL_ALPHA_SIZE, 8);
        window_ =
            SDL_CreateWindow("bench", 0, 0, kWidth, kHeight, SDL_WINDOW_OPENGL | SDL_WINDOW_HIDDEN);
        context_ = window_ ? SDL_GL_CreateContext(window_) : nullptr;
        if (!context_) {
            reason = std::string("no GL 3.3 core context: ") + SDL_GetError();
            return;
        }
        SDL_GL_MakeCurrent(window_, context_);
    }
    ~Window() {
        if (context_) {
            SDL_GL_DeleteContext(context_);
        }
        if (window_) {
            SDL_DestroyWindow(window_);
        }
        if (video_) {
            SDL_QuitSubSystem(SDL_INIT_VIDEO);
        }
    }
    bool ok() const { return context_ != nullptr; }
    std::string reason;

private:
    bool video_ = false;
    SDL_Window* window_ = nullptr;
    SDL_GLContext context_ = nullptr;
};

// The pack's data in a scratch folder that is the working directory, as the game runs beside
// its files; put back and removed on destruction.
class ScratchData {
public:
    ScratchData() {
        previous_ = fs::current_path();
        root_ = fs::temp_directory_path() / ("zestrel-bench-scene-" + std::to_string(::getpid()));
        fs::remove_all(root_);
        fs::create_directories(root_ / "assets");
        fs::copy(fs::path(ZESTREL_ROOT_DIR) / "assets/data", root_ / "assets/data",
                 fs::copy_options::recursive);
        fs::create_directory_symlink(fs::path(ZESTREL_ROOT_DIR) / "assets/fonts",
                                     root_ / "assets/fonts");
        fs::current_path(root_);
    }
    ~ScratchData() {
        fs::current_path(previous_);
        std::error_code ignored;
        fs::remove_all(root_, ignored);
    }

private:
    fs::path previous_, root_;
};

void loadPack() {
    MusicBeatState::setFrameCounterHost(std::make_shared<NoFrameCounter>());
    engine::G::save().data() = engine::Value::map();
    PlayerSettings::player1.reset();
    PlayerSettings::init();
    applySaveDefaults(engine::G::save().data());
    PlayerSettings::player1->controls->loadKeyBinds();
    engine::Assets::reset();
    engine::Assets::setBaseDirectory(ZESTREL_ROOT_DIR);
    for (const char* name : {"songs", "shared", "sm", "default"}) {
        engine::Assets::registerLibrary(name, std::string(ZESTREL_ROOT_DIR "/manifest/") + name +
                                                  ".json");
        engine::Assets::loadLibraryNow(name);
    }
    engine::G::sound().useNullDevice(48000, true);
    engine::G::random().setSeed(11);
    engine::G::setMaxElapsed(0.1);
    engine::G::setAutoPause(false);
}

void unloadPack() {
    engine::Timer::globalManager().clear();
    engine::Tween::globalManager().clear();
    PlayState::SONG.reset();
    engine::G::sound().reset();
    engine::Assets::reset();
    MusicBeatState::setFrameCounterHost(nullptr);
}

void step(engine::Game& game, double elapsed) {
    engine::App::mainThreadQueue().drain();
    game.step(elapsed);
}

void BM_RenderSongScene(benchmark::State& st) {
    Window window;
    if (!window.ok()) {
        st.SkipWithError(window.reason.c_str());
        return;
    }
    ScratchData scratch;
    loadPack();
    {
        PlayState::SONG = Song::conversionChecks(
            Song::loadFromJson(Highscore::formatSong(kSong, kDifficulty), kSong));
        PlayState::storyDifficulty = kDifficulty;
        engine::GLRenderer renderer;
        auto game = std::make_shared<engine::Game>(
            kWidth, kHeight,
            [] { return LoadingState::getNextState(std::make_shared<PlayState>(), false); }, 1, 60,
            60);
        game->start();
        // Into the song on the recording renderer, which costs little.
        auto session = [&] { return std::dynamic_pointer_cast<PlayState>(game->state()); };
        for (int i = 0; i < 60 * 60; ++i) {
            auto s = session();
            // Nobody presses keys here: the bot plays, so the song goes on (the session turns
            // the setting off when it starts).
            PlayStateChangeables::botPlay = true;
            if (s && s->songStarted && Conductor::songPosition >= kSongMs) {
                break;
            }
            step(*game, 1.0 / 60);
        }
        if (!session() || !session()->songStarted) {
            st.SkipWithError("the song did not start");
            game.reset();
            unloadPack();
            return;
        }
        game->setRenderer(&renderer);
        // Textures and programs are made on the first frames.
        for (int i = 0; i < 3; ++i) {
            step(*game, 1.0 / 60);
        }
        glFinish();
        if (const char* png = std::getenv("ZESTREL_RENDER_SCENE_PNG")) {
            step(*game, 0);
            if (!renderer.readPixels(nullptr)->savePNG(png)) {
                st.SkipWithError("the screenshot could not be saved");
            }
        }

        double shaded = 0, seconds = 0;
        for (auto _ : st) {
            auto start = std::chrono::steady_clock::now();
            step(*game, 1.0 / 60);
            glFinish();
            seconds +=
                std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
            shaded += renderer.pixelsShaded();
        }
        double frames = double(st.iterations());
        st.counters["ms_per_frame"] = frames > 0 ? seconds * 1000 / frames : 0;
        st.counters["overdraw"] = frames > 0 ? shaded / frames / (kWidth * kHeight) : 0;
        st.counters["draw_calls"] = renderer.drawCalls();
        game.reset();
    }
    unloadPack();
}
BENCHMARK(BM_RenderSongScene)->Unit(benchmark::kMillisecond)->UseRealTime();

} // namespace
