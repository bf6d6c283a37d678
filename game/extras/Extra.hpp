#pragma once

#include "engine/scene/typed_group.hpp"
#include "game/menus/SongMetadata.hpp"
#include "game/shell/MusicBeatState.hpp"

#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

class Alphabet;
class HealthIcon;
struct SongData;

// The extras menu: the entries of the extras list and the StepMania songs; Enter on any of
// them opens the jukebox, Back returns to the main menu.
class Extra : public MusicBeatState {
public:
    using ChartArray = std::vector<std::shared_ptr<SongData>>;

    // Rebuilt by every visit.
    static std::vector<std::shared_ptr<SongMetadataa>> songs;
    static std::map<std::string, ChartArray> songData;
    // Kept between visits.
    static int32_t curSelected;
    static int32_t curDifficulty;
    static double rate;

    explicit Extra(std::shared_ptr<engine::TransitionData> transIn = nullptr,
                   std::shared_ptr<engine::TransitionData> transOut = nullptr);

    std::shared_ptr<engine::TypedGroup<Alphabet>> grpSongs;
    // One per entry, never shown.
    std::vector<std::shared_ptr<HealthIcon>> iconArray;
    // Net selection moves of the frame; Enter only acts after at most one move down.
    int32_t state = 0;
    // The selected entry's personal best (read, not shown).
    int32_t intendedScore = 0;
    std::string combo;

    void create() override;
    void update(double elapsed) override;

    void changeSelection(int32_t change = 0);
    void changeDiff(int32_t change = 0);
    void addSong(const std::string& songName, int32_t weekNum,
                 std::optional<std::string> songCharacter);
    void addWeek(const std::vector<std::string>& songNames, int32_t weekNum,
                 std::vector<std::string> songCharacters = {"rival"});

    // The jukebox's chart loader.
    static void loadDiff(int32_t difficulty, std::string_view folder, std::string_view songName,
                         std::vector<std::shared_ptr<SongData>>& charts);

private:
    void readPersonalBest();
};
