/*
 * Prepares the switch into a song in one of two ways. getNextState() does it at once, setting the
 * level, optionally stopping the music and letting the refusal check replace the target. The
 * screen itself works asynchronously: create() requests the "songs" library, its completion starts
 * startLoads(), and each load registers a named callback with the shared counter. When the last
 * one has reported, onLoad() switches to the target. Handlers that need the screen hold it weakly,
 * since a load can finish after the screen is gone.
 */
#include "game/menus/LoadingState.hpp"

#include "engine/assets/assets.hpp"
#include "engine/audio/sound_front_end.hpp"
#include "engine/fx/timer.hpp"
#include "engine/save/save.hpp"
#include "engine/scene/camera.hpp"
#include "engine/scene/g.hpp"
#include "engine/scene/sprite.hpp"
#include "engine/util/error.hpp"
#include "engine/util/log.hpp"
#include "game/gameplay/PlayState.hpp"
#include "game/menus/MultiCallback.hpp"
#include "game/menus/SongRefusal.hpp"
#include "game/shell/Paths.hpp"
#include "game/shell/SongData.hpp"

#include <numeric>
#include <string>
#include <vector>

namespace {

constexpr const char* songsLibrary = "songs";

// Without a chosen chart this gives an empty name instead of following a null pointer, so the path
// getters can be called at any time.
std::string chosenSong() {
    return PlayState::SONG ? PlayState::SONG->song : std::string();
}

bool smoothing() {
    return engine::G::save().data().get("antialiasing").toBool();
}

// Both ends are included: 15 to 29 gives 15 frames. last must not be smaller than first, because
// the size is computed unsigned.
std::vector<int> frameRange(int first, int last) {
    std::vector<int> frames(size_t(last - first + 1));
    std::iota(frames.begin(), frames.end(), first);
    return frames;
}

} // namespace

LoadingState::LoadingState(std::shared_ptr<engine::State> target, bool stopMusic)
    : target(std::move(target)), stopMusic(stopMusic) {}

std::shared_ptr<engine::State> LoadingState::getNextState(std::shared_ptr<engine::State> target,
                                                          bool stopMusic) {
    // The level and the music are dealt with before the check below, so they change even when the
    // target is refused. Week 0 gives "week0" here, whereas startLoads() uses "warmup" as its
    // library name.
    Paths::setCurrentLevel("week" + std::to_string(PlayState::storyWeek));
    const auto& music = engine::G::sound().music();
    if (stopMusic && music) {
        music->stop();
    }
    // Every road into a song passes here: one that could never start goes back to its menu.
    return song_refusal::checked(std::move(target));
}

void LoadingState::loadAndSwitchState(std::shared_ptr<engine::State> target, bool stopMusic) {
    engine::G::switchState(getNextState(std::move(target), stopMusic));
}

std::string LoadingState::getSongPath() {
    return Paths::instrumentalPath(chosenSong());
}

std::string LoadingState::getVocalPath() {
    return Paths::vocalsPath(chosenSong());
}

engine::AssetFuture<engine::LibraryPtr> LoadingState::initSongsManifest() {
    // Outcomes reach their handlers through the frame's completion hook.
    engine::ensureAssetCompletionHook();
    // An already loaded or unregistered library settles the result before it is returned, so
    // callers may attach their handlers to a finished future.
    engine::AssetFuture<engine::LibraryPtr> result;
    if (auto library = engine::Assets::getLibrary(songsLibrary)) {
        result.complete(library);
        return result;
    }
    if (!engine::Assets::store().libraryManifestPath(songsLibrary)) {
        result.fail(std::string("There is no asset library with an ID of \"") + songsLibrary +
                    "\"");
        return result;
    }
    engine::Assets::loadLibrary(songsLibrary)
        .onComplete([result](const engine::LibraryPtr& library) {
            // A load can complete with a null library; that is turned into a failure so that
            // success handlers get a usable pointer.
            if (library) {
                result.complete(library);
            } else {
                result.fail(std::string("Cannot open library \"") + songsLibrary + "\"");
            }
        })
        .onError([result](const std::string&) {
            result.fail(std::string("Cannot parse asset manifest for library \"") + songsLibrary +
                        "\"");
        });
    return result;
}

void LoadingState::create() {
    logo = std::make_shared<engine::Sprite>(-150, -100);
    logo->setFrames(Paths::sparrowFrames("logoBumpin"));
    logo->antialiasing = smoothing();
    logo->animation().addByPrefix("bump", "logo bumpin", 24);
    logo->animation().play("bump");
    logo->updateHitbox();

    palDance =
        std::make_shared<engine::Sprite>(engine::G::width() * 0.4, engine::G::height() * 0.07);
    palDance->setFrames(Paths::sparrowFrames("palDanceTitle"));
    // The left dance opens on frame 30 and continues with 0 to 14, which makes 16 frames; the
    // right one uses 15 to 29. Neither loops, so each waits on its last frame until beatHit()
    // starts the other.
    std::vector<int> left{30};
    for (int frame : frameRange(0, 14)) {
        left.push_back(frame);
    }
    palDance->animation().addByIndices("danceLeft", "palDance", left, "", 24, false);
    palDance->animation().addByIndices("danceRight", "palDance", frameRange(15, 29), "", 24, false);
    palDance->antialiasing = smoothing();
    add(palDance);
    add(logo);

    // A weak reference keeps the pending load from holding the screen alive. If the screen is gone
    // when the library arrives, lock() gives null and startLoads() is not run.
    std::weak_ptr<engine::Basic> self = weak_from_this();
    initSongsManifest()
        .onComplete([self](const engine::LibraryPtr&) {
            if (auto screen = std::dynamic_pointer_cast<LoadingState>(self.lock())) {
                screen->startLoads();
            }
        })
        .onError([](const std::string& error) {
            // Nothing further runs: the screen stays as it is.
            engine::logError("Loading screen: " + error);
        });
    MusicBeatState::create();
}

void LoadingState::startLoads() {
    std::weak_ptr<engine::Basic> self = weak_from_this();
    callbacks = MultiCallback::create([self] {
        if (auto screen = std::dynamic_pointer_cast<LoadingState>(self.lock())) {
            screen->onLoad();
        }
    });
    // Registered before any load and released only by the timer below, so the count cannot reach
    // zero early when everything is cached or a load finishes at once.
    auto introComplete = callbacks->add("introComplete");
    checkLoadSong(getSongPath());
    if (PlayState::SONG && PlayState::SONG->needsVoices) {
        checkLoadSong(getVocalPath());
    }
    // A library that cannot be had is logged; the screen goes on without it.
    const std::string week =
        PlayState::storyWeek < 1 ? "warmup" : "week" + std::to_string(PlayState::storyWeek);
    for (const std::string& library : {std::string("shared"), week}) {
        // The try sits inside the loop so that a missing "shared" library does not keep the week's
        // library from being checked.
        try {
            checkLibrary(library);
        } catch (const engine::Error& e) {
            engine::logError(std::string("Loading screen: ") + e.what());
        }
    }
    const auto& camera = engine::G::camera();
    camera->fade(camera->bgColor, 0.5, true);
    // The fade plus a minimum of one second.
    engine::Timer::create()->start(1.5, [introComplete](engine::Timer&) { introComplete(); });
}

void LoadingState::checkLibrary(const std::string& library) {
    if (engine::Assets::hasLibrary(library)) {
        return;
    }
    // Thrown before anything is registered, so a missing library leaves no pending entry that
    // would block onLoad().
    if (!engine::Assets::store().libraryManifestPath(library)) {
        throw engine::Error("Missing library: " + library);
    }
    // Registered before the load starts, so that a load finishing immediately is already counted.
    // It needs callbacks, which startLoads() creates first.
    auto loaded = callbacks->add("library:" + library);
    engine::Assets::loadLibrary(library)
        .onComplete([loaded](const engine::LibraryPtr&) { loaded(); })
        .onError([loaded, library](const std::string& error) {
            engine::logError("Loading screen: " + error);
            // A failed load is reported as finished too; otherwise the count would never reach
            // zero and the screen would stay.
            loaded();
        });
}

void LoadingState::checkLoadSong(const std::string& path) {
    if (engine::Assets::cache().hasSound(path)) {
        return;
    }
    auto loaded = callbacks->add("song:" + path);
    // A sound that cannot be loaded must not hold the screen forever.
    engine::Assets::loadSound(path)
        .onComplete([loaded](const engine::SoundBytes&) { loaded(); })
        .onError([loaded](const std::string& error) {
            engine::logWarn("Loading screen: " + error);
            loaded();
        });
}

// Called through the counter when its last entry has reported, so neither the music nor the state
// changes while a load is pending.
void LoadingState::onLoad() {
    const auto& music = engine::G::sound().music();
    if (stopMusic && music) {
        music->stop();
    }
    engine::G::switchState(target);
}

void LoadingState::beatHit() {
    MusicBeatState::beatHit();
    logo->animation().play("bump", true);
    // The flag is flipped before it is read, so the first beat turns false into true and plays
    // "danceRight"; the next one plays "danceLeft".
    danceLeft = !danceLeft;
    palDance->animation().play(danceLeft ? "danceRight" : "danceLeft");
}

void LoadingState::update(double elapsed) {
    MusicBeatState::update(elapsed);
}

void LoadingState::destroy() {
    MusicBeatState::destroy();
    // From here on checkLibrary() and checkLoadSong() have no counter to register with, so no new
    // load may be started after destroy().
    callbacks.reset();
}
