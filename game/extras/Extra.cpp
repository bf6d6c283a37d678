/*
 * Runs the extras menu on top of the shared extras_songs helpers. create() rebuilds the static
 * song list, lays out one line per song and then applies the selection kept from the last visit.
 * Each frame, key and D-pad presses go through one helper that moves the selection and tallies the
 * moves in state, which then decides whether Enter may open the jukebox. The stored personal best
 * follows every change of selection or difficulty.
 */
#include "game/extras/Extra.hpp"

#include "engine/audio/sound_front_end.hpp"
#include "engine/input/keyboard.hpp"
#include "engine/save/save.hpp"
#include "engine/scene/g.hpp"
#include "engine/scene/sprite.hpp"
#include "game/actors/HealthIcon.hpp"
#include "game/extras/ExtrasSongList.hpp"
#include "game/extras/Jukebox.hpp"
#include "game/menus/MainMenuState.hpp"
#include "game/services/DiscordClient.hpp"
#include "game/shell/Alphabet.hpp"
#include "game/shell/Controls.hpp"
#include "game/shell/Paths.hpp"

std::vector<std::shared_ptr<SongMetadataa>> Extra::songs;
std::map<std::string, Extra::ChartArray> Extra::songData;
int32_t Extra::curSelected = 0;
int32_t Extra::curDifficulty = 1;
double Extra::rate = 1.0;

Extra::Extra(std::shared_ptr<engine::TransitionData> transIn,
             std::shared_ptr<engine::TransitionData> transOut)
    : MusicBeatState(std::move(transIn), std::move(transOut)) {}

void Extra::loadDiff(int32_t difficulty, std::string_view folder, std::string_view songName,
                     std::vector<std::shared_ptr<SongData>>& charts) {
    Jukebox::loadDiff(difficulty, folder, songName, charts);
}

void Extra::create() {
    clean();
    // Every line is listed, with or without charts.
    extras_songs::buildList("extraoptions", false, songs, songData);

    DiscordClient::changePresence("In the Extra Menu");
    auto background = std::make_shared<engine::Sprite>();
    background->loadGraphic(Paths::imagePath("menuBGBlue"));
    background->antialiasing = engine::G::save().data().get("antialiasing").toBool();
    add(background);

    grpSongs = std::make_shared<engine::TypedGroup<Alphabet>>();
    add(grpSongs);
    // Lines and icons must exist before changeSelection(), which restyles both.
    extras_songs::addLines(*this, songs, *grpSongs, iconArray);

    // A move by 0 fits the kept selection to the rebuilt list: index 7 with only 5 songs becomes
    // 0. It also plays the scroll sound once on entry.
    changeSelection(0);
    changeDiff(0);
    MusicBeatState::create();
}

// Expects curSelected to be within the list; changeSelection() sees to that before it calls here.
void Extra::readPersonalBest() {
    if (songs.empty()) {
        return;
    }
    const auto best = extras_songs::personalBest(*songs[size_t(curSelected)], curDifficulty);
    intendedScore = best.score;
    combo = best.combo;
}

void Extra::changeSelection(int32_t change) {
    engine::G::sound().play(Paths::sound("scrollMenu"), 0.4);
    curSelected = extras_songs::wrapSelection(curSelected, change, songs.size());
    // addLines() leaves the icons' alpha alone, so the call from create() is what hides them.
    for (const auto& icon : iconArray) {
        icon->setAlpha(0);
    }
    extras_songs::restyleLines(*grpSongs, curSelected);
    readPersonalBest();
}

// The new difficulty is tested before it is stored, and there is no wrapping: from 1, a change of
// 1 asks for 2, and if the song lacks it the difficulty stays at 1.
void Extra::changeDiff(int32_t change) {
    if (songs.empty() ||
        !extras_songs::offers(*songs[size_t(curSelected)], curDifficulty + change)) {
        return;
    }
    curDifficulty += change;
    readPersonalBest();
}

// Extends the list only; no line or icon is made, so the menu on screen does not change.
void Extra::addSong(const std::string& songName, int32_t weekNum,
                    std::optional<std::string> songCharacter) {
    songs.push_back(std::make_shared<SongMetadataa>(songName, weekNum, std::move(songCharacter)));
}

void Extra::addWeek(const std::vector<std::string>& songNames, int32_t weekNum,
                    std::vector<std::string> songCharacters) {
    extras_songs::appendWeek(songs, songNames, weekNum, songCharacters);
}

void Extra::update(double elapsed) {
    MusicBeatState::update(elapsed);
    auto& keys = engine::G::keys();
    const bool up = keys.justPressed(engine::Key::UP);
    const bool down = keys.justPressed(engine::Key::DOWN);
    const bool enter = keys.justPressed(engine::Key::ENTER);

    // Called once per press, so a key and the D-pad in the same frame each count as a move.
    auto move = [this](int32_t change) {
        state += change;
        changeSelection(change);
    };
    // No difficulty callback is passed, so left and right do nothing here.
    extras_songs::readDpad(move);
    if (up) {
        move(-1);
    }
    if (down) {
        move(1);
    }
    // One move up leaves -1 and one move down leaves 1. Both are put back to 0, so Enter pressed
    // in the same frame as a single move still passes the test below.
    if (state < 0 || state == 1) {
        state = 0;
    }
    if (controls()._back->check()) {
        engine::G::switchState(std::make_shared<MainMenuState>());
    }
    if (enter && state == 0) {
        engine::G::switchState(std::make_shared<Jukebox>());
    }
}
