// Choosing a week: the confirmation, the session's statics for the week, the streaming-program
// check, and the start of the first song a second later.
#include "engine/audio/sound_front_end.hpp"
#include "engine/fx/timer.hpp"
#include "engine/scene/g.hpp"
#include "engine/util/log.hpp"
#include "engine/util/process.hpp"
#include "engine/util/str.hpp"
#include "game/gameplay/PlayState.hpp"
#include "game/menus/LoadingState.hpp"
#include "game/menus/MenuCharacter.hpp"
#include "game/menus/MenuItem.hpp"
#include "game/menus/StoryMenuState.hpp"
#include "game/menus/WindowAlert.hpp"
#include "game/shell/Highscore.hpp"
#include "game/shell/Paths.hpp"
#include "game/shell/Song.hpp"

#include <algorithm>
#include <array>

namespace {

// Windows program names of the streaming and recording tools, looked for anywhere in the list.
constexpr std::array<const char*, 4> streamingExecutables{
    "obs64.exe", "obs32.exe", "streamlabs obs.exe", "streamlabs obs32.exe"};
// The same tool's program name here, matched whole so that "jobs" or "probsd" do not count.
constexpr std::array<const char*, 1> streamingPrograms{"obs"};

// The text shown when a chart cannot be read, as the replay list shows it.
constexpr const char* cannotReadChart = "Failed to load the song! Does the JSON exist?";

void resetWeekTotals() {
    PlayState::sicks = 0;
    PlayState::bads = 0;
    PlayState::shits = 0;
    PlayState::goods = 0;
    PlayState::campaignMisses = 0;
    PlayState::campaignScore = 0;
    // The session only ever adds to these; a week starts them from nothing too.
    PlayState::campaigndeaths = 0;
    PlayState::campaignSicks = 0;
    PlayState::campaignGoods = 0;
    PlayState::campaignBads = 0;
    PlayState::campaignShits = 0;
}

} // namespace

bool StoryMenuState::streamingProgramRunning() {
    const std::vector<std::string> names = engine::processNames();
    std::string listing;
    for (const std::string& name : names) {
        listing += engine::str::toLowerCase(name) + "\n";
    }
    const bool windowsTool =
        std::any_of(streamingExecutables.begin(), streamingExecutables.end(),
                    [&listing](const char* exe) { return listing.find(exe) != std::string::npos; });
    const bool tool = std::any_of(names.begin(), names.end(), [](const std::string& name) {
        const std::string lower = engine::str::toLowerCase(name);
        return std::find(streamingPrograms.begin(), streamingPrograms.end(), lower) !=
               streamingPrograms.end();
    });
    return windowsTool || tool;
}

void StoryMenuState::selectWeek() {
    if (!weekIsUnlocked(curWeek)) {
        return;
    }
    if (!stopspamming) {
        engine::G::sound().play(Paths::sound("confirmMenu"));
        grpWeekText->members()[size_t(curWeek)]->startFlashing();
        grpWeekCharacters->members()[1]->animation().play("heroConfirm");
        stopspamming = true;
    }
    if (!handWeekToSession()) {
        return;
    }
    if (streamingProgramRunning()) {
        PlayState::streaming = true;
    }
    engine::Timer::create()->start(1, [](engine::Timer&) {
        engine::G::switchState(LoadingState::getNextState(std::make_shared<PlayState>(), true));
    });
}

void StoryMenuState::abandonWeek() {
    PlayState::isStoryMode = false;
    PlayState::storyPlaylist.clear();
    selectedWeek = false;
    stopspamming = false;
    grpWeekText->members()[size_t(curWeek)]->stopFlashing();
}

bool StoryMenuState::handWeekToSession() {
    PlayState::storyPlaylist = weekData()[size_t(curWeek)];
    PlayState::isStoryMode = true;
    selectedWeek = true;
    PlayState::storyDifficulty = curDifficulty;
    const std::string& firstSong = PlayState::storyPlaylist.front();
    resetWeekTotals();
    try {
        PlayState::SONG = Song::conversionChecks(Song::loadFromJson(
            Highscore::formatSong(PlayState::scoreKey(firstSong), curDifficulty), firstSong));
    } catch (const std::exception& e) {
        // The week cannot start without its first chart: the player is told, and the menu is
        // back as it was before the week was chosen.
        engine::logError("the first song of the week could not be loaded: " +
                         std::string(e.what()));
        windowAlert(cannotReadChart, firstSong + " Chart");
        abandonWeek();
        return false;
    }
    PlayState::storyWeek = curWeek;
    PlayState::dia = true;
    // Story songs are never StepMania imports; a freeplay import played before must not lend
    // the week its folder (its script, its images, and the chart its replays name).
    PlayState::isSM = false;
    return true;
}
