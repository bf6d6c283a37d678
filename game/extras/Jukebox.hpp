#pragma once

#include "engine/scene/typed_group.hpp"
#include "game/menus/SongMetadata.hpp"
#include "game/shell/MusicBeatState.hpp"

#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

class Alphabet;
class HealthIcon;
struct SongData;
namespace engine {
class CheckBox;
class Sound;
class Sprite;
class Text;
} // namespace engine

// Listening to the songs outside gameplay: the songs of the jukebox list and the StepMania
// folders, each with its icon. Enter plays the selected song's jukebox mix and its
// instrumental together, looped, and the "Vocals" box chooses which one is heard.
class Jukebox : public MusicBeatState {
public:
    using ChartArray = std::vector<std::shared_ptr<SongData>>;

    // Rebuilt by every visit.
    static std::vector<std::shared_ptr<SongMetadatab>> songs;
    // The StepMania songs' charts by title.
    static std::map<std::string, ChartArray> songData;
    // Kept between visits.
    static int32_t curSelected;
    static int32_t curDifficulty;
    // Pitch of the engine's music; nothing changes it.
    static double rate;

    explicit Jukebox(std::shared_ptr<engine::TransitionData> transIn = nullptr,
                     std::shared_ptr<engine::TransitionData> transOut = nullptr);
    ~Jukebox() override;

    std::shared_ptr<engine::TypedGroup<Alphabet>> grpSongs;
    std::vector<std::shared_ptr<HealthIcon>> iconArray;
    // The selected song's jukebox mix and instrumental, once Enter was pressed.
    std::shared_ptr<engine::Sound> vocals;
    std::shared_ptr<engine::Sound> inst;
    // The "Vocals" box is ticked: the mix is heard instead of the instrumental.
    bool playvocals = false;
    std::shared_ptr<engine::CheckBox> vocalsBox;
    // The box's label.
    std::shared_ptr<engine::Text> aaa;

    // The personal best of the selected song and difficulty, kept in texts that are never shown;
    // the score text counts towards it.
    int32_t intendedScore = 0;
    int32_t lerpScore = 0;
    std::string combo;
    std::shared_ptr<engine::Text> scoreText;
    std::shared_ptr<engine::Text> comboText;
    std::shared_ptr<engine::Text> diffText;

    void create() override;
    void update(double elapsed) override;

    void changeSelection(int32_t change = 0);
    // Moves only to a neighbouring difficulty the song has.
    void changeDiff(int32_t change = 0);
    void addSong(const std::string& songName, int32_t weekNum,
                 std::optional<std::string> songCharacter);
    void addWeek(const std::vector<std::string>& songNames, int32_t weekNum,
                 std::vector<std::string> songCharacters = {"rival"});

    // The chart of one difficulty: the file named by the folder and the difficulty, in the
    // song's chart folder. Null when it is missing or does not load (nothing is reported).
    static std::shared_ptr<SongData> loadChart(int32_t difficulty, std::string_view folder,
                                               std::string_view songName);
    // Appends that chart to `charts` when it loads.
    static void loadDiff(int32_t difficulty, std::string_view folder, std::string_view songName,
                         std::vector<std::shared_ptr<SongData>>& charts);

    // "songs:assets/songs/<folder>/juke.ogg" and the Inst.ogg beside it.
    static std::string jukeboxTrackPath(std::string_view songName);
    static std::string instrumentalTrackPath(std::string_view songName);

private:
    void addReadout();
    void readPersonalBest();
    void showReadout();
    void readInput();
    void applyTrackVolumes();
    void stopTracks();
    void playSelected();
};
