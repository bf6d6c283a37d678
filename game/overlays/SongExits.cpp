/*
 * Builds the next state when a song ends and hands it to the global state switch, either at once
 * for a menu or after a timer and a camera fade for a retry. PlayState's static story flag picks
 * the menu.
 */
#include "game/overlays/SongExits.hpp"

#include "engine/audio/sound_front_end.hpp"
#include "engine/fx/timer.hpp"
#include "engine/scene/camera.hpp"
#include "engine/scene/g.hpp"
#include "game/gameplay/PlayState.hpp"
#include "game/gameplay/SessionLinks.hpp"

namespace song_exits {

std::shared_ptr<engine::State> menuAfterSong() {
    return PlayState::isStoryMode ? session_links::makeStoryMenuState()
                                  : session_links::makeFreeplayState();
}

std::shared_ptr<engine::State> retrySong(bool stopMusic) {
    return session_links::nextState(std::make_shared<PlayState>(), stopMusic);
}

void quitToMenu() {
    if (const auto& music = engine::G::sound().music()) {
        music->stop();
    }
    // The menu is chosen and the switch requested before replay playback is ended.
    engine::G::switchState(menuAfterSong());
    PlayState::endReplayPlayback();
}

void fadeToRetry(bool stopMusic) {
    // The flag is captured by value because both callbacks run after this function has returned;
    // the new PlayState is built only once the fade finishes.
    engine::Timer::create()->start(0.7, [stopMusic](engine::Timer&) {
        engine::G::camera()->fade(engine::Color::BLACK, 2, false,
                                  [stopMusic] { engine::G::switchState(retrySong(stopMusic)); });
    });
}

// With an empty camera list the object keeps the camera it had.
void onTopCamera(engine::Basic& object) {
    const auto& cameras = engine::G::cameras().list();
    if (!cameras.empty()) {
        object.setCamera(cameras.back());
    }
}

} // namespace song_exits
