// Program entry: the application routine inside the fatal path. An exception that escapes it
// shows the "Error" box and ends the process with status 255.
#include "engine/app/fatal.hpp"
#include "game/gameplay/DirectSongStart.hpp"
#include "game/shell/ApplicationMain.hpp"

#include <string>
#include <vector>

int main(int argc, char** argv) {
    std::vector<std::string> arguments(argv + 1, argv + argc);
    if (auto song = direct_song::takeArguments(arguments)) {
        direct_song::startAfterCaching(*song);
    }
    return engine::runGuarded([&] { return ApplicationMain::main(std::move(arguments)); });
}
