/*
 * Builds the particle streams and HUD icons of the status effects, and the red overlay with its
 * rising embers. Streams and icons are driven by tables whose rows point at PlayState fields, so
 * the code that shows an effect can find its sprite by field. Both start transparent and already
 * in place, which means showing an effect is a matter of changing alpha rather than building
 * anything.
 */
#include "game/gameplay/PlayState.hpp"

#include "engine/fx/emitter.hpp"
#include "engine/scene/camera.hpp"
#include "engine/scene/g.hpp"
#include "engine/scene/sprite.hpp"
#include "engine/util/random.hpp"
#include "game/actors/Hero.hpp"
#include "game/shell/Paths.hpp"

#include <string>

namespace {

// The particle stream of each status effect, in build order, with its colour.
struct EffectStream {
    // The member that receives this stream. A new effect needs a field in PlayState and a row
    // here.
    PlayState::EmitterPtr PlayState::*field;
    engine::Color color;
};

const EffectStream kEffectStreams[] = {
    {&PlayState::emitterregen, engine::Color(0xFFFF0000)},
    {&PlayState::emitterpoison, engine::Color(0xFF00FF16)},
    {&PlayState::emitterinvis, engine::Color(0xFF8AC3C8)},
    {&PlayState::emitterspeed, engine::Color(0xFFFFE0FF)},
    {&PlayState::emitterstronk, engine::Color(0xFF4E0313)},
    {&PlayState::emitterweak, engine::Color(0xFF0A042F)},
    {&PlayState::emitterblind, engine::Color(0xFF6F7B3B)},
    {&PlayState::emitterluck, engine::Color(0xFF092F04)},
};
// Three particle sheets; the fields keep the streams of the last one, all stay on stage.
constexpr int kEffectSheets = 3;

// The HUD icon of each status effect, top to bottom.
struct EffectIcon {
    // The member that receives the icon. The build loop and the camera loop both go through it.
    PlayState::SpritePtr PlayState::*field;
    double y;
    const char* image;
};

const EffectIcon kEffectIcons[] = {
    {&PlayState::weakicon, 80, "Weakness"},       {&PlayState::stronkicon, 160, "Strength"},
    {&PlayState::speedicon, 250, "Speed"},        {&PlayState::invisicon, 340, "Invisability"},
    {&PlayState::blindicon, 430, "Blind"},        {&PlayState::poisonicon, 520, "Posion"},
    {&PlayState::regenicon, 610, "Regeneration"}, {&PlayState::luckicon, 700, "Luck"},
};
constexpr double kIconX = 1250;
constexpr double kIconScale = 4.5;

constexpr int kParticles = 500;
constexpr int kBakedAngles = 16;
// Continuous streams that never run dry within a song.
constexpr int kEndlessQuantity = 100000;
constexpr int kOverlaySheets = 6;

// One status-effect stream at the player, invisible until an effect shows it.
std::shared_ptr<engine::Emitter> effectStream(double x, double y, int sheet) {
    auto emitter = std::make_shared<engine::Emitter>(x, y, 0);
    emitter->loadParticles(Paths::imagePath("Particlestuff" + std::to_string(sheet), "shared"),
                           kParticles, kBakedAngles, true);
    // The values come in pairs for the start and end of a particle's life, so particles shrink
    // from 2 to 1.5 as they age.
    emitter->scale.set(2, 2, 2, 2, 2, 2, 1.5, 1.5);
    emitter->drag.set(-35, 35, 40, -40, -45, 45, 45, -45);
    emitter->launchMode = engine::EmitterMode::CIRCLE;
    // The streams are started at once and keep emitting, so zero alpha is what hides them.
    emitter->alpha.set(0, 0, 0, 0);
    emitter->lifespan.set(4);
    emitter->velocity.set(400, -400, -600, 600, 500, -500);
    return emitter;
}

} // namespace

void PlayState::buildEffectEmitters() {
    // The offset moves from the hero's top left corner towards the body. The point is read once,
    // so the hero must be built before this call, and without one the streams sit at 230, 210.
    const double x = (hero ? hero->x : 0) + 230;
    const double y = (hero ? hero->y : 0) + 210;
    for (int sheet = 0; sheet < kEffectSheets; ++sheet) {
        for (const EffectStream& stream : kEffectStreams) {
            auto emitter = effectStream(x, y, sheet);
            add(emitter);
            emitter->color.start.set(stream.color);
            emitter->speed.set(20, 25);
            emitter->angularVelocity.set(20, -20);
            // One particle every 0.05 seconds makes 100000 particles last 5000 seconds. With a
            // life of 4 seconds about 80 are alive at a time, well inside the pool of 500.
            emitter->start(false, 0.05, kEndlessQuantity);
            // Each sheet overwrites the fields set by the one before. Of the 24 emitters built,
            // the fields reach the 8 of sheet 2, while the other 16 are held by the scene alone.
            this->*stream.field = emitter;
        }
    }
}

void PlayState::buildEffectIcons() {
    for (const EffectIcon& row : kEffectIcons) {
        auto icon = std::make_shared<engine::Sprite>(kIconX, row.y);
        icon->loadGraphic(Paths::imagePath(std::string("effecticons/") + row.image));
        icon->updateHitbox();
        icon->antialiasing = false;
        // Set after updateHitbox, so the hitbox keeps the size of the unscaled image while the
        // icon is drawn 4.5 times larger.
        icon->scale = {kIconScale, kIconScale};
        icon->setAlpha(0);
        add(icon);
        this->*row.field = icon;
    }
    // Runs after the first loop because it reads the fields that loop fills. Without a HUD camera
    // the icons stay on the default camera.
    if (camHUD) {
        for (const EffectIcon& row : kEffectIcons) {
            (this->*row.field)->setCamera(camHUD);
        }
    }
}

void PlayState::buildRedOverlay() {
    if (songLowercase != "iron-will") {
        return;
    }
    redeffect = std::make_shared<engine::Sprite>(0, 0);
    redeffect->loadGraphic(Paths::imagePath("red"));
    redeffect->screenCenter();
    if (camBattle) {
        redeffect->setCamera(camBattle);
    }
    // The overlay is added before the embers, so the embers draw over it. Its alpha is not touched
    // here; a() starts the pulse and does nothing if redeffect is still null.
    add(redeffect);

    for (int sheet = 0; sheet < kOverlaySheets; ++sheet) {
        auto embers = std::make_shared<engine::Emitter>(-1000, 1500, 0);
        embers->launchMode = engine::EmitterMode::SQUARE;
        // Together with the start at x -1000 this spreads the embers from -1000 to 2500, past both
        // screen edges, so no gap shows at the sides.
        embers->width = 3500;
        embers->velocity.set(-50, -150, 50, -750, -100, 0, 100, -100);
        embers->scale.set(0.75, 0.75, 3, 3, 0.75, 0.75, 1.5, 1.5);
        embers->drag.set(0, 0, 0, 0, 5, 5, 10, 10);
        embers->alpha.set(1, 1, 0, 0);
        embers->lifespan.set(3, 5);
        if (camBattle) {
            embers->setCamera(camBattle);
        }
        embers->loadParticles(Paths::imagePath("Particlebits" + std::to_string(sheet), "shared"),
                              kParticles, kBakedAngles);
        // A random interval for each sheet keeps the six streams from emitting in step.
        embers->start(false, engine::G::random().real(0.1, 0.2), kEndlessQuantity);
        add(embers);
    }
}
