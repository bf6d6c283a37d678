/*
 * Does the non-template work behind the song menus: it reads a list file into entries with charts,
 * builds and restyles the lines, moves the selection and reads the D-pad. A screen builds its list
 * first, adds the lines in the same order, and then passes the selection through wrapSelection()
 * and restyleLines(). A line's place in the group has to equal its song's index, because the
 * selection is used for both.
 */
#include "game/extras/ExtrasSongList.hpp"

#include "engine/assets/asset_type.hpp"
#include "engine/input/gamepad_manager.hpp"
#include "engine/scene/g.hpp"
#include "game/actors/HealthIcon.hpp"
#include "game/menus/FreeplayState.hpp"
#include "game/menus/WindowAlert.hpp"
#include "game/shell/Alphabet.hpp"
#include "game/shell/CoolUtil.hpp"
#include "game/shell/Highscore.hpp"
#include "game/shell/Paths.hpp"

namespace extras_songs {

std::vector<ListedEntry> readListedSongs(const std::string& listKey, bool needCharts) {
    std::vector<ListedEntry> found;
    const auto lines =
        CoolUtil::coolTextFile(Paths::getPath("data/" + listKey + ".txt", engine::AssetType::Text));
    for (const std::string& line : lines) {
        ListedEntry entry{song_discovery::parseListLine(line), {}};
        const std::string folder = FreeplayState::chartFolderName(entry.song.name);
        entry.diffs = song_discovery::findDifficulties(folder);
        // A song left out here never reaches the store below, so whatever the store already holds
        // under its name stays.
        if (needCharts && entry.diffs.empty()) {
            windowAlert("No difficulties found for chart, skipping.", entry.song.name + " Chart");
            continue;
        }
        FreeplayState::ChartList charts;
        // Charts are loaded in the order 0, 1, 2, passing over difficulties not found on disk.
        // Without needCharts, a song with no files still gets an empty chart list.
        for (int32_t difficulty = 0; difficulty < 3; ++difficulty) {
            if (song_discovery::hasDifficulty(entry.diffs, difficulty)) {
                FreeplayState::loadDiff(difficulty, folder, entry.song.name, charts);
            }
        }
        // Replaces any earlier list under this name, so when a name is listed twice the later
        // line's charts remain.
        FreeplayState::songData[entry.song.name] = charts;
        found.push_back(std::move(entry));
    }
    return found;
}

void addLine(engine::State& screen, size_t index, const SongEntry& song,
             engine::TypedGroup<Alphabet>& lines, std::vector<std::shared_ptr<HealthIcon>>& icons) {
    // Lines start 70 apart: index 2 begins at 30 + 2 * 70 = 170.
    auto line = std::make_shared<Alphabet>(0, 30 + 70 * double(index), song.songName, true, false);
    line->isextra = true;
    line->targetY = double(index);
    lines.add(line);

    // A song without a character gets the "hero" icon. The icon is also kept in `icons`, so that
    // the screen can change its alpha later.
    auto icon = std::make_shared<HealthIcon>(song.songCharacter.value_or("hero"));
    icon->sprTracker = line;
    icons.push_back(icon);
    screen.add(icon);
}

// Any overshoot lands on the opposite end rather than carrying the remainder over: with 5 songs, 0
// - 1 gives 4 and 4 + 1 gives 0, but 3 + 4 also gives 0. A change of 0 brings an outdated index
// back into range.
int32_t wrapSelection(int32_t selected, int32_t change, size_t count) {
    if (count == 0) {
        return 0;
    }
    selected += change;
    if (selected < 0) {
        selected = int32_t(count) - 1;
    }
    if (selected >= int32_t(count)) {
        selected = 0;
    }
    return selected;
}

void restyleLines(engine::TypedGroup<Alphabet>& lines, int32_t selected) {
    int32_t k = 0;
    for (const auto& line : lines.members()) {
        if (!line) {
            continue;
        }
        line->targetY = k - selected;
        line->setAlpha(line->targetY == 0 ? 1 : 0.6);
        ++k;
    }
}

// Score and combo are looked up under the name that scoreName() makes, not the title as listed.
PersonalBest personalBest(const SongEntry& song, int32_t difficulty) {
    const std::string name = FreeplayState::scoreName(song.songName);
    return {Highscore::getScore(name, difficulty), Highscore::getCombo(name, difficulty)};
}

void readDpad(const std::function<void(int32_t)>& select,
              const std::function<void(int32_t)>& difficulty) {
    auto gamepad = engine::G::gamepads().lastActive();
    if (!gamepad) {
        return;
    }
    using Button = engine::GamepadButton;
    if (gamepad->justPressed(Button::DPAD_UP)) {
        select(-1);
    }
    if (gamepad->justPressed(Button::DPAD_DOWN)) {
        select(1);
    }
    // Calling an empty std::function throws, so a screen without a difficulty callback stops here.
    if (!difficulty) {
        return;
    }
    if (gamepad->justPressed(Button::DPAD_LEFT)) {
        difficulty(-1);
    }
    if (gamepad->justPressed(Button::DPAD_RIGHT)) {
        difficulty(1);
    }
}

// For a song from a list file, this is the same test that chose which charts readListedSongs()
// loaded.
bool offers(const SongEntry& song, int32_t difficulty) {
    return song_discovery::hasDifficulty(song.diffs, difficulty);
}

} // namespace extras_songs
