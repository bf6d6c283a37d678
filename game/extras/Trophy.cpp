/*
 * Builds a column of sixteen pictures from the trophy table and the save data, then scrolls it by
 * tweening the pictures while the camera target stays fixed. create first checks whether the final
 * trophy is due and only then builds the rows, so a trophy awarded on this visit already shows as
 * earned. update turns arrow keys into steps for scroll, which blocks further steps through
 * canmove until the slide ends. rowFields pairs sprite members with table rows by index, so both
 * must keep one order.
 */
#include "game/extras/Trophy.hpp"

#include "engine/audio/sound_front_end.hpp"
#include "engine/fx/backdrop.hpp"
#include "engine/fx/ease.hpp"
#include "engine/fx/timer.hpp"
#include "engine/fx/tween.hpp"
#include "engine/input/keyboard.hpp"
#include "engine/save/save.hpp"
#include "engine/scene/g.hpp"
#include "engine/scene/sprite.hpp"
#include "engine/util/props.hpp"
#include "game/extras/ExtrasScreens.hpp"
#include "game/extras/TrophyTable.hpp"
#include "game/menus/MainMenuState.hpp"
#include "game/services/DiscordClient.hpp"
#include "game/shell/Controls.hpp"
#include "game/shell/Paths.hpp"

#include <array>

namespace {

using SpriteField = std::shared_ptr<engine::Sprite> Trophy::*;

// In the order of the trophy table.
constexpr std::array<SpriteField, 16> rowFields = {
    &Trophy::relinked,   &Trophy::explosion,   &Trophy::xbeat,      &Trophy::iron,
    &Trophy::jester,     &Trophy::tobren,      &Trophy::alleffects, &Trophy::bunny,
    &Trophy::life,       &Trophy::miss,        &Trophy::death,      &Trophy::nodeath,
    &Trophy::relinkedfc, &Trophy::explosionfc, &Trophy::xbeatfc,    &Trophy::ironfc,
};

// Where a centred row of this art rests: one spacing below the previous row for art 288 tall.
constexpr double centredRowY = 216;

std::shared_ptr<engine::Backdrop> tiled(const char* image) {
    auto backdrop = std::make_shared<engine::Backdrop>(Paths::imagePath(image));
    backdrop->scrollFactor = {0, 0.07};
    backdrop->angle = 45;
    return backdrop;
}

void registerProps() {
    // The static's initialiser runs once per program, so making the screen again does not define
    // the properties twice.
    static const bool registered = [] {
        engine::props::define<Trophy>("Trophy")
            .extends<MusicBeatState>()
            .field("curSelected", &Trophy::curSelected)
            .field("canmove", &Trophy::canmove)
            .method("trophygot", [](Trophy& t, engine::props::Args) {
                t.trophygot();
                return engine::Value();
            });
        return true;
    }();
    (void)registered;
}

} // namespace

Trophy::Trophy(std::shared_ptr<engine::TransitionData> transIn,
               std::shared_ptr<engine::TransitionData> transOut)
    : MusicBeatState(std::move(transIn), std::move(transOut)), backdrops2(tiled("test3")),
      backdrops(tiled("test2")) {
    registerProps();
}

std::shared_ptr<engine::Sprite>& Trophy::rowSprite(size_t index) {
    return this->*rowFields.at(index);
}

void Trophy::create() {
    clean();
    DiscordClient::changePresence("In Trophy Menu");
    extras_screens::startMenuMusic();
    persistentUpdate = true;
    persistentDraw = true;

    add(extras_screens::menuBackground());
    camFollow = extras_screens::fixedCameraTarget();
    add(camFollow);
    add(backdrops2);

    awardLifeWhenDue();

    menuItems = std::make_shared<engine::TypedGroup<engine::Sprite>>();
    add(menuItems);
    buildRows();
    MusicBeatState::create();
}

void Trophy::awardLifeWhenDue() {
    engine::Value& save = engine::G::save().data();
    // Storing true also ends this condition, since lifeIsDue asks for a stored false; the popup
    // therefore does not return on later visits.
    if (!trophies::lifeIsDue(save)) {
        return;
    }
    // Not flushed here: the exit flush or the next screen's flush stores it.
    save.set("life", true);
    trophygot();
}

void Trophy::buildRows() {
    const engine::Value& save = engine::G::save().data();
    double previousY = 0;
    for (size_t i = 0; i < rowFields.size(); ++i) {
        const trophies::Row& row = trophies::table()[i];
        auto sprite = std::make_shared<engine::Sprite>();
        sprite->loadGraphic(Paths::imagePath(trophies::artKey(row, trophies::earned(row, save))));
        sprite->screenCenter();
        // screenCenter gives the centred y, and this shifts the picture below the previous row.
        // With art 288 tall, row 0 rests at 216, row 1 at 216 + 432 = 648 and row 2 at 216 + 648 +
        // 432 - 216 = 1080. centredRowY is subtracted because the centred y and previousY both
        // contain it.
        if (i == 1) {
            sprite->y += rowSpacing;
        } else if (i > 1) {
            sprite->y += previousY + rowSpacing - centredRowY;
        }
        previousY = sprite->y;
        rowSprite(i) = sprite;
        menuItems->add(sprite);
    }
}

void Trophy::trophygot() {
    popup = std::make_shared<engine::Sprite>(-600, 10);
    popup->loadGraphic(Paths::imagePath("unlocked"));
    add(popup);
    engine::Tween::tween(popup, {{"x", 10}}, 1.0);
    engine::G::sound().play(Paths::sound("levelup"));
    auto shown = popup;
    // The timer starts along with the one-second slide in, so the popup rests for about half a
    // second before sliding out. The callback holds its own pointer, so a later call that replaces
    // popup does not redirect it.
    engine::Timer::create()->start(1.5, [shown](engine::Timer&) {
        engine::Tween::tween(shown, {{"x", -600}}, 1.0);
    });
}

void Trophy::update(double elapsed) {
    if (controls()._back->check()) {
        engine::G::switchState(std::make_shared<MainMenuState>());
    }
    extras_screens::fadeInMenuMusic();
    // A fixed step per frame, as the menus drift.
    backdrops2->x += 0.5;
    backdrops2->y += 0.5;
    backdrops->x -= 0.5;

    auto& keys = engine::G::keys();
    // 15 is the last row. A step clears canmove at once, so when down scrolls, an up press in the
    // same frame is ignored.
    if (keys.justPressed(engine::Key::DOWN) && curSelected != 15 && canmove) {
        scroll(1);
    }
    if (keys.justPressed(engine::Key::UP) && curSelected != 0 && canmove) {
        scroll(-1);
    }
    MusicBeatState::update(elapsed);
}

void Trophy::scroll(int32_t step) {
    engine::G::sound().play(Paths::sound("scrollMenu"));
    curSelected += step;
    canmove = false;
    engine::TweenOptions options;
    options.ease = engine::Ease::backOut;
    options.onComplete = [this](engine::Tween&) { canmove = true; };
    menuItems->forEach([&](const std::shared_ptr<engine::Sprite>& sprite) {
        // The target is computed from where the picture is now, so a step begun halfway through
        // another would leave the rows off their spacing. A step of 1 moves row 1 from 648 to 216.
        engine::Tween::tween(sprite, {{"y", sprite->y - step * rowSpacing}}, 1.0, options);
        sprite->updateHitbox();
    });
}
