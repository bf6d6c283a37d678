// The head-up display: song position bar, health bar and icons, score line, watermark and the
// replay / bot-play labels. Everything is fixed to the screen.
#include "game/gameplay/PlayState.hpp"

#include "engine/fx/bar.hpp"
#include "engine/save/save.hpp"
#include "engine/scene/camera.hpp"
#include "engine/scene/g.hpp"
#include "engine/text/text.hpp"
#include "engine/util/math.hpp"
#include "game/actors/Character.hpp"
#include "game/actors/HealthIcon.hpp"
#include "game/actors/Hero.hpp"
#include "game/actors/Note.hpp"
#include "game/actors/StaticArrow.hpp"
#include "game/actors/WiggleEffect.hpp"
#include "game/gameplay/SessionLinks.hpp"
#include "game/overlays/DialogueBox.hpp"
#include "game/shell/Main.hpp"
#include "game/shell/Paths.hpp"
#include "game/shell/PlayStateChangeables.hpp"
#include "game/shell/SongData.hpp"

namespace {

const std::string hudFont = "assets/fonts/retro.ttf";

std::shared_ptr<engine::Sprite> hudImage(double x, double y, const std::string& key) {
    auto sprite = std::make_shared<engine::Sprite>(x, y);
    sprite->loadGraphic(Paths::imagePath(key));
    sprite->scrollFactor = {0, 0};
    return sprite;
}

// Two sizes are passed on: size goes to the constructor and formatSize to the setFormat call after
// it. The replay and bot-play labels use 20 and 42, most others the same value twice.
std::shared_ptr<engine::Text> outlinedText(double x, double y, const std::string& text, int size,
                                           int formatSize, const char* align) {
    auto label = std::make_shared<engine::Text>(x, y, 0, text, size);
    label->setFormat(hudFont, formatSize, engine::Color::WHITE, align, engine::BorderStyle::Outline,
                     engine::Color::BLACK);
    label->scrollFactor = {0, 0};
    return label;
}

} // namespace

// Builds background, bar and title in that order, since the later two take their position from the
// background. SONG must be set, because the title reads its name.
void PlayState::buildSongPositionBar(bool fromChart) {
    const bool down = PlayStateChangeables::useDownscroll;
    if (fromChart) {
        remove(songPosBG);
        remove(songPosBar);
        remove(songName);
    }
    songPosBG = hudImage(0, 10, "healthBar");
    if (down) {
        // Downscroll moves the bar to the bottom: on a screen 720 high, y becomes 648 + 45 = 693.
        songPosBG->y = engine::G::height() * 0.9 + 45;
    }
    songPosBG->screenCenter(engine::Axes::X);
    add(songPosBG);

    // The chart's bar shows 0..100; the HUD's takes the song's length as its range.
    const double max = fromChart ? 100 : songLength;
    // Inset by 4 on each side, hence the 8 taken off width and height. The bar reads
    // songPositionBar through the callback, but its upper limit is fixed here, so songLength has
    // to be known before the HUD version is built.
    songPosBar = std::make_shared<engine::Bar>(
        songPosBG->x + 4, songPosBG->y + 4, engine::BarFillDirection::LEFT_TO_RIGHT,
        engine::math::toInt(songPosBG->width - 8), engine::math::toInt(songPosBG->height - 8),
        [this] { return songPositionBar; }, 0, max);
    if (fromChart) {
        songPosBar->setNumDivisions(1000);
    }
    songPosBar->scrollFactor = {0, 0};
    songPosBar->createFilledBar(0xFF808080, 0xFF00FF00);
    add(songPosBar);

    // Centres the title roughly, at 5 per character: a name of 10 characters starts 50 left of the
    // bar's middle.
    const double titleX =
        songPosBG->x + songPosBG->width * 0.5 - 5.0 * static_cast<double>(SONG->song.size());
    auto title = outlinedText(titleX, songPosBG->y, SONG->song, 16, 16, "right");
    if (down) {
        title->y -= 3;
    }
    add(title);
    for (const std::shared_ptr<engine::Basic>& object :
         std::initializer_list<std::shared_ptr<engine::Basic>>{songPosBG, songPosBar, title}) {
        object->setCamera(camHUD);
    }
}

// The order matters: score line, watermark, labels and icons all take their place from the health
// bar, so that comes before them. SONG, hero, rival and wiggle are used without a test and must
// exist by now.
void PlayState::buildHud() {
    const bool down = PlayStateChangeables::useDownscroll;
    const auto& save = engine::G::save().data();
    const double height = engine::G::height();

    // 1. Song position bar.
    if (save["songPosition"].toBool()) {
        buildSongPositionBar(false);
    }

    // 2-3. Health bar over its background.
    healthBarBG = hudImage(0, height * 0.9, "redbar");
    // Set before the bar is created, because the bar copies its position from the background.
    if (down) {
        healthBarBG->y = 50;
    }
    healthBarBG->screenCenter(engine::Axes::X);
    add(healthBarBG);

    // Health runs from 0 to 2, so a value of 1 fills half the bar. The callback reads the member
    // directly, and no other code here has to push changes to the bar.
    healthBar = std::make_shared<engine::Bar>(
        healthBarBG->x + 4, healthBarBG->y + 4, engine::BarFillDirection::RIGHT_TO_LEFT,
        engine::math::toInt(healthBarBG->width), engine::math::toInt(healthBarBG->height),
        [this] { return health; }, 0, 2);
    healthBar->scrollFactor = {0, 0};
    healthBar->createFilledBar(SONG->song == "Warmup-remix" ? 0xFFFF0000 : 0xFFCC3333, 0xFF0097C4);
    healthBar->createImageBar(Paths::imagePath("redbar"), Paths::imagePath("bluebar"),
                              engine::Color::WHITE, engine::Color::WHITE);
    add(healthBar);
    // Moves the background onto the bar's own corner, 4 right and 4 down. Everything placed below
    // uses this new position: with a height of 720, the background goes from y 648 to 652 and the
    // score line to 702.
    healthBarBG->setPosition(healthBar->x, healthBar->y);
    healthBar->shader = wiggle->shader;
    healthBarBG->shader = wiggle->shader;
    if (songLowercase == "skirmish") {
        healthBar->flipX = true;
    }

    // 4. Watermark.
    const std::string word = songLowercase == "skirmish" ? "mayhem" : "prank";
    const std::string suffix =
        Main::watermarks ? " | CUSTOM VX " + session_links::engineVersion() : "";
    tobrenEngineWatermark =
        outlinedText(4, healthBarBG->y + 50, SONG->song + " - " + word + suffix, 16, 16, "right");
    // In downscroll the health bar sits at the top, so the watermark is sent back to the bottom of
    // the screen on its own.
    if (down) {
        tobrenEngineWatermark->y = height * 0.9 + 45;
    }
    add(tobrenEngineWatermark);

    // 5. Score line, written during play.
    scoreTxt =
        outlinedText(engine::G::width() * 0.5 - 235, healthBarBG->y + 50, "", 20, 16, "center");
    scoreTxt->screenCenter(engine::Axes::X);
    // Read after centring, so it keeps the centred x of the still empty line.
    originalX = scoreTxt->x;
    add(scoreTxt);

    // 6-7. Replay and bot-play labels.
    auto label = [&](const std::string& text) {
        auto made = outlinedText(healthBarBG->x + healthBarBG->width / 2 - 75,
                                 healthBarBG->y + (down ? 100 : -100), text, 20, 42, "right");
        made->setBorderSize(4);
        made->setBorderQuality(2);
        return made;
    };
    // Both labels are created in any case and only added when their mode is on, so the pointers
    // are valid either way. A loaded replay hides the bot-play label.
    replayTxt = label("REPLAY");
    if (loadRep) {
        add(replayTxt);
    }
    botPlayState = label("BOTPLAY");
    if (PlayStateChangeables::botPlay && !loadRep) {
        add(botPlayState);
    }

    // 8. Icons, the player's first.
    iconP1 = std::make_shared<HealthIcon>(hero->curCharacter, true);
    iconP2 = std::make_shared<HealthIcon>(rival->curCharacter, false);
    for (const auto& icon : {iconP1, iconP2}) {
        // Centres the icon on the bar's top edge: a bar at y 652 and an icon 150 high give y 577.
        icon->y = healthBar->y - icon->height * 0.5;
        icon->shader = wiggle->shader;
        icon->scrollFactor = {0, 0};
        add(icon);
    }

    // 9. Cameras.
    for (const std::shared_ptr<engine::Basic>& object :
         std::initializer_list<std::shared_ptr<engine::Basic>>{strumLineNotes, notes, healthBar,
                                                               healthBarBG, iconP1, iconP2,
                                                               scoreTxt, tobrenEngineWatermark}) {
        // The list may hold null entries, so each one is tested before it gets its camera.
        if (object) {
            object->setCamera(camHUD);
        }
    }
    // The closing box goes on the overlay camera above the HUD, where the outro's opaque
    // backdrop (on the HUD camera) cannot cover it.
    if (isStoryMode) {
        if (doof) {
            doof->setCamera(camHUD);
        }
        if (doof2) {
            doof2->setCamera(aaasss);
        }
    }
    if (loadRep) {
        replayTxt->setCamera(camHUD);
    }
}
