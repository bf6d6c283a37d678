// Starting a dialogue line: splitting it, its typing voice, and what its speaker key does.
#include "game/overlays/DialogueBox.hpp"

#include "engine/audio/sound_front_end.hpp"
#include "engine/fx/timer.hpp"
#include "engine/scene/g.hpp"
#include "engine/text/type_text.hpp"
#include "engine/util/str.hpp"
#include "game/shell/Paths.hpp"

namespace {

// Seconds per typed character, handed to the type text's start.
constexpr double typingDelay = 0.04;
// Used twice in changeMusic, for the old track's fade-out and the new one's fade-in, so a full
// change takes 3 seconds.
constexpr double musicChangeSeconds = 1.5;

struct PortraitLine {
    const char* speaker;
    const char* animation;
    // Shown in every song, not only in those that show talking portraits.
    bool always;
};

// Speaker keys that use the left portrait. The first three show it in every song, the last two
// only while showstuff is set.
const PortraitLine leftPortraitLines[] = {
    {"qor-christ", "christ", true},      {"qor-tired", "tired", true}, {"qor-wah", "wah", true},
    {"qor-devilish", "devilish", false}, {"qor-talk", "talk", false},
};

} // namespace

// For ":hero:Wait: stop" the split gives "hero" as the second piece, and cutting 4 + 2 characters
// leaves "Wait: stop". The text is cut from the line itself, not taken from the pieces, so colons
// inside it survive. The line is overwritten in place, so this must run only once per line.
void DialogueBox::cleanDialog() {
    if (dialogueList.empty()) {
        curCharacter.reset();
        curBg.clear();
        return;
    }
    std::string& line = dialogueList.front();
    auto pieces = engine::str::split(line, ":");
    int32_t speakerLength = 0;
    if (pieces.size() > 1) {
        curCharacter = pieces[1];
        speakerLength = engine::str::length(pieces[1]);
    } else {
        curCharacter.reset();
    }
    line = engine::str::trim(engine::str::substr(line, speakerLength + 2));
    curBg = line;
}

void DialogueBox::startDialogue() {
    // No line left (an empty scene, or a "bgskip" line at the end): the scene is over.
    if (dialogueList.empty()) {
        if (!isEnding) {
            endScene();
        }
        return;
    }
    cleanDialog();

    const bool ironWill = dialogue::songName() == "iron-will";
    std::shared_ptr<engine::Sound> voice;
    // Hero lines type with an audible voice, muted in "iron-will"; other lines get a sound at
    // volume 0. Outside "iron-will" a hero line also cuts off a voice clip that is still playing.
    if (curCharacter == "hero") {
        if (!ironWill && curSound && curSound->playing()) {
            curSound->stop();
        }
        voice = engine::G::sound().load(Paths::sound("herolines/herovoice"), ironWill ? 0 : 0.7);
    } else {
        voice = engine::G::sound().load(Paths::sound("pixelText"), 0);
    }
    swagDialogue->sounds = {voice};

    swagDialogue->resetText(dialogueList.front());
    swagDialogue->start(typingDelay, true);
    swagDialogue->completeCallback = [this] { stopPortraitsTalking(); };

    // Comes after cleanDialog, because the "bg", "bgskip" and "stv" effects read their file name
    // from curBg.
    if (curCharacter) {
        applySpeaker(*curCharacter);
    }
}

// Freezes each portrait on the frame its animation starts from: frame 0, or for a reversed
// animation of 8 frames, frame 7. A portrait that has no current animation is skipped.
void DialogueBox::stopPortraitsTalking() {
    for (const auto& portrait : {portraitLeft, portraitRight, portraitMid}) {
        if (auto* anim = portrait->animation().curAnim()) {
            anim->pause();
            anim->setCurFrame(anim->reversed ? anim->numFrames() - 1 : 0);
        }
    }
}

void DialogueBox::showPortrait(engine::Sprite& portrait, const std::string& animation,
                               bool always) {
    for (const auto& other : {portraitLeft, portraitRight, portraitMid}) {
        if (other.get() != &portrait) {
            other->visible = false;
        }
    }
    portrait.animation().play(animation);
    // When neither condition holds, the animation still changes but the portrait's own visibility
    // stays as it was.
    if (always || showstuff) {
        portrait.visible = true;
    }
}

void DialogueBox::setBoxes(double hero, double pal, double qor, double texts) {
    boxhero->setAlpha(hero);
    boxpal->setAlpha(pal);
    boxqor->setAlpha(qor);
    swagDialogue->setAlpha(texts);
    dropText->setAlpha(texts);
}

// Table keys are tried first, then the single speakers and commands. "lol", "stv" and unknown keys
// leave portraits and boxes as the previous line set them.
void DialogueBox::applySpeaker(const std::string& speaker) {
    const double boxRule = dialogue::showsPortraits(dialogue::songName()) ? 1 : 0.9;
    for (const PortraitLine& line : leftPortraitLines) {
        if (speaker == line.speaker) {
            showPortrait(*portraitLeft, line.animation, line.always);
            setBoxes(0, 0, boxRule, 0.9);
            return;
        }
    }
    if (speaker == "hero") {
        showPortrait(*portraitRight, "talk", false);
        setBoxes(boxRule, 0, 0, 0.9);
    } else if (speaker == "pal") {
        showPortrait(*portraitMid, "talk", false);
        setBoxes(0, boxRule, 0, 0.9);
    } else if (speaker == "bg" || speaker == "bgskip") {
        showCutscene(speaker == "bg");
        setBoxes(0, 0, 0, 0);
    } else if (speaker == "hide") {
        if (curSound && curSound->playing()) {
            curSound->stop();
        }
        setBoxes(0, 0, 0, 0);
    } else if (speaker == "lol") {
        changeMusic();
    } else if (speaker == "stv") {
        playVoiceClip();
    }
}

void DialogueBox::showCutscene(bool stretched) {
    // A splicing remove, so adding it again puts the picture over every other member.
    remove(background, true);
    background->loadGraphic(Paths::imagePath("dialoguestuff/cutscenes/" + curBg));
    if (stretched) {
        background->setGraphicSize(1280, 720);
    }
    background->screenCenter();
    if (stretched) {
        background->antialiasing = false;
    }
    add(background);
}

void DialogueBox::playVoiceClip() {
    const std::string id = Paths::sound(curBg);
    // Checked before the old clip is stopped, so a line naming a missing clip lets the previous
    // one play on.
    if (!Paths::exists(id)) {
        return;
    }
    if (curSound && curSound->playing()) {
        curSound->stop();
    }
    curSound = std::make_shared<engine::Sound>();
    curSound->loadEmbedded(id);
    curSound->play();
}

void DialogueBox::changeMusic() {
    // Releases the quarter-volume hold, so that the fades below can move the volume.
    volume = false;
    sound->fadeOut(musicChangeSeconds, 0);
    std::weak_ptr<engine::Basic> self = weak_from_this();
    // The wait equals the fade-out, so the new track starts once the old one is silent. The box
    // may be gone by then, hence the weak pointer.
    engine::Timer::create()->start(musicChangeSeconds, [self](engine::Timer&) {
        auto box = std::static_pointer_cast<DialogueBox>(self.lock());
        if (!box) {
            return;
        }
        // The old track goes on silently in the sound list.
        auto& sound = box->sound;
        sound = std::make_shared<engine::Sound>();
        sound->loadEmbedded(Paths::musicPath("get_food"), true);
        sound->setVolume(0);
        sound->play();
        sound->fadeIn(musicChangeSeconds, 0, DialogueBox::musicHoldVolume);
    });
}
