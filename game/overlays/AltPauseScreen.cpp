/*
 * Stops the music, builds the picture, the character and the two buttons, then waits for a choice.
 * replaySelect holds that choice: changeThing flips it and sets both buttons' frames to match, and
 * update reads it on accept to pick the next state. Both buttons must exist before changeThing
 * runs, since it dereferences them.
 */
#include "game/overlays/AltPauseScreen.hpp"

#include "engine/audio/sound_front_end.hpp"
#include "engine/save/save.hpp"
#include "engine/scene/g.hpp"
#include "game/gameplay/PlayState.hpp"
#include "game/gameplay/SessionLinks.hpp"
#include "game/shell/Controls.hpp"
#include "game/shell/Paths.hpp"

namespace {

constexpr const char* buttonAtlas = "pauseAlt/pauseUI";

bool smoothing() {
    return engine::G::save().data().get("antialiasing").toBool();
}

} // namespace

std::shared_ptr<engine::Sprite> AltPauseScreen::button(double x, double y, const char* plain,
                                                       const char* highlighted) {
    auto b = std::make_shared<engine::Sprite>(x, y);
    b->setFrames(Paths::sparrowFrames(buttonAtlas));
    // Frame 0 plain, frame 1 highlighted; never advanced, so it shows the frame it is given.
    b->animation().addByPrefix("selected", plain, 0, false);
    // Appending after the plain frame is what makes the highlighted one index 1, the number
    // changeThing uses. This relies on each prefix matching a single atlas frame.
    b->animation().appendByPrefix("selected", highlighted);
    b->animation().play("selected");
    b->antialiasing = smoothing();
    add(b);
    return b;
}

void AltPauseScreen::create() {
    if (const auto& music = engine::G::sound().music()) {
        music->stop();
    }
    auto bg = std::make_shared<engine::Sprite>(0, 0);
    bg->loadGraphic(Paths::imagePath("pauseAlt/pauseBG"));
    bg->antialiasing = smoothing();
    add(bg);

    auto character = std::make_shared<engine::Sprite>(0, 30);
    character->setFrames(Paths::sparrowFrames("pauseAlt/heroLol"));
    character->animation().addByPrefix("lol", "funnyThing", 13, true);
    character->animation().play("lol");
    character->antialiasing = smoothing();
    add(character);
    // Replaces only x, so the 30 given above stays as the height. It comes after the frames are
    // loaded because centring depends on the sprite's width.
    character->screenCenter(engine::Axes::X);

    const double w = engine::G::width();
    const double h = engine::G::height();
    // On a 1280 by 720 screen the buttons start at x 358.4 and 742.4, both at y 504.
    replayButton = button(w * 0.28, h * 0.7, "bluereplay", "yellowreplay");
    cancelButton = button(w * 0.58, replayButton->y, "bluecancel", "cancelyellow");
    // Flips replaySelect from its initial false to true, so the screen opens with replay
    // highlighted.
    changeThing();
    MusicBeatState::create();
}

void AltPauseScreen::changeThing() {
    replaySelect = !replaySelect;
    auto show = [](engine::Sprite& b, int frame) {
        if (auto* anim = b.animation().curAnim()) {
            anim->setCurFrame(frame);
        }
    };
    show(*replayButton, replaySelect ? 1 : 0);
    show(*cancelButton, replaySelect ? 0 : 1);
}

void AltPauseScreen::update(double elapsed) {
    Controls& c = controls();
    // With two choices, left and right do the same thing; both pressed in one frame still flip
    // only once.
    if (c._leftP->check() || c._rightP->check()) {
        changeThing();
    }
    // Checked after the move, so a direction and accept in the same frame confirm the newly
    // highlighted button.
    if (c._accept->check()) {
        if (!replaySelect) {
            // Leaving for the menus ends a watched replay, as the pause menu's exit does.
            PlayState::endReplayPlayback();
        }
        engine::G::switchState(
            replaySelect ? std::static_pointer_cast<engine::State>(std::make_shared<PlayState>())
                         : session_links::makeMainMenuState());
    }
    MusicBeatState::update(elapsed);
}
