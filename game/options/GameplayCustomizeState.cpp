/*
 * Builds the preview in two layers, the stage and singers on the main camera and the rating,
 * receptors and help line on camHUD, then lets the player adjust it. Each update passes the
 * music's time to Conductor, limits the saved zoom, eases both cameras and then handles dragging,
 * keys and the back control. The save is the shared state: the handlers write the position and
 * zoom there, and easeZooms pulls camHUD toward the stored zoom. In create, camHUD, strumLine and
 * the groups must exist before the receptors and help line use them.
 */
#include "game/options/GameplayCustomizeState.hpp"

#include "engine/anim/atlas_frames.hpp"
#include "engine/audio/sound_front_end.hpp"
#include "engine/fx/ease.hpp"
#include "engine/fx/tween.hpp"
#include "engine/input/keyboard.hpp"
#include "engine/input/mouse.hpp"
#include "engine/save/save.hpp"
#include "engine/scene/camera.hpp"
#include "engine/scene/g.hpp"
#include "engine/scene/sprite.hpp"
#include "engine/text/text.hpp"
#include "game/actors/Character.hpp"
#include "game/actors/Hero.hpp"
#include "game/actors/Note.hpp"
#include "game/options/OptionsLinks.hpp"
#include "game/options/OptionsMenu.hpp"
#include "game/shell/Conductor.hpp"
#include "game/shell/Controls.hpp"
#include "game/shell/Paths.hpp"

#include <array>
#include <cstdint>

namespace {

using engine::Key;

// Returns a reference, so a set through it changes the in-memory save directly.
engine::Value& data() {
    return engine::G::save().data();
}

// The key is the bare file name: "sick" loads images/sick.png from the shared library.
std::shared_ptr<engine::Sprite> sharedImage(double x, double y, const char* key, bool smooth) {
    auto sprite = std::make_shared<engine::Sprite>(x, y);
    sprite->loadGraphic(
        Paths::getPath(std::string("images/") + key + ".png", engine::AssetType::Image, "shared"));
    sprite->antialiasing = smooth;
    return sprite;
}

// Animation name prefixes of one receptor column in the NOTE_assets atlas.
struct ReceptorSlot {
    const char* arrow;
    const char* press;
    const char* confirm;
};
// The order fixes the columns from left to right: generateStaticArrows uses the index for the x
// offset and as the sprite's ID.
constexpr std::array<ReceptorSlot, 4> receptorSlots{{
    {"arrowLEFT", "left press", "left confirm"},
    {"arrowDOWN", "down press", "down confirm"},
    {"arrowUP", "up press", "up confirm"},
    {"arrowRIGHT", "right press", "right confirm"},
}};

} // namespace

// The defaults scale with the game size at construction. At 1280 by 720 they are 704 - 185 = 519
// and 360 - 250 = 110.
GameplayCustomizeState::GameplayCustomizeState(std::shared_ptr<engine::TransitionData> transIn,
                                               std::shared_ptr<engine::TransitionData> transOut)
    : StateOf(std::move(transIn), std::move(transOut)),
      defaultX(engine::G::width() * 0.55 - 135 - 50),
      defaultY(engine::G::height() * 0.5 - 50 - 200) {}

void GameplayCustomizeState::create() {
    options_links::changePresence("Customizing Gameplay Modules");
    const bool smooth = data().get("antialiasing").toBool();

    // Made first but added only in buildCharacters, after the singers, so that it is drawn over
    // them.
    sick = sharedImage(0, 0, "sick", smooth);
    sick->scrollFactor = {0, 0};
    buildStage(smooth);

    MusicBeatState::create();

    camHUD = std::make_shared<engine::Camera>();
    // Transparent, so the main camera's picture stays visible behind the HUD.
    camHUD->bgColor = engine::Color::TRANSPARENT;
    engine::G::cameras().add(camHUD);
    camHUD->zoom = data().get("zoom").toFloat();

    buildCharacters();

    const double width = engine::G::width();
    const double height = engine::G::height();
    strumLine = std::make_shared<engine::Sprite>(0, data().get("strumline").toFloat());
    strumLine->makeGraphic(int(width), 14);
    strumLine->scrollFactor = {0, 0};
    strumLine->setAlpha(0.4);
    add(strumLine);
    // Downscroll overrides the saved strumline height, giving 555 on a 720 high screen. This has
    // to happen before the receptors are made, since they start at the line's y.
    if (data().get("downscroll").toBool()) {
        strumLine->y = height - 165;
    }

    strumLineNotes = std::make_shared<engine::TypedGroup<engine::Sprite>>();
    add(strumLineNotes);
    playerStrums = std::make_shared<engine::TypedGroup<engine::Sprite>>();

    sick->setCamera(camHUD);
    strumLine->setCamera(camHUD);
    playerStrums->setCamera(camHUD);
    // The receptors sit on the HUD as in a song, so the zoom being chosen applies to them.
    strumLineNotes->setCamera(camHUD);

    generateStaticArrows(0);
    generateStaticArrows(1);

    buildHelpLine();

    // Until a drop sets changedHit, the defaults are written on every entry, so the two reads
    // below find a position. The flag itself stays false, so a later entry computes them afresh.
    if (!data().get("changedHit").toBool()) {
        data().set("changedHitX", defaultX);
        data().set("changedHitY", defaultY);
    }
    sick->x = data().get("changedHitX").toFloat();
    sick->y = data().get("changedHitY").toFloat();

    engine::G::mouse().setVisible(true);
}

void GameplayCustomizeState::buildStage(bool smooth) {
    background = sharedImage(-1000, -200, "stageback", smooth);
    curt = sharedImage(-500, -300, "stagecurtains", smooth);
    front = sharedImage(-650, 600, "stagefront", smooth);
    for (const auto& layer : {background, curt, front}) {
        layer->scrollFactor = {0.9, 0.9};
    }
    // Added back to front: the wall, then the floor piece, then the curtains over both.
    add(background);
    add(front);
    add(curt);
}

void GameplayCustomizeState::buildCharacters() {
    camFollow_ = std::make_shared<engine::Object>(0, 0, 1, 1);
    rival = std::make_shared<Character>(100, 100, "rival");
    hero = std::make_shared<Hero>(770, 450, "hero");
    pal = std::make_shared<Character>(400, 130, "pal");
    pal->scrollFactor = {0.95, 0.95};

    // The camera target sits 400 to the right of the rival's middle, so the rival must exist
    // before it is placed.
    const engine::Point middle = rival->getGraphicMidpoint();
    camFollow_->setPosition(middle.x + 400, middle.y);

    add(pal);
    add(hero);
    add(rival);
    add(sick);
    add(camFollow_);

    const auto& camera = engine::G::camera();
    camera->follow(camFollow_, engine::FollowStyle::LOCKON, 0.01);
    camera->zoom = 0.9;
    // Following closes the distance slowly at 0.01, so the view is put on the target at once
    // instead of drifting there when the screen opens.
    camera->focusOn(camFollow_->getPosition());
}

void GameplayCustomizeState::buildHelpLine() {
    const double height = engine::G::height();
    text = std::make_shared<engine::Text>(5, height + 40, 0,
                                          "Click and drag around gameplay elements to customize "
                                          "their positions. Press R to reset. Q/E to change "
                                          "zoom. Press Escape to go back.",
                                          12);
    text->scrollFactor = {0, 0};
    text->setFormat("Retro Mono", 16, engine::Color::WHITE, "left", engine::BorderStyle::Outline,
                    engine::Color::BLACK);

    // The band is sized from the text, so it comes after setFormat has set the final font and
    // size. The extra 900 makes up for starting at -30 and carries it well past the end of the
    // text.
    blackBorder = std::make_shared<engine::Sprite>(-30, height + 40);
    blackBorder->makeGraphic(int(text->width) + 900, int(text->height) + 600, engine::Color::BLACK);
    blackBorder->setAlpha(0.5);

    // The band goes with its text on the HUD; the back wall stays with the stage, where it
    // does not hide the singers.
    for (const std::shared_ptr<engine::Sprite>& hud :
         std::initializer_list<std::shared_ptr<engine::Sprite>>{blackBorder, text}) {
        hud->setCamera(camHUD);
        hud->scrollFactor = {0, 0};
    }

    add(blackBorder);
    add(text);

    engine::TweenOptions elastic;
    elastic.ease = engine::Ease::elasticInOut;
    // Both start 40 below the bottom edge and rise together to 18 above it: from 760 to 702 on a
    // 720 high screen.
    engine::Tween::tween(text, {{"y", height - 18}}, 2, elastic);
    engine::Tween::tween(blackBorder, {{"y", height - 18}}, 2, elastic);
}

// Needs strumLine and both groups. Every receptor joins strumLineNotes, and those of player 1 join
// playerStrums as well, so one sprite can be in two groups.
void GameplayCustomizeState::generateStaticArrows(int player) {
    auto frames = Paths::sparrowFrames("NOTE_assets", "shared");
    const bool smooth = data().get("antialiasing").toBool();
    for (int i = 0; i < 4; ++i) {
        const ReceptorSlot& slot = receptorSlots[size_t(i)];
        auto arrow = std::make_shared<engine::Sprite>(0, strumLine->y);
        arrow->setFrames(frames);
        auto& animation = arrow->animation();
        animation.addByPrefix("green", "arrowUP");
        animation.addByPrefix("blue", "arrowDOWN");
        animation.addByPrefix("purple", "arrowLEFT");
        animation.addByPrefix("red", "arrowRIGHT");
        arrow->antialiasing = smooth;
        arrow->setGraphicSize(int(arrow->width * 0.7));

        arrow->x += Note::swagWidth * i;
        // The column's own prefix gives its resting frame; column 0 uses arrowLEFT, the same
        // frames as "purple" above.
        animation.addByPrefix("static", slot.arrow);
        animation.addByPrefix("pressed", slot.press, 24, false);
        animation.addByPrefix("confirm", slot.confirm, 24, false);

        arrow->updateHitbox();
        arrow->scrollFactor = {0, 0};
        arrow->ID = i;
        if (player == 1) {
            playerStrums->add(arrow);
        }
        animation.play("static");
        arrow->x += 50;
        // Side 1 moves right by half the game width. At 1280 its first receptor gets x = 50 + 640
        // = 690, and side 0 starts at 50.
        arrow->x += engine::G::width() / 2.0 * player;
        strumLineNotes->add(arrow);
    }
}

void GameplayCustomizeState::update(double elapsed) {
    // Set before the base update, so that whatever reads songPosition there sees this frame's
    // time. Without music the last position stays.
    if (const auto& music = engine::G::sound().music()) {
        Conductor::songPosition = music->time();
    }
    MusicBeatState::update(elapsed);

    // The keys are read further down, so a step past a limit is stored first and pulled back here
    // on the next update: 1.2 goes to 1.22, then returns to 1.2. A null zoom is left alone.
    const engine::Value zoom = data().get("zoom");
    if (!zoom.isNull() && zoom.toFloat() < minZoom) {
        data().set("zoom", minZoom);
    }
    if (!zoom.isNull() && zoom.toFloat() > maxZoom) {
        data().set("zoom", maxZoom);
    }

    easeZooms();
    dragRating();

    // The receptors take their height from strumLine on every update, so moving the line moves
    // both rows.
    for (const auto& receptor : playerStrums->members()) {
        receptor->y = strumLine->y;
    }
    for (const auto& receptor : strumLineNotes->members()) {
        receptor->y = strumLine->y;
    }

    auto& keys = engine::G::keys();
    if (keys.justPressed(Key::Q)) {
        stepZoom(zoomStep);
    }
    if (keys.justPressed(Key::E)) {
        stepZoom(-zoomStep);
    }

    auto& mouse = engine::G::mouse();
    // A drop away from the sample (a drag faster than it could follow) is not stored.
    if (mouse.overlaps(*sick) && mouse.justReleased()) {
        data().set("changedHitX", sick->x);
        data().set("changedHitY", sick->y);
        data().set("changedHit", true);
    }

    // Handled after the drop above, so a reset in the same frame wins over the position just
    // stored.
    if (keys.justPressed(Key::R)) {
        resetLayout();
    }

    if (controls()._back->check()) {
        // Undoes the setVisible(true) at the end of create.
        mouse.setVisible(false);
        engine::G::sound().play(Paths::sound("cancelMenu"));
        engine::G::switchState(std::make_shared<OptionsMenu>());
    }
}

// Beat pulses fade out by 5 % of their distance a frame.
void GameplayCustomizeState::easeZooms() {
    const auto& camera = engine::G::camera();
    // With a beat's push to 0.915, the next frame gives 0.9 + 0.015 * 0.95 = 0.91425. The HUD
    // eases the same way, but toward the saved zoom instead of a fixed one.
    camera->zoom = 0.9 + (camera->zoom - 0.9) * 0.95;
    const double saved = data().get("zoom").toFloat();
    camHUD->zoom = saved + 0.95 * (camHUD->zoom - saved);
}

// Only while the pointer is over the sample; the fixed offsets put it above and left of the
// pointer's world position.
void GameplayCustomizeState::dragRating() {
    auto& mouse = engine::G::mouse();
    if (mouse.overlaps(*sick) && (mouse.pressed() || mouse.justPressed())) {
        sick->x = mouse.x() - sick->width * 0.5 - 60;
        sick->y = mouse.y() - sick->height - 60;
    }
}

// Writes the save and the camera together, so the new zoom shows at once and easeZooms has no
// distance left to close.
void GameplayCustomizeState::stepZoom(double by) {
    data().set("zoom", data().get("zoom").toFloat() + by);
    camHUD->zoom = data().get("zoom").toFloat();
}

void GameplayCustomizeState::resetLayout() {
    sick->x = defaultX;
    sick->y = defaultY;
    data().set("zoom", int32_t(1));
    camHUD->zoom = 1;
    data().set("changedHitX", defaultX);
    data().set("changedHitY", defaultY);
    // With the flag cleared, the next create writes the defaults again instead of keeping a stored
    // position.
    data().set("changedHit", false);
}

void GameplayCustomizeState::beatHit() {
    MusicBeatState::beatHit();
    hero->playAnim("idle", true);
    rival->dance(true);
    pal->dance();
    // Small pushes on top of the current zoom, which easeZooms wears off over the following
    // frames. The saved zoom is not touched.
    engine::G::camera()->zoom += 0.015;
    camHUD->zoom += 0.01;
}
