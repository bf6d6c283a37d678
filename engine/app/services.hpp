#pragma once

namespace engine {

// Connects the engine's services to each other and to the loop: input, the sound system's
// volume keys, its saved volume and its pause while the window is away, the save flush at exit.
// App::run calls it once; headless tests that want the same wiring call it themselves.
// Calling it again does nothing.
void installEngineServices();

} // namespace engine
