/*
 * Runs the pause menu: a dimmed backdrop, the song title, the entries and a line with the song's
 * offset. The constructor starts the music and a timer and builds the entries from menuItems;
 * update turns key and gamepad input into a move, an offset change or a choice, and choose acts on
 * the entry's text. menuItems and grpMenuItems must keep the same order, since curSelected indexes
 * both. Restarting and leaving both clean the gameplay state before asking for a new one.
 */
#include "game/overlays/PauseSubState.hpp"

#include "engine/audio/sound_front_end.hpp"
#include "engine/fx/ease.hpp"
#include "engine/fx/timer.hpp"
#include "engine/fx/tween.hpp"
#include "engine/input/gamepad.hpp"
#include "engine/input/gamepad_button.hpp"
#include "engine/input/gamepad_manager.hpp"
#include "engine/input/keyboard.hpp"
#include "engine/input/keys.hpp"
#include "engine/save/save.hpp"
#include "engine/scene/g.hpp"
#include "engine/text/text.hpp"
#include "engine/util/str.hpp"
#include "game/gameplay/PlayState.hpp"
#include "game/modcharts/ModchartState.hpp"
#include "game/overlays/IntermissionMusic.hpp"
#include "game/overlays/SongExits.hpp"
#include "game/overlays/SongOffsetFile.hpp"
#include "game/shell/Alphabet.hpp"
#include "game/shell/Controls.hpp"
#include "game/shell/KeyBinds.hpp"
#include "game/shell/MusicBeatState.hpp"
#include "game/shell/Paths.hpp"
#include "game/shell/SongData.hpp"
#include "game/video/GlobalVideo.hpp"
#include "game/video/WebmHandler.hpp"

#include <algorithm>

namespace {

const std::string retroFont = "assets/fonts/retro.ttf";

// A true result also proves that PlayState::instance is not null; dropBackgroundVideo relies on
// that.
bool sessionUsesVideo() {
    return PlayState::instance && PlayState::instance->useVideo;
}

std::shared_ptr<engine::Text> titleLine(double y, std::string content) {
    auto line = std::make_shared<engine::Text>(20, y, 0, std::move(content), 32);
    line->scrollFactor = {0, 0};
    line->setFont(retroFont);
    line->setSize(32);
    line->updateHitbox();
    return line;
}

} // namespace

std::string PauseSubState::offsetLine(double value) {
    return "Additive Offset (Left, Right): " + engine::str::toString(value) +
           " - Description - Adds value to global offset, per song.";
}

// The position is ignored: the menu is laid out from the screen size.
PauseSubState::PauseSubState(double, double) {
    if (sessionUsesVideo()) {
        // A song with a background video cannot be resumed from here, so the entry goes before
        // buildEntries makes the lines. std::erase does nothing when the entry is absent, so
        // update can repeat it.
        std::erase(menuItems, "Resume");
        auto video = GlobalVideo::get();
        if (video && video->playing) {
            video->pause();
        }
    }
    pauseMusic = intermission_music::start();
    // Goes off after 60 seconds in the menu; the entries handled in choose deactivate it so that
    // it does not sound after the menu is left.
    cuumtimer = engine::Timer::create()->start(
        60, [](engine::Timer&) { engine::G::sound().play(Paths::sound("unpause_now_lol"), 0.8); });
    cuumtimer->active = true;

    const int w = engine::G::width();
    const int h = engine::G::height();
    bg = std::make_shared<engine::Sprite>();
    bg->makeGraphic(w, h, engine::Color::BLACK);
    bg->setAlpha(0);
    bg->scrollFactor = {0, 0};
    add(bg);

    levelInfo = titleLine(15, PlayState::SONG ? PlayState::SONG->song : std::string());
    add(levelInfo);
    levelDifficulty = titleLine(47, "PRANK");
    add(levelDifficulty);
    for (const auto& line : {levelInfo, levelDifficulty}) {
        line->setAlpha(0);
        line->x = w - (line->width + 20);
    }

    using engine::Tween;
    // The delays stagger the entrance: the backdrop starts at once, the title after 0.3 s and the
    // difficulty after 0.5 s, so everything is in place at 0.9 s. The two lines slide down by 5
    // pixels, from 15 to 20 and from 47 to 52.
    Tween::tween(bg, {{"alpha", 0.6}}, 0.4, {.ease = engine::Ease::quartInOut});
    Tween::tween(levelInfo, {{"alpha", 1}, {"y", 20}}, 0.4,
                 {.ease = engine::Ease::quartInOut, .startDelay = 0.3});
    Tween::tween(levelDifficulty, {{"alpha", 1}, {"y", levelDifficulty->y + 5}}, 0.4,
                 {.ease = engine::Ease::quartInOut, .startDelay = 0.5});

    grpMenuItems = std::make_shared<engine::TypedGroup<Alphabet>>();
    add(grpMenuItems);

    perSongOffset =
        std::make_shared<engine::Text>(5, h - 18, 0, offsetLine(PlayState::songOffset), 12);
    perSongOffset->scrollFactor = {0, 0};
    perSongOffset->setFormat("Retro Mono", 16, engine::Color::WHITE, "left",
                             engine::BorderStyle::Outline, engine::Color::BLACK);
    add(perSongOffset);

    buildEntries();
    changeSelection();
    // Comes last, when all the members exist; changeOffset calls it again because its rebuilt
    // entries are new objects.
    song_exits::onTopCamera(*this);
}

PauseSubState::~PauseSubState() = default;

void PauseSubState::buildEntries() {
    for (size_t i = 0; i < menuItems.size(); ++i) {
        auto item = std::make_shared<Alphabet>(0, 70 * double(i) + 30, menuItems[i], true, false);
        item->isMenuItem = true;
        item->targetY = double(i);
        grpMenuItems->add(item);
    }
}

void PauseSubState::changeSelection(int32_t change) {
    curSelected += change;
    engine::G::sound().play(Paths::sound("scrollMenu"), 0.4);
    // Steps past either end wrap round. This also brings the index back into range after the list
    // got shorter: one past the new end becomes 0.
    if (curSelected < 0) {
        curSelected = int32_t(menuItems.size()) - 1;
    }
    if (curSelected >= int32_t(menuItems.size())) {
        curSelected = 0;
    }
    int32_t i = 0;
    for (const auto& item : grpMenuItems->members()) {
        if (!item) {
            continue;
        }
        item->targetY = i - curSelected;
        ++i;
        item->setAlpha(0.6);
        if (item->targetY == 0) {
            item->setAlpha(1);
        }
    }
}

void PauseSubState::update(double elapsed) {
    intermission_music::raise(pauseMusic.get(), elapsed);
    MusicBeatSubstate::update(elapsed);
    if (sessionUsesVideo()) {
        std::erase(menuItems, "Resume");
    }

    bool padUp = false, padDown = false, padLeft = false, padRight = false;
    // Without an active gamepad, or with gamepad binds switched off, the four flags stay false and
    // only the controls count.
    if (auto pad = engine::G::gamepads().lastActive(); pad && KeyBinds::gamepad) {
        padUp = pad->justPressed(engine::GamepadButton::DPAD_UP);
        padDown = pad->justPressed(engine::GamepadButton::DPAD_DOWN);
        padLeft = pad->justPressed(engine::GamepadButton::DPAD_LEFT);
        padRight = pad->justPressed(engine::GamepadButton::DPAD_RIGHT);
    }

    Controls& c = controls();
    // At most one of these runs per frame: up wins over down, and both win over an offset change.
    // Accept is tested separately afterwards, so it acts on the selection as just moved.
    if (c._upP->check() || padUp) {
        changeSelection(-1);
    } else if (c._downP->check() || padDown) {
        changeSelection(1);
    } else if (c._leftP->check() || padLeft) {
        changeOffset(-1);
    } else if (c._rightP->check() || padRight) {
        changeOffset(1);
    }

    // Alt+Enter toggles full screen; it chooses nothing here.
    if (c._accept->check() && !engine::G::keys().pressed(engine::Key::ALT) && curSelected >= 0 &&
        curSelected < int32_t(menuItems.size())) {
        // choose receives a reference into menuItems, so it must not change that list while it is
        // still comparing the entry.
        choose(menuItems[size_t(curSelected)]);
    }
}

void PauseSubState::changeOffset(double by) {
    // The rename needs both values, so the old one is kept before it is overwritten.
    const double old = PlayState::songOffset;
    PlayState::songOffset = old + by;
    song_offset_file::rename(PlayState::offsetFolder(), old, PlayState::songOffset);
    perSongOffset->setText(offsetLine(PlayState::songOffset));
    // After the first change the song can only be restarted or left, as "Resume" is no longer
    // offered. The flag limits the rebuild to that first time; later changes just update the
    // number.
    if (!offsetChanged) {
        grpMenuItems->clear();
        menuItems = {"Restart Song", "Exit to menu"};
        buildEntries();
        changeSelection();
        song_exits::onTopCamera(*this);
        offsetChanged = true;
    }
}

// Entries are told apart by their exact text, so a renamed entry must be changed here too; a text
// that matches none does nothing.
void PauseSubState::choose(const std::string& entry) {
    if (entry == "Resume") {
        close();
        cuumtimer->active = false;
    } else if (entry == "Restart Song") {
        restartSong();
        cuumtimer->active = false;
    } else if (entry == "Exit to menu") {
        cuumtimer->active = false;
        exitToMenu();
    }
}

void PauseSubState::dropBackgroundVideo() {
    if (!sessionUsesVideo()) {
        return;
    }
    if (auto video = GlobalVideo::get()) {
        video->stop();
    }
    // The sprite leaves the stage and the flag records it, so the gameplay state can tell that its
    // video is gone.
    PlayState::instance->remove(
        std::static_pointer_cast<engine::Basic>(PlayState::instance->videoSprite));
    PlayState::instance->removedVideo = true;
}

void PauseSubState::restartSong() {
    // Both ways out reset the start time, so the next song does not begin at a position left over
    // from this one.
    PlayState::startTime = 0;
    dropBackgroundVideo();
    if (PlayState::instance) {
        PlayState::instance->clean();
    }
    engine::G::resetState();
}

void PauseSubState::exitToMenu() {
    PlayState::startTime = 0;
    dropBackgroundVideo();
    engine::Value& save = engine::G::save().data();
    // The player's own scroll speed and downscroll stay: a replay only changed the session's
    // copies.
    if (PlayState::loadRep) {
        save.set("botplay", false);
    }
    PlayState::endReplayPlayback();
    if (PlayState::luaModchart) {
        PlayState::luaModchart->die();
        // The pointer is cleared after die, so nothing can reach the finished script through it.
        PlayState::luaModchart = nullptr;
    }
    // A saved cap of 400 is applied as 290 from here on; the saved value itself is not changed.
    if (save.get("fpsCap").toFloat() > 290) {
        MusicBeatState::frameCounterHost().setFPSCap(290);
    }
    if (PlayState::instance) {
        PlayState::instance->clean();
    }
    engine::G::switchState(song_exits::menuAfterSong());
}

void PauseSubState::destroy() {
    // intermission_music::start lists the music with the sound system, so it is ended explicitly
    // here rather than left to this menu's pointer.
    if (pauseMusic) {
        pauseMusic->destroy();
    }
    MusicBeatSubstate::destroy();
}
