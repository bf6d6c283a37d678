#pragma once

#include "engine/scene/typed_group.hpp"
#include "game/shell/MusicBeatSubstate.hpp"

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace engine {
class Sound;
class Sprite;
class Text;
class Timer;
} // namespace engine
class Alphabet;

// The menu over a paused song: "Resume", "Restart Song" and "Exit to menu" as letter lines over
// the dimmed playfield, with quiet music. Left and right change the song's additive offset, which
// is kept in the name of the song's offset file and takes effect when the song is generated
// again, so after the first change "Resume" is no longer offered.
class PauseSubState : public MusicBeatSubstate {
public:
    // The session passes its player character's screen position; it is not used.
    PauseSubState(double x, double y);
    ~PauseSubState() override;

    std::shared_ptr<engine::TypedGroup<Alphabet>> grpMenuItems;
    std::vector<std::string> menuItems = {"Resume", "Restart Song", "Exit to menu"};
    int32_t curSelected = 0;
    std::shared_ptr<engine::Sound> pauseMusic;
    std::shared_ptr<engine::Text> perSongOffset;
    bool offsetChanged = false;
    // Plays the reminder after a minute without a choice.
    std::shared_ptr<engine::Timer> cuumtimer;
    std::shared_ptr<engine::Sprite> bg;
    std::shared_ptr<engine::Text> levelInfo;
    std::shared_ptr<engine::Text> levelDifficulty;

    void update(double elapsed) override;
    void changeSelection(int32_t change = 0);
    void destroy() override;

    static std::string offsetLine(double value);

private:
    void buildEntries();
    void changeOffset(double by);
    void choose(const std::string& entry);
    void dropBackgroundVideo();
    void restartSong();
    void exitToMenu();
};
