#pragma once

#include "engine/scene/typed_group.hpp"
#include "game/menus/SongMetadata.hpp"
#include "game/shell/MusicBeatState.hpp"

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

class Alphabet;
class Replay;
struct SongData;

namespace engine {
class Text;
}
namespace smTools {
class SMFile;
}

// The replay list: every file of the replays folder, newest first, with the details of the
// highlighted one; accept plays it back in the gameplay state, back leads to the options menu.
// Replay records come from files, so their chart paths and song names are checked before they
// name any file.
class LoadReplayState : public engine::StateOf<LoadReplayState, MusicBeatState> {
public:
    explicit LoadReplayState(std::shared_ptr<engine::TransitionData> transIn = nullptr,
                             std::shared_ptr<engine::TransitionData> transOut = nullptr);
    ~LoadReplayState() override;

    static constexpr const char* noReplaysRow = "No Replays...";

    int32_t curSelected = 0;
    // The built-in weeks, only to find a replayed song's week.
    std::vector<std::shared_ptr<SongMetadata>> songs;
    // The folder's file names, then the row texts made from them.
    std::vector<std::string> controlsStrings;
    // The file names in row order; empty when the folder holds none.
    std::vector<std::string> actualNames;
    std::shared_ptr<engine::TypedGroup<Alphabet>> grpControls;
    std::shared_ptr<engine::Text> versionText;
    std::shared_ptr<engine::Text> poggerDetails;

    void create() override;
    void update(double elapsed) override;

    void changeSelection(int32_t change = 0);
    // The week of the last built-in song of exactly that name; 0 for none.
    int32_t getWeekNumbFromSong(const std::string& songName) const;
    void addWeek(const std::vector<std::string>& songNames, int32_t weekNum,
                 std::vector<std::string> songCharacters = {"hero"});
    void addSong(const std::string& songName, int32_t weekNum, const std::string& songCharacter);

    // Newest first by the time written into the names: positive puts `b` first. Names that hold
    // no time sort last.
    static int32_t sortByDate(const std::string& a, const std::string& b);
    // Whole seconds since 1970 written after the name's last "-time"; none when it holds none.
    static std::optional<double> secondsInName(const std::string& name);
    // The row of a replay file: its name up to that time marker, then the difficulty.
    static std::string rowText(const std::string& fileName, int32_t songDiff);
    // The details panel for a replay record.
    static std::string detailsText(const Replay& replay);
    // The chart folder key of a replayed song ("Duel Time" gives "Dueltime").
    static std::string chartKey(const std::string& songName);

    // Plays the highlighted replay back; false when it was refused (every refusal clears the
    // current replay and the playback flag).
    bool loadHighlightedReplay();

private:
    void readReplayFolder();
    void buildRows();
};
