/*
 * Runs a dialogue scene over its own music: the constructor starts the sound and builds the
 * sprites, and update then drives everything frame by frame. The front of dialogueList is the
 * current line, so moving on means erasing it and calling startDialogue. Accept, or a speaker
 * named in skip, triggers that step through advance. On the last line advance calls endScene
 * instead, which runs finishThing and kills the group.
 */
#include "game/overlays/DialogueBox.hpp"

#include "engine/audio/sound_front_end.hpp"
#include "engine/fx/timer.hpp"
#include "engine/scene/g.hpp"
#include "engine/text/type_text.hpp"
#include "engine/util/str.hpp"
#include "game/gameplay/PlayState.hpp"
#include "game/shell/Controls.hpp"
#include "game/shell/MusicBeatCounters.hpp"
#include "game/shell/Paths.hpp"
#include "game/shell/SongData.hpp"

#include <algorithm>

namespace dialogue {

// Lower-cased, so comparisons with it must use lower-case names. With no song loaded it is empty,
// which matches no named song: no portraits and the default music.
std::string songName() {
    return PlayState::SONG ? engine::str::toLowerCase(PlayState::SONG->song) : std::string();
}

bool showsPortraits(const std::string& song) {
    return song == "xbeat" || song == "volatile";
}

} // namespace dialogue

namespace {

const std::string dialogueFont = "assets/fonts/aaa.otf";

std::string musicKey() {
    return dialogue::songName() == "iron-will" ? "Apology" : "Dialouge_Song";
}

} // namespace

DialogueBox::DialogueBox(bool /*talkingRight*/, std::vector<std::string> lines)
    : engine::SpriteGroup<engine::Sprite>(0, 0), dialogueList(std::move(lines)) {
    sound = std::make_shared<engine::Sound>();
    sound->loadEmbedded(Paths::musicPath(musicKey()), true);
    // Starts silent; update raises it to musicHoldVolume on frames where volume is set.
    sound->setVolume(0);
    sound->play();
    engine::G::sound().list().add(sound);
    buildMembers();
}

// Fills the field passed by reference and leaves the portrait hidden, with its animations
// registered but none playing. The hitbox is updated after scaling so that it fits the scaled
// picture.
void DialogueBox::addPortrait(SpritePtr& portrait, const std::string& atlas, double x, double y,
                              double scale,
                              const std::vector<std::pair<std::string, std::string>>& animations) {
    portrait = std::make_shared<engine::Sprite>(x, y);
    portrait->setFrames(Paths::sparrowFrames(atlas));
    for (const auto& [name, prefix] : animations) {
        portrait->animation().addByPrefix(name, prefix, 24, true);
    }
    portrait->scale = {scale, scale};
    portrait->updateHitbox();
    portrait->scrollFactor = {0, 0};
    add(portrait);
    portrait->visible = false;
}

// Members are added from back to front: backdrop, tint, portraits, boxes, then the text with its
// shadow beneath it. Changing the order of the add calls changes what covers what.
void DialogueBox::buildMembers() {
    const double centreX = engine::G::width() / 2.0;
    const double centreY = engine::G::height() / 2.0;

    background = std::make_shared<engine::Sprite>(0, 0);
    add(background);

    bgFade = std::make_shared<engine::Sprite>(-200, -200);
    // Oversized to cover the screen from its -200 offset: at 1280 by 720 it is 1664 by 936 and
    // reaches x 1464 and y 736.
    bgFade->makeGraphic(int(engine::G::width() * 1.3), int(engine::G::height() * 1.3),
                        engine::Color(0xFFB3DFD8));
    bgFade->scrollFactor = {0, 0};
    bgFade->setAlpha(0.5);
    add(bgFade);

    addPortrait(portraitLeft, "dialoguestuff/ports/quorvanetalkingsprites", centreX - 450,
                centreY - 240, 0.7,
                {{"talk", "quorvane talk5"},
                 {"christ", "quorvane talk1 christ"},
                 {"devilish", "quorvane talk2 encoraged-devilish"},
                 {"tired", "quorvane talk3 tired"},
                 {"wah", "quorvane talk4 wah"}});
    addPortrait(portraitMid, "dialoguestuff/ports/PAL_Talking", centreX - 150, centreY - 300, 0.83,
                {{"talk", "PAL Talking"}});
    addPortrait(portraitRight, "dialoguestuff/ports/hero_talking", centreX + 450 - 330,
                centreY - 200, 0.9, {{"talk", "HEROTalk"}});
    for (auto* portrait : {&portraitLeft, &portraitRight, &portraitMid}) {
        (*portrait)->antialiasing = true;
    }

    for (auto* box : {&boxhero, &boxpal, &boxqor}) {
        const char* key = box == &boxhero ? "herobox" : box == &boxpal ? "palbox" : "qorbox";
        *box = std::make_shared<engine::Sprite>();
        (*box)->loadGraphic(Paths::imagePath(std::string("dialoguestuff/") + key));
        (*box)->updateHitbox();
        (*box)->screenCenter();
        add(*box);
    }
    // Sizes are cut to whole pixels: a box 1000 wide and 250 high becomes 900 by 227.
    for (auto* box : {&boxhero, &boxpal, &boxqor}) {
        (*box)->setGraphicSize(int((*box)->width * 0.9), int((*box)->height * 0.91));
    }

    const double textWidth = int(engine::G::width() * 0.785);
    // The shadow of the typed text: the same font, size and width, placed 2 pixels right and down
    // and added first so that it lies behind.
    dropText = std::make_shared<engine::Text>(162, 512, textWidth, "", 32);
    dropText->setFont(dialogueFont);
    dropText->setSize(40);
    dropText->setColor(engine::Color(0xFF3F2021));
    dropText->setAlpha(0.9);
    add(dropText);

    swagDialogue = std::make_shared<engine::TypeText>(160, 510, textWidth, "", 32);
    swagDialogue->setFont(dialogueFont);
    swagDialogue->setSize(40);
    swagDialogue->setColor(engine::Color(0xFFD89494));
    swagDialogue->setAlpha(0.9);
    add(swagDialogue);
}

void DialogueBox::update(double elapsed) {
    // A killed box does nothing more, even if its owner keeps calling update.
    if (!exists) {
        return;
    }
    if (volume) {
        sound->setVolume(musicHoldVolume);
    }
    const bool portraits = dialogue::showsPortraits(dialogue::songName());
    bgFade->setAlpha(portraits ? 0.5 : 0);
    showstuff = portraits;

    // Copied before the group update below types further, so the shadow can trail the text by a
    // frame.
    dropText->setText(swagDialogue->text());

    // The first line starts on the first update rather than in the constructor, which leaves the
    // owner time to set fields such as finishThing.
    if (!dialogueStarted) {
        startDialogue();
        dialogueStarted = true;
    }
    // A "bgskip" line is dropped and its successor started at once, without waiting for accept.
    if (curCharacter == "bgskip" && dialogueStarted && !isEnding) {
        if (!dialogueList.empty()) {
            dialogueList.erase(dialogueList.begin());
        }
        startDialogue();
    }

    skip = {"stv", "bgskip", "lol", "hide"};
    const bool accepted = MusicBeatCounters::playerControls()._accept->check();
    // The empty check keeps a leftover skip speaker from advancing when there are no lines left.
    const bool autoAdvance = !dialogueList.empty() && curCharacter &&
                             std::find(skip.begin(), skip.end(), *curCharacter) != skip.end() &&
                             dialogueStarted;
    if (accepted || autoAdvance) {
        advance();
    }
    // advance may have ended the scene and killed the group, so the members must not be updated
    // after it.
    if (!exists) {
        return;
    }
    engine::SpriteGroup<engine::Sprite>::update(elapsed);
}

void DialogueBox::advance() {
    // The last line is never erased here; it ends the scene. With three lines, two advances show
    // the second and third, and the next one ends it.
    if (dialogueList.size() == 1) {
        if (!isEnding) {
            endScene();
        }
        return;
    }
    if (isEnding) {
        return;
    }
    if (!dialogueList.empty()) {
        dialogueList.erase(dialogueList.begin());
    }
    startDialogue();
}

void DialogueBox::endScene() {
    // Set before anything else, so that further accepts in advance neither end the scene again nor
    // start a line.
    isEnding = true;
    sound->setVolume(0);
    // The callback holds its own pointers to the portraits instead of the box, so it stays valid
    // if the box is destroyed first. It fires every 0.2 s, five times, ending after about a
    // second; hiding a hidden portrait again changes nothing.
    engine::Timer::create()->start(
        0.2,
        [left = portraitLeft, mid = portraitMid, right = portraitRight](engine::Timer&) {
            left->visible = false;
            mid->visible = false;
            right->visible = false;
        },
        5);
    if (finishThing) {
        // Calls a copy, so a callback that replaces or clears finishThing does not destroy the
        // function while it runs.
        auto finish = finishThing;
        finish();
    }
    kill();
}
