#pragma once

#include <memory>

namespace engine {
class Sound;
}

// The quiet looping music under the pause menu and the results screen.
namespace intermission_music {

// "intermission", looping, destroyed when stopped, silent, started at a random whole ms of its
// first half and listed so the sound system updates it.
std::shared_ptr<engine::Sound> start();
// Rises by 0.01 a second until it reaches 0.5.
void raise(engine::Sound* music, double elapsed);

} // namespace intermission_music
