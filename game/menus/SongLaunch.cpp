#include "game/menus/SongLaunch.hpp"

#include "game/gameplay/PlayState.hpp"
#include "game/menus/FreeplayState.hpp"
#include "game/menus/PendingScreen.hpp"
#include "game/shell/CoolUtil.hpp"
#include "game/shell/SongData.hpp"

// The gameplay session is not part of the game yet: the chosen song is shown on a stand-in
// screen that goes back to the freeplay list.
std::shared_ptr<engine::State> newPlayState() {
    std::string song = PlayState::SONG ? PlayState::SONG->song : std::string("no song");
    std::string detail = CoolUtil::difficultyFromInt(PlayState::storyDifficulty).value_or("?") +
                         ", week " + std::to_string(PlayState::storyWeek) +
                         (PlayState::isSM ? ", StepMania" : "") + " - gameplay comes later";
    return std::make_shared<PendingScreen>(song, detail,
                                           [] { return std::make_shared<FreeplayState>(); });
}
