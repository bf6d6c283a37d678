/*
 * Lists songs with icons and plays the selected one as two looping tracks. create fills the shared
 * song list, builds the lines and the hidden readout, then restores the selection kept from the
 * last visit. update counts the score, then readInput handles keys, sets the track volumes from
 * the checkbox state and starts or stops playback. Moves of selection or difficulty end in
 * readPersonalBest, which refreshes the score target. The selection indexes songs and icons alike,
 * so both must keep the same order.
 */
#include "game/extras/Jukebox.hpp"

#include "engine/assets/asset_type.hpp"
#include "engine/audio/sound_front_end.hpp"
#include "engine/fx/checkbox.hpp"
#include "engine/input/keyboard.hpp"
#include "engine/input/mouse.hpp"
#include "engine/save/save.hpp"
#include "engine/scene/g.hpp"
#include "engine/scene/sprite.hpp"
#include "engine/text/text.hpp"
#include "engine/util/str.hpp"
#include "game/actors/HealthIcon.hpp"
#include "game/extras/ExtrasSongList.hpp"
#include "game/menus/MainMenuState.hpp"
#include "game/menus/ScoreCountUp.hpp"
#include "game/services/DiscordClient.hpp"
#include "game/shell/Alphabet.hpp"
#include "game/shell/Conductor.hpp"
#include "game/shell/Controls.hpp"
#include "game/shell/CoolUtil.hpp"
#include "game/shell/Highscore.hpp"
#include "game/shell/Paths.hpp"
#include "game/shell/Song.hpp"

#include <cmath>
#include <exception>

std::vector<std::shared_ptr<SongMetadatab>> Jukebox::songs;
std::map<std::string, Jukebox::ChartArray> Jukebox::songData;
int32_t Jukebox::curSelected = 0;
int32_t Jukebox::curDifficulty = 1;
double Jukebox::rate = 1.0;

namespace {

// The library path already names the songs folder.
std::string trackPath(std::string_view songName, const char* file) {
    return Paths::getPath(Paths::songFolder(songName) + "/" + file, engine::AssetType::Music,
                          "songs");
}

} // namespace

Jukebox::Jukebox(std::shared_ptr<engine::TransitionData> transIn,
                 std::shared_ptr<engine::TransitionData> transOut)
    : MusicBeatState(std::move(transIn), std::move(transOut)) {}

Jukebox::~Jukebox() = default;

std::shared_ptr<SongData> Jukebox::loadChart(int32_t difficulty, std::string_view folder,
                                             std::string_view songName) {
    // A std::exception from the loader turns into null, so a caller can probe for difficulties
    // without handling errors.
    try {
        return Song::loadFromJson(Highscore::formatSong(folder, difficulty), songName);
    } catch (const std::exception&) {
        return nullptr;
    }
}

void Jukebox::loadDiff(int32_t difficulty, std::string_view folder, std::string_view songName,
                       std::vector<std::shared_ptr<SongData>>& charts) {
    // Skipped charts leave no gap: if difficulties 0, 1 and 2 are loaded in turn and 1 is missing,
    // the list holds two entries and difficulty 2 sits at index 1. An index in the list is
    // therefore not a difficulty number.
    if (auto chart = loadChart(difficulty, folder, songName)) {
        charts.push_back(std::move(chart));
    }
}

std::string Jukebox::jukeboxTrackPath(std::string_view songName) {
    return trackPath(songName, "juke.ogg");
}

std::string Jukebox::instrumentalTrackPath(std::string_view songName) {
    return trackPath(songName, "Inst.ogg");
}

void Jukebox::create() {
    clean();
    extras_songs::buildList("juke", true, songs, songData);
    engine::G::mouse().setVisible(true);

    DiscordClient::changePresence("listening to cool beats");
    auto background = std::make_shared<engine::Sprite>();
    background->loadGraphic(Paths::imagePath("Vs_quorvane_menu_1"));
    background->antialiasing = engine::G::save().data().get("antialiasing").toBool();
    add(background);

    grpSongs = std::make_shared<engine::TypedGroup<Alphabet>>();
    add(grpSongs);
    extras_songs::addLines(*this, songs, *grpSongs, iconArray);

    addReadout();
    // A change of 0 keeps the stored selection but applies its icon alpha, line style and personal
    // best. It has to follow addLines, which provides the lines and icons, and addReadout, since
    // without the texts showReadout would return early.
    changeSelection(0);
    Conductor::songPosition = -5000;

    vocalsBox = std::make_shared<engine::CheckBox>(20, 20, nullptr, nullptr, "", 100);
    vocalsBox->setChecked(false);
    vocalsBox->scale = {2, 2};
    // Only records the choice; applyTrackVolumes turns it into sound on a later update, so ticking
    // the box before Enter also works.
    vocalsBox->callback = [this] { playvocals = vocalsBox->checked(); };
    add(vocalsBox);

    aaa = std::make_shared<engine::Text>(50, 13, 0, "Vocals", 24);
    aaa->setFont(Paths::fontPath("retro.ttf"));
    add(aaa);

    MusicBeatState::create();
}

void Jukebox::addReadout() {
    // Kept current but never put on screen: the jukebox shows no personal best.
    const int width = engine::G::width();
    scoreText = std::make_shared<engine::Text>(width * 0.7, 5, 0, "", 32);
    scoreText->setFormat(Paths::fontPath("retro.ttf"), 32, engine::Color::WHITE, "right");
    diffText = std::make_shared<engine::Text>(scoreText->x, scoreText->y + 36, 0, "", 24);
    diffText->setFont(Paths::fontPath("retro.ttf"));
    comboText = std::make_shared<engine::Text>(diffText->x + 160, diffText->y, 0, "", 24);
    comboText->setFont(Paths::fontPath("retro.ttf"));
}

void Jukebox::readPersonalBest() {
    if (songs.empty()) {
        return;
    }
    const auto best = extras_songs::personalBest(*songs[size_t(curSelected)], curDifficulty);
    intendedScore = best.score;
    combo = best.combo;
    showReadout();
}

void Jukebox::showReadout() {
    // addReadout makes all three texts together, so this one test covers the other two as well.
    if (!scoreText) {
        return;
    }
    scoreText->setText("PERSONAL BEST:" + std::to_string(lerpScore));
    comboText->setText(combo);
    const auto name = CoolUtil::difficultyFromInt(curDifficulty);
    diffText->setText(engine::str::toUpperCase(name.value_or("")));
}

void Jukebox::changeSelection(int32_t change) {
    curSelected = extras_songs::wrapSelection(curSelected, change, songs.size());
    for (size_t i = 0; i < iconArray.size(); ++i) {
        iconArray[i]->setAlpha(int32_t(i) == curSelected ? 1 : 0.6);
    }
    extras_songs::restyleLines(*grpSongs, curSelected);
    readPersonalBest();
}

void Jukebox::changeDiff(int32_t change) {
    // The target is tested before the difficulty changes: from 1, a change of 1 asks the song for
    // 2 and, if that is not offered, leaves 1 in place without wrapping round.
    if (songs.empty() ||
        !extras_songs::offers(*songs[size_t(curSelected)], curDifficulty + change)) {
        return;
    }
    curDifficulty += change;
    readPersonalBest();
}

void Jukebox::addSong(const std::string& songName, int32_t weekNum,
                      std::optional<std::string> songCharacter) {
    songs.push_back(std::make_shared<SongMetadatab>(songName, weekNum, std::move(songCharacter)));
}

void Jukebox::addWeek(const std::vector<std::string>& songNames, int32_t weekNum,
                      std::vector<std::string> songCharacters) {
    extras_songs::appendWeek(songs, songNames, weekNum, songCharacters);
}

void Jukebox::update(double elapsed) {
    MusicBeatState::update(elapsed);
    // The shown score counts towards the best, snapping once close.
    lerpScore = countScoreTowards(lerpScore, intendedScore, 0.4);
    // With a best of 5000, a shown 4995 becomes 5000 in this frame, so the count cannot hover just
    // short of its target.
    if (scoreWithin(lerpScore, intendedScore, 10)) {
        lerpScore = intendedScore;
    }
    showReadout();
    readInput();
}

void Jukebox::readInput() {
    auto& keys = engine::G::keys();
    const bool up = keys.justPressed(engine::Key::UP);
    const bool down = keys.justPressed(engine::Key::DOWN);
    const bool enter = keys.justPressed(engine::Key::ENTER);

    extras_songs::readDpad([this](int32_t change) { changeSelection(change); },
                           [this](int32_t change) { changeDiff(change); });
    if (up) {
        changeSelection(-1);
    }
    if (down) {
        changeSelection(1);
    }
    applyTrackVolumes();
    engine::G::mouse().setVisible(true);
    // Left and right change the difficulty only while Shift is up; the d-pad call above has no
    // such test here.
    if (!keys.pressed(engine::Key::SHIFT)) {
        if (keys.justPressed(engine::Key::LEFT)) {
            changeDiff(-1);
        }
        if (keys.justPressed(engine::Key::RIGHT)) {
            changeDiff(1);
        }
    }
    const auto& music = engine::G::sound().music();
    if (music && music->loaded()) {
        music->setPitch(rate);
    }
    if (controls()._back->check()) {
        stopTracks();
        engine::G::switchState(std::make_shared<MainMenuState>());
    }
    // The old pair is stopped before playSelected replaces the pointers, because afterwards this
    // screen can no longer reach those tracks.
    if (enter) {
        stopTracks();
        playSelected();
    }
}

void Jukebox::applyTrackVolumes() {
    // Both are null until the first Enter, so until then the menu music is left alone. stopTracks
    // keeps the pointers, so once a song was started the music is muted again on every update.
    if (!vocals || !inst) {
        return;
    }
    vocals->setVolume(playvocals ? 1 : 0);
    inst->setVolume(playvocals ? 0 : 1);
    // The menu music stays silent while the tracks exist.
    if (const auto& music = engine::G::sound().music()) {
        music->setVolume(0);
    }
}

void Jukebox::stopTracks() {
    if (vocals && inst) {
        vocals->stop();
        inst->stop();
    }
}

void Jukebox::playSelected() {
    if (songs.empty()) {
        return;
    }
    const std::string& name = songs[size_t(curSelected)]->songName;
    // Outside the sound list: they end with this screen, or with the next Enter.
    vocals = std::make_shared<engine::Sound>();
    vocals->loadEmbedded(jukeboxTrackPath(name));
    inst = std::make_shared<engine::Sound>();
    inst->loadEmbedded(instrumentalTrackPath(name));
    // Both tracks start together and silent, so the two are not heard at once; the next update
    // raises the chosen one. As the muted track keeps running too, toggling the box changes what
    // is heard without going back to the start.
    for (const auto& track : {vocals, inst}) {
        track->setVolume(0);
        track->play();
        track->setLooped(true);
    }
}
