/*
 * Draws a plain screen with a centred title and detail line, and leaves through the back factory
 * when the back control fires. The factory is called at that moment, so the next screen isn't
 * built before it is needed.
 */
#include "game/menus/PendingScreen.hpp"

#include "engine/audio/sound_front_end.hpp"
#include "engine/scene/g.hpp"
#include "engine/scene/sprite.hpp"
#include "engine/text/text.hpp"
#include "game/shell/Controls.hpp"
#include "game/shell/Paths.hpp"

PendingScreen::PendingScreen(std::string title, std::string detail, Factory back)
    : title(std::move(title)), detail(std::move(detail)), back(std::move(back)) {}

void PendingScreen::create() {
    auto background = std::make_shared<engine::Sprite>();
    background->makeGraphic(engine::G::width(), engine::G::height(), 0xFF202030);
    add(background);

    titleText = std::make_shared<engine::Text>(0, 0, engine::G::width(), title, 48);
    titleText->setFormat(Paths::fontPath("retro.ttf"), 48, engine::Color::WHITE, "center");
    titleText->screenCenter();
    // Shifted after centring, which would otherwise overwrite the offset.
    titleText->y -= 40;
    add(titleText);

    detailText = std::make_shared<engine::Text>(0, 0, engine::G::width(), detail, 24);
    detailText->setFormat(Paths::fontPath("retro.ttf"), 24, 0xFFC0C0C0, "center");
    detailText->screenCenter();
    detailText->y += 30;
    add(detailText);
    MusicBeatState::create();
}

void PendingScreen::update(double elapsed) {
    MusicBeatState::update(elapsed);
    // With an empty factory the screen ignores the back control. leaving_ is set before the
    // switch, so later updates can't repeat the sound or build a second screen.
    if (!leaving_ && back && controls()._back->check()) {
        leaving_ = true;
        engine::G::sound().play(Paths::sound("cancelMenu"));
        engine::G::switchState(back());
    }
}
