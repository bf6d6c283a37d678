/*
 * Parses the developer options, then waits for the caching screen and switches to a session for
 * the requested chart. The song is started from a frame hook that takes itself off, so one attempt
 * is made whether or not the chart loads.
 */
#include "game/gameplay/DirectSongStart.hpp"

#include "engine/app/hooks.hpp"
#include "engine/scene/g.hpp"
#include "engine/util/log.hpp"
#include "engine/util/str.hpp"
#include "game/gameplay/PlayState.hpp"
#include "game/menus/Caching.hpp"
#include "game/menus/LoadingState.hpp"
#include "game/shell/Highscore.hpp"
#include "game/shell/Song.hpp"
#include "game/shell/SongData.hpp"

#include <memory>

namespace direct_song {

std::optional<Request> takeArguments(std::vector<std::string>& arguments) {
    std::optional<Request> request;
    std::optional<std::string> difficulty;
    // Matching arguments are removed even if their value is refused. The last of several repeats
    // wins, and the difficulty is kept apart until the end so the two options may come in either
    // order; without a song it is dropped.
    std::erase_if(arguments, [&](const std::string& argument) {
        if (argument.starts_with("--song=")) {
            request = Request{argument.substr(7)};
            return true;
        }
        if (argument.starts_with("--difficulty=")) {
            difficulty = argument.substr(13);
            return true;
        }
        return false;
    });
    if (request && difficulty) {
        if (*difficulty == "0" || *difficulty == "1" || *difficulty == "2") {
            request->difficulty = *difficulty == "0" ? 0 : (*difficulty == "1" ? 1 : 2);
        } else {
            engine::logWarn("--difficulty takes 0 (easy), 1 (normal) or 2 (hard); playing normal");
        }
    }
    return request;
}

bool startSong(const Request& request) {
    const std::string folder = Song::songFolder(request.song);
    std::shared_ptr<SongData> chart;
    // Loading comes before the statics are touched, so a failure leaves the previous session's
    // values as they were.
    try {
        chart = Song::conversionChecks(
            Song::loadFromJson(Highscore::formatSong(folder, request.difficulty), folder));
    } catch (const std::exception& e) {
        engine::logError("--song: no chart for \"" + request.song + "\": " + e.what());
        return false;
    }
    // The statics must be set before the PlayState is made below, because its constructor reads
    // SONG.
    PlayState::SONG = chart;
    PlayState::isStoryMode = false;
    PlayState::storyDifficulty = request.difficulty;
    PlayState::storyWeek = 0;
    PlayState::storyPlaylist.clear();
    PlayState::loadRep = false;
    PlayState::isSM = false;
    engine::G::switchState(LoadingState::getNextState(std::make_shared<PlayState>(), true));
    return true;
}

void startAfterCaching(Request request) {
    // The id is known only once addFrameHook returns, after the lambda has been built, so both
    // share a cell that is filled in afterwards.
    auto hook = std::make_shared<engine::HookId>();
    *hook = engine::addFrameHook(engine::FramePhase::Input, [hook, request](double) {
        if (!engine::G::hasGame()) {
            return;
        }
        // Any other state, or a caching screen not yet created, just means trying again on the
        // next frame.
        auto caching = std::dynamic_pointer_cast<Caching>(engine::G::state());
        if (!caching || !caching->created()) {
            return;
        }
        engine::removeHook(*hook);
        startSong(request);
    });
}

} // namespace direct_song
