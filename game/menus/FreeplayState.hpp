#pragma once

#include "engine/scene/typed_group.hpp"
#include "game/menus/SongMetadata.hpp"
#include "game/shell/MusicBeatState.hpp"

#include <array>
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

class Alphabet;
class HealthIcon;
struct SongData;

namespace engine {
class Backdrop;
class Sprite;
class Text;
class SubState;
} // namespace engine

// The freeplay list: every song as a line of letters with its icon, the personal best of the
// selected song and difficulty, the selected song's instrumental as a preview, and Enter to play.
// The list is found again on every visit (song list file, chart files, StepMania folders).
class FreeplayState : public MusicBeatState {
public:
    // The loaded chart of each difficulty (0 Easy, 1 Normal, 2 Hard), or null.
    using ChartList = std::array<std::shared_ptr<SongData>, 3>;

    // Rebuilt by every visit.
    static std::vector<std::shared_ptr<SongMetadata>> songs;
    // By song name; a later song of the same name replaces the entry.
    static std::map<std::string, ChartList> songData;
    // Kept between visits.
    static int32_t curSelected;
    static int32_t curDifficulty;
    // Set while the difficulty overview is open over the list.
    static bool openedPreview;
    // The music's playback rate; nothing changes it.
    static double rate;
    // Makes the difficulty overview.
    static std::function<std::shared_ptr<engine::SubState>()> newDiffOverview;

    explicit FreeplayState(std::shared_ptr<engine::TransitionData> transIn = nullptr,
                           std::shared_ptr<engine::TransitionData> transOut = nullptr);

    // The song list in use: "freeplaySonglist" or "freeplaySonglist2".
    std::string thingy;
    std::shared_ptr<engine::TypedGroup<Alphabet>> grpSongs;
    std::vector<std::shared_ptr<HealthIcon>> iconArray;
    std::shared_ptr<engine::Text> scoreText;
    std::shared_ptr<engine::Text> diffText;
    std::shared_ptr<engine::Text> diffCalcText;
    std::shared_ptr<engine::Text> comboText;
    int32_t lerpScore = 0;
    int32_t intendedScore = 0;
    std::string combo;
    std::shared_ptr<engine::Backdrop> backdrops;
    std::shared_ptr<engine::Backdrop> backdrops2;
    // Half the distance both backdrops drift on each axis per frame.
    double oh = 0;

    void create() override;
    void update(double elapsed) override;

    void changeSelection(int32_t change = 0);
    void changeDiff(int32_t change = 0);
    void addSong(const std::string& songName, int32_t weekNum,
                 std::optional<std::string> songCharacter);
    void addWeek(const std::vector<std::string>& songNames, int32_t weekNum,
                 std::vector<std::string> songCharacters = {"rival"});

    // Loads one difficulty's chart into its slot of `charts`; a chart that does not load leaves
    // the slot empty.
    static void loadDiff(int32_t difficulty, std::string_view folder, std::string_view songName,
                         ChartList& charts);
    // The chart folder of a song: spaces become "-", two old names are mapped, case is kept.
    static std::string chartFolderName(std::string_view songName);
    // The name the personal bests of a song are kept under.
    static std::string scoreName(std::string_view songName);

    // Discovery: the songs of the song list that have charts, then the StepMania folders.
    void buildSongList();

private:
    void addListedSongs();
    void addStepManiaSongs();
    void readPersonalBest();
    void showRatingTexts();
    void playPreview(const SongMetadata& song);
    void startSong();
    void handleInput();
    void showBackdropsOfSelection();
};
