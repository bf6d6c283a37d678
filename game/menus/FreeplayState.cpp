/*
 * Runs the song menu: create() rebuilds the static song list, lays out one row and icon per song
 * and then selects the remembered row. From there changeSelection() and changeDiff() move the
 * static curSelected and curDifficulty and refresh what depends on them, while update() animates
 * towards those values each frame and reads input last. songs and songData are tied together by
 * song name, and the row index also picks the rating text and backdrop look of the first five
 * songs. startSong() copies the choice into PlayState's static fields before it asks for the state
 * switch.
 */
#include "game/menus/FreeplayState.hpp"

#include "engine/audio/sound_front_end.hpp"
#include "engine/fx/backdrop.hpp"
#include "engine/input/gamepad_manager.hpp"
#include "engine/input/keyboard.hpp"
#include "engine/save/save.hpp"
#include "engine/scene/g.hpp"
#include "engine/scene/sprite.hpp"
#include "engine/text/text.hpp"
#include "game/actors/HealthIcon.hpp"
#include "game/gameplay/PlayState.hpp"
#include "game/menus/LoadingState.hpp"
#include "game/menus/MainMenuState.hpp"
#include "game/menus/ScoreCountUp.hpp"
#include "game/menus/SongPreview.hpp"
#include "game/overlays/DiffOverview.hpp"
#include "game/services/DiscordClient.hpp"
#include "game/shell/Alphabet.hpp"
#include "game/shell/Conductor.hpp"
#include "game/shell/Controls.hpp"
#include "game/shell/CoolUtil.hpp"
#include "game/shell/Highscore.hpp"
#include "game/shell/Paths.hpp"
#include "game/shell/Song.hpp"
#include "game/shell/SongData.hpp"

#include <algorithm>
#include <cmath>

std::vector<std::shared_ptr<SongMetadata>> FreeplayState::songs;
std::map<std::string, FreeplayState::ChartList> FreeplayState::songData;
int32_t FreeplayState::curSelected = 0;
int32_t FreeplayState::curDifficulty = 1;
bool FreeplayState::openedPreview = false;
double FreeplayState::rate = 1.0;
// Held as a replaceable function; changeSelection() tests it first, so an empty one means that no
// overview is opened.
std::function<std::shared_ptr<engine::SubState>()> FreeplayState::newDiffOverview = [] {
    return std::make_shared<DiffOverview>();
};

namespace {

// Zero-based, so this is the fifth row. It has to agree with case 4 of ratingText() and the fifth
// entry of looks, which are picked by the same index.
constexpr int mayhemSong = 4;

const engine::Value& setting(std::string_view key) {
    return engine::G::save().data().get(key);
}

// The fixed rating of the first five songs; later songs keep the text shown before.
const char* ratingText(int32_t index) {
    switch (index) {
    case 0:
        return "RATING: 3";
    case 1:
        return "RATING: 4.82";
    case 2:
        return "RATING: 8.52";
    case 3:
        return "RATING: 9.52";
    case 4:
        return "RATING: AAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAA";
    default:
        return nullptr;
    }
}

// Reverses CoolUtil::difficultyFromInt() by trying 0, 1 and 2; a name that matches none of them
// gives -1, which the caller must handle before using it as an index.
int difficultyOf(const std::string& name) {
    for (int d = 0; d < 3; ++d) {
        if (CoolUtil::difficultyFromInt(d) == name) {
            return d;
        }
    }
    return -1;
}

std::shared_ptr<engine::Backdrop> tiledBackground(const char* image) {
    return std::make_shared<engine::Backdrop>(Paths::imagePath(image), 0.2, 0.2, true, true);
}

} // namespace

FreeplayState::FreeplayState(std::shared_ptr<engine::TransitionData> transIn,
                             std::shared_ptr<engine::TransitionData> transOut)
    : MusicBeatState(std::move(transIn), std::move(transOut)), backdrops(tiledBackground("test2")),
      backdrops2(tiledBackground("a")) {}

std::string FreeplayState::scoreName(std::string_view songName) {
    // Bests are kept under the chart folder's name.
    return chartFolderName(songName);
}

void FreeplayState::create() {
    clean();
    // The list has to exist before the rows below are built from it, one line and one icon per
    // entry in the same order, because changeSelection() matches icons to curSelected by position.
    buildSongList();
    DiscordClient::changePresence("In the Freeplay Menu");
    persistentUpdate = true;

    const bool smooth = setting("antialiasing").toBool();
    auto background = std::make_shared<engine::Sprite>();
    background->loadGraphic(Paths::imagePath("menuBGBlue"));
    background->antialiasing = smooth;
    add(background);

    backdrops->velocity = {0, 0.07};
    backdrops->angle = 45;
    add(backdrops);
    backdrops2->velocity = {0, 0.07};
    backdrops2->setAlpha(0);
    backdrops2->angle = 45;
    add(backdrops2);

    grpSongs = std::make_shared<engine::TypedGroup<Alphabet>>();
    add(grpSongs);
    for (size_t i = 0; i < songs.size(); ++i) {
        auto line =
            std::make_shared<Alphabet>(0, 30 + 70 * double(i), songs[i]->songName, true, false);
        line->isMenuItem = true;
        line->targetY = double(i);
        grpSongs->add(line);

        auto icon = std::make_shared<HealthIcon>(songs[i]->songCharacter.value_or("hero"));
        icon->sprTracker = line;
        iconArray.push_back(icon);
        add(icon);
    }

    const int width = engine::G::width();
    // Created before the panel and the other texts because they take their positions and font from
    // it, but added to the screen after them.
    scoreText = std::make_shared<engine::Text>(width * 0.7, 5, 0, "", 32);
    scoreText->setFormat(Paths::fontPath("retro.ttf"), 32, engine::Color::WHITE, "right");

    auto scorePanel = std::make_shared<engine::Sprite>(scoreText->x - 6, 0);
    scorePanel->makeGraphic(int(width * 0.35), 108, engine::Color::BLACK);
    scorePanel->setAlpha(0.6);
    add(scorePanel);

    diffText = std::make_shared<engine::Text>(scoreText->x, scoreText->y + 36, 0, "", 24);
    diffText->setFont(scoreText->font());
    add(diffText);
    diffCalcText = std::make_shared<engine::Text>(scoreText->x, scoreText->y + 66, 0, "", 24);
    diffCalcText->setFont(scoreText->font());
    add(diffCalcText);
    comboText = std::make_shared<engine::Text>(diffText->x + 100, diffText->y, 0, "", 24);
    comboText->setFont(diffText->font());
    add(comboText);
    add(scoreText);

    // Needs the rows, icons and texts made above. A change of 0 still matters: curSelected
    // survives from the last visit, and if the list is now shorter the wrap check brings it back
    // to row 0 before anything indexes with it.
    changeSelection(0);
    changeDiff(0);
    MusicBeatState::create();
}

// Indexes songs directly, so the list must not be empty and curSelected must already be in range.
// Only the target score is set here; update() moves the displayed number towards it.
void FreeplayState::readPersonalBest() {
    const std::string name = scoreName(songs[size_t(curSelected)]->songName);
    intendedScore = Highscore::getScore(name, curDifficulty);
    combo = Highscore::getCombo(name, curDifficulty);
}

void FreeplayState::showRatingTexts() {
    if (const char* rating = ratingText(curSelected)) {
        diffCalcText->setText(rating);
    }
    diffText->setText(curSelected == mayhemSong ? "MAYHEM" : "PRANK");
}

void FreeplayState::changeSelection(int32_t change) {
    engine::G::sound().play(Paths::sound("scrollMenu"), 0.4);
    // An empty list shows nothing to select.
    if (songs.empty()) {
        curSelected = 0;
        return;
    }
    const auto count = int32_t(songs.size());
    // Leaving either end lands on the opposite end, whatever the size of the step. With 6 songs,
    // row 0 and -1 gives 5, and row 5 and +1 gives 0.
    curSelected += change;
    if (curSelected < 0) {
        curSelected = count - 1;
    }
    if (curSelected >= count) {
        curSelected = 0;
    }
    const SongMetadata& song = *songs[size_t(curSelected)];
    // A song with one or two difficulties may lack the current one, so the first it offers is
    // taken; a name that difficultyOf() does not know becomes 0 rather than -1. This comes before
    // readPersonalBest(), which looks the score up by curDifficulty.
    if (!song.diffs.empty() && song.diffs.size() != 3) {
        curDifficulty = std::max(0, difficultyOf(song.diffs.front()));
    }
    readPersonalBest();
    showRatingTexts();
    playPreview(song);

    // Looks up with find() so that a missing name does not insert an empty entry. Without a chart
    // in the slot the Conductor keeps its previous tempo.
    auto charts = songData.find(song.songName);
    if (charts != songData.end() && curDifficulty >= 0 && curDifficulty < 3) {
        if (const auto& chart = charts->second[size_t(curDifficulty)]) {
            Conductor::changeBPM(chart->bpm);
        }
    }
    // The open overview was made for the previous selection, so it is closed and a new one is
    // made.
    if (openedPreview) {
        closeSubState();
        if (newDiffOverview) {
            openSubState(newDiffOverview());
        }
    }

    for (size_t i = 0; i < iconArray.size(); ++i) {
        iconArray[i]->setAlpha(int32_t(i) == curSelected ? 1 : 0.6);
    }
    // k counts only the lines that exist, so an empty member leaves no gap. With row 2 selected
    // the lines get -2, -1, 0, 1 and so on, and the one at 0 is drawn at full alpha.
    int32_t k = 0;
    for (const auto& line : grpSongs->members()) {
        if (!line) {
            continue;
        }
        line->targetY = k - curSelected;
        line->setAlpha(line->targetY == 0 ? 1 : 0.6);
        ++k;
    }
}

void FreeplayState::changeDiff(int32_t change) {
    if (songs.empty()) {
        return;
    }
    // The new value is tried before it is stored: a difficulty without a name, or one this song
    // does not list, leaves curDifficulty and the texts as they were. Unlike the song selection,
    // it does not wrap around.
    const int32_t candidate = curDifficulty + change;
    const auto name = CoolUtil::difficultyFromInt(candidate);
    const auto& diffs = songs[size_t(curSelected)]->diffs;
    if (!name || std::find(diffs.begin(), diffs.end(), *name) == diffs.end()) {
        return;
    }
    curDifficulty = candidate;
    readPersonalBest();
    showRatingTexts();
}

void FreeplayState::playPreview(const SongMetadata& song) {
    if (song.isStepMania()) {
        playStepManiaPreview(song);
        return;
    }
    // Starts silent; update() then raises the volume by 0.5 per second, reaching 0.7 after about
    // 1.4 seconds.
    engine::G::sound().playMusic(Paths::instrumentalPath(song.songName), 0);
}

void FreeplayState::addSong(const std::string& songName, int32_t weekNum,
                            std::optional<std::string> songCharacter) {
    songs.push_back(std::make_shared<SongMetadata>(songName, weekNum, std::move(songCharacter)));
}

void FreeplayState::addWeek(const std::vector<std::string>& songNames, int32_t weekNum,
                            std::vector<std::string> songCharacters) {
    // A single character is shared by all the songs, since next then stays at 0. Otherwise they
    // are paired in order, and songs beyond the last character get none: three songs with two
    // characters leave the third empty, for which create() shows the "hero" icon.
    size_t next = 0;
    for (const std::string& name : songNames) {
        std::optional<std::string> character;
        if (next < songCharacters.size()) {
            character = songCharacters[next];
        }
        addSong(name, weekNum, character);
        if (songCharacters.size() != 1) {
            ++next;
        }
    }
}

void FreeplayState::showBackdropsOfSelection() {
    struct Look {
        double alpha, alpha2, oh;
    };
    // One entry for each of the first five rows; rows after them change nothing and keep the look
    // selected last. Row 3 has oh = 6.5, which update() turns into a shift of 3.25 per frame on
    // each axis.
    static constexpr Look looks[] = {{1, 0, 2}, {1, 0, 3}, {1, 0, 4}, {1, 0, 6.5}, {0, 1, 10}};
    const auto& music = engine::G::sound().music();
    if (curSelected >= 0 && curSelected < int32_t(std::size(looks))) {
        const Look& look = looks[curSelected];
        backdrops->setAlpha(look.alpha);
        backdrops2->setAlpha(look.alpha2);
        oh = look.oh;
        // Repeated every frame while this row is selected, so a preview that was already audible
        // is silenced too. update() excludes the same case from its fade-in, otherwise the volume
        // would flicker above 0.
        if (curSelected == mayhemSong && !setting("seenjester").toBool() && music) {
            music->setVolume(0);
        }
    }
}

void FreeplayState::update(double elapsed) {
    MusicBeatState::update(elapsed);
    // Runs before the rest of the frame because it sets oh for the drift and mutes the music
    // before the fade is worked out.
    showBackdropsOfSelection();

    const auto& music = engine::G::sound().music();
    const bool seenJester = setting("seenjester").toBool();
    // Fades in below 0.7, while the later check fades out above 0.8. The gap between the two
    // limits keeps them from pulling the volume back and forth.
    if (music && (seenJester || curSelected != mayhemSong) && music->volume() < 0.7) {
        music->setVolume(music->volume() + 0.5 * engine::G::elapsed());
    }

    lerpScore = countScoreTowards(lerpScore, intendedScore, 0.4);
    // Ends the count-up exactly on the target: a shown 4993 for a best of 5000 jumps to 5000.
    if (scoreWithin(lerpScore, intendedScore, 10)) {
        lerpScore = intendedScore;
    }
    scoreText->setText("PERSONAL BEST:" + std::to_string(lerpScore));
    comboText->setText(combo + "\n");

    if (music && music->volume() > 0.8) {
        music->setVolume(music->volume() - 0.5 * engine::G::elapsed());
    }
    // One step per frame, whatever the frame's length.
    for (const auto& backdrop : {backdrops, backdrops2}) {
        backdrop->x += 0.5 * oh;
        backdrop->y += 0.5 * oh;
    }
    // Comes last because startSong() may call clean() in here, and nothing after it in the frame
    // uses the screen's objects.
    handleInput();
}

void FreeplayState::handleInput() {
    auto& keys = engine::G::keys();
    const bool upP = keys.justPressed(engine::Key::UP);
    const bool downP = keys.justPressed(engine::Key::DOWN);
    const bool accepted = keys.justPressed(engine::Key::ENTER);

    if (auto gamepad = engine::G::gamepads().lastActive()) {
        if (gamepad->justPressed(engine::GamepadButton::DPAD_UP)) {
            changeSelection(-1);
        }
        if (gamepad->justPressed(engine::GamepadButton::DPAD_DOWN)) {
            changeSelection(1);
        }
        if (gamepad->justPressed(engine::GamepadButton::DPAD_LEFT)) {
            changeDiff(-1);
        }
        if (gamepad->justPressed(engine::GamepadButton::DPAD_RIGHT)) {
            changeDiff(1);
        }
    }
    if (upP) {
        changeSelection(-1);
    }
    if (downP) {
        changeSelection(1);
    }
    // Fetched after the selection may have changed, and the rate is set every frame, because each
    // new selection starts another track.
    const auto& music = engine::G::sound().music();
    if (music && music->playing()) {
        music->setPitch(rate);
    }
    if (controls()._back->check()) {
        engine::G::switchState(std::make_shared<MainMenuState>());
    }
    if (accepted) {
        startSong();
    }
}

void FreeplayState::startSong() {
    if (songs.empty()) {
        return;
    }
    const SongMetadata& song = *songs[size_t(curSelected)];
    auto charts = songData.find(song.songName);
    if (charts == songData.end() || curDifficulty < 0 || curDifficulty > 2 ||
        !charts->second[size_t(curDifficulty)]) {
        return;
    }
    // These static fields describe the session and must be set before getNextState(), which reads
    // storyWeek to choose the level. sm and pathToSm are written only for StepMania songs and
    // otherwise keep older values, so isSM has to be checked before they are read.
    PlayState::SONG = Song::conversionChecks(charts->second[size_t(curDifficulty)]);
    PlayState::isStoryMode = false;
    PlayState::storyDifficulty = curDifficulty;
    PlayState::storyWeek = song.week;
    PlayState::isSM = song.isStepMania();
    if (PlayState::isSM) {
        PlayState::sm = song.sm;
        PlayState::pathToSm = song.path;
    }
    // The preview keeps playing into the song.
    engine::G::switchState(LoadingState::getNextState(std::make_shared<PlayState>(), false));
    clean();
}
