#pragma once

#include "engine/scene/typed_group.hpp"
#include "game/shell/MusicBeatState.hpp"

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

class MenuCharacter;
class MenuItem;

namespace engine {
class Backdrop;
class Sprite;
class Text;
} // namespace engine

// Story mode: the weeks as title pictures, the selected week's picture, track list and best
// score, and accept to play the week song after song. Also keeps the week table and which
// weeks are unlocked.
class StoryMenuState : public MusicBeatState {
public:
    using Playlists = std::vector<std::vector<std::string>>;

    // Entry i for week i; rebuilt from the save data on every visit.
    static std::vector<bool> weekUnlocked;

    // The songs of every week, first song first; a new table on every call.
    static Playlists weekData();
    // The tracks listed for every week (the last song of a week may be left unlisted).
    static Playlists weekName();
    static int32_t weekCount() { return int32_t(weekData().size()); }

    // After the last song of a week: one more week unlocked when the saved count was that week,
    // and the count saved as the list's length less one.
    static void unlockNextWeek(int32_t week);

    // Whether a program that records or streams the screen runs now.
    static bool streamingProgramRunning();

    explicit StoryMenuState(std::shared_ptr<engine::TransitionData> transIn = nullptr,
                            std::shared_ptr<engine::TransitionData> transOut = nullptr);

    int32_t curWeek = 0;
    // 0 easy, 1 normal, 2 hard.
    int32_t curDifficulty = 1;
    // Beats since the backdrops last swapped, kept at 0 or 1.
    int32_t color = 0;
    int32_t lerpScore = 0;
    int32_t intendedScore = 0;
    bool movedBack = false;
    bool selectedWeek = false;
    // The confirmation has played.
    bool stopspamming = false;
    std::vector<std::string> weekNames;
    // Left, middle and right character key of every week.
    Playlists weekCharacters{{"", "", ""}, {"", "", ""}};

    std::shared_ptr<engine::Backdrop> backdrops1, backdrops2, backdrops3;
    std::shared_ptr<engine::Sprite> bg, bg2;
    std::shared_ptr<engine::Text> scoreText, txtWeekTitle, txtTracklist;
    std::shared_ptr<engine::TypedGroup<MenuItem>> grpWeekText;
    std::shared_ptr<engine::TypedGroup<engine::Sprite>> grpLocks;
    std::shared_ptr<engine::TypedGroup<MenuCharacter>> grpWeekCharacters;
    std::shared_ptr<engine::Group> difficultySelectors;
    std::shared_ptr<engine::Sprite> sprDifficulty, leftArrow, rightArrow;

    void update(double elapsed) override;
    void create() override;
    void beatHit() override;

    // A new unlock list from the saved count of unlocked weeks.
    std::vector<bool> unlockWeeks() const;
    void changeDifficulty(int32_t change = 0);
    void changeWeek(int32_t change = 0);
    void updateText();
    // Hands the selected week to the session and, a second later, starts its first song.
    void selectWeek();

    bool weekIsUnlocked(int32_t week) const;

private:
    void buildTexts();
    void buildWeekList();
    void buildDifficultySelector();
    void showWeekTitles();
    void readInput();
    void swapBackdrops();
    // The session's statics for a week from its first song on; false when the chart of the
    // first song cannot be read.
    bool handWeekToSession();
    // Back to browsing after a week that could not start: no story flag, no playlist, and the
    // title no longer flashing.
    void abandonWeek();
};
