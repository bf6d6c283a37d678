// Program entry: the application routine inside the fatal path. An exception that escapes it
// shows the "Error" box and ends the process with status 255.
#include "engine/app/fatal.hpp"
#include "game/gameplay/DirectSongStart.hpp"
#include "game/shell/ApplicationMain.hpp"

#include <string>
#include <vector>

#ifdef __GLIBC__
#include <malloc.h>
#endif

int main(int argc, char** argv) {
#ifdef __GLIBC__
    // Decoded images and the GL driver's texture copies are large and short-lived next to the
    // rest: kept out of the heap, their memory goes back to the system when they are freed
    // instead of staying in it as free space (the default threshold rises with the first one).
    mallopt(M_MMAP_THRESHOLD, 1 << 20);
#endif
    std::vector<std::string> arguments(argv + 1, argv + argc);
    if (auto song = direct_song::takeArguments(arguments)) {
        direct_song::startAfterCaching(*song);
    }
    return engine::runGuarded([&] { return ApplicationMain::main(std::move(arguments)); });
}
