#include "game/options/OptionsMenu.hpp"

#include "engine/text/text.hpp"

void OptionsMenu::create() {
    auto title = std::make_shared<engine::Text>(0, 0, 0, "OPTIONS", 32);
    title->screenCenter();
    add(title);
    MusicBeatState::create();
}
