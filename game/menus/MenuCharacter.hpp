#pragma once

#include "engine/scene/sprite.hpp"
#include "game/actors/CharacterSetting.hpp"

#include <cstdint>
#include <map>
#include <string>

// One of the story menu's three characters: a character's idle or dance from the shared menu
// atlas, placed, sized and mirrored by its entry in `settings`. Hidden while its key is empty.
class MenuCharacter : public engine::Sprite {
public:
    MenuCharacter(int32_t x, int32_t y, double scale, bool flipped);

    // Key of the character shown; empty hides the sprite.
    std::string character;
    // The slot is mirrored.
    bool flipped = false;
    // The last step of a two-step dancer went left.
    bool danceLeft = false;

    // The idle (or the next dance step), restarted; `lastFrame` jumps to its end at once.
    void bopHead(bool lastFrame = false);
    void setCharacter(const std::string& key);

    // Placement of every character the menu knows.
    static const std::map<std::string, CharacterSetting> settings;

    static constexpr const char* atlas = "campaign_menu_UI_characters";
};
