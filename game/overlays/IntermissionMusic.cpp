/*
 * Starts a looping track silently at a random point and fades it in step by step, so the owner
 * must keep the returned sound and call raise every frame.
 */
#include "game/overlays/IntermissionMusic.hpp"

#include "engine/audio/sound_front_end.hpp"
#include "engine/util/math.hpp"
#include "engine/util/random.hpp"
#include "game/shell/Paths.hpp"

namespace intermission_music {

std::shared_ptr<engine::Sound> start() {
    auto music = std::make_shared<engine::Sound>();
    music->loadEmbedded(Paths::musicPath("intermission"), true, true);
    music->setVolume(0);
    const int32_t half = engine::math::toInt(music->length() / 2);
    music->play(false, engine::G::random().integer(0, half));
    engine::G::sound().list().add(music);
    return music;
}

void raise(engine::Sound* music, double elapsed) {
    // A null sound is skipped; from silence, the rise takes about 50 seconds.
    if (music && music->volume() < 0.5) {
        music->setVolume(music->volume() + 0.01 * elapsed);
    }
}

} // namespace intermission_music
