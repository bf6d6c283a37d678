#pragma once

#include <optional>
#include <string>
#include <vector>

// A developer's way into a song without the menus: `--song=<name>` (a song folder of
// assets/data, e.g. "warmup") and `--difficulty=<0|1|2>` start that chart in freeplay once the
// caching screen has run.
namespace direct_song {

struct Request {
    std::string song;
    int difficulty = 1;
};

// Takes the two options out of `arguments`; nullopt without `--song`. A difficulty that is not
// 0, 1 or 2 is refused (logged) and normal is used.
std::optional<Request> takeArguments(std::vector<std::string>& arguments);

// Loads the chart, sets the session's statics and switches to a new session. False (logged)
// when the chart cannot be loaded.
bool startSong(const Request& request);

// Starts the song on the first frame after the caching screen has been created.
void startAfterCaching(Request request);

} // namespace direct_song
