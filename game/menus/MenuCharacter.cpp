/*
 * Shows a story menu character from one shared atlas, whose animations the constructor registers.
 * setCharacter() takes the key, poses the sprite through bopHead() and then applies offset, size
 * and mirroring from the settings table. A key therefore has to match an animation name, or a
 * -left and -right pair for a two-step dancer, and should have a row in the table.
 */
#include "game/menus/MenuCharacter.hpp"

#include "engine/save/save.hpp"
#include "engine/scene/g.hpp"
#include "engine/util/log.hpp"
#include "game/shell/Paths.hpp"

#include <numeric>
#include <vector>

namespace {

// Both ends are included: range(15, 29) yields 15 frames. The end must not be lower than from - 1,
// since the count is cast to an unsigned type.
std::vector<int> range(int from, int to) {
    std::vector<int> frames(size_t(to - from + 1));
    std::iota(frames.begin(), frames.end(), from);
    return frames;
}

std::vector<int> palLeftFrames() {
    std::vector<int> frames{30};
    const auto rest = range(0, 14);
    frames.insert(frames.end(), rest.begin(), rest.end());
    return frames;
}

// Keys listed here need -left and -right animations in the constructor; other keys play the
// animation that bears their own name.
bool twoStepDancer(const std::string& key) {
    return key == "pal" || key == "imps";
}

} // namespace

const std::map<std::string, CharacterSetting> MenuCharacter::settings = [] {
    std::map<std::string, CharacterSetting> table;
    table.try_emplace("hero", 0, -20, 1.0, true);
    table.try_emplace("pal", 50, 80, 1.5, true);
    table.try_emplace("rival", -15, 130, 1.0, false);
    table.try_emplace("imps", 20, 30, 1.0, false);
    table.try_emplace("ziggy", 0, 0, 1.0, true);
    table.try_emplace("diva", -30, 140, 0.85, false);
    table.try_emplace("duo-winter", 100, 130, 1.8, false);
    table.try_emplace("idol", -40, -45, 1.4, false);
    return table;
}();

MenuCharacter::MenuCharacter(int32_t x, int32_t y, double scale, bool flipped_)
    : engine::Sprite(x, y), flipped(flipped_) {
    antialiasing = engine::G::save().data().get("antialiasing").toBool();
    setFrames(Paths::sparrowFrames(atlas));

    auto& anims = animation();
    anims.addByPrefix("hero", "HERO idle dance white", 24, false);
    anims.addByPrefix("heroConfirm", "HERO HEY!!", 24, false);
    anims.addByIndices("pal-left", "PAL Dancing Beat WHITE", palLeftFrames(), "", 24, false);
    anims.addByIndices("pal-right", "PAL Dancing Beat WHITE", range(15, 29), "", 24, false);
    anims.addByPrefix("rival", "Rival idle dance BLACK LINE", 24, false);
    anims.addByIndices("imps-left", "imps dance idle BLACK LINES", {0, 2, 6}, "", 12, false);
    anims.addByIndices("imps-right", "imps dance idle BLACK LINES", {8, 10, 12, 14}, "", 12, false);
    anims.addByPrefix("ziggy", "Ziggy Idle Dance", 24, false);
    anims.addByPrefix("diva", "Diva Idle BLACK LINES", 24, false);
    anims.addByPrefix("duo-winter", "Duo Winter Idle", 24, false);
    anims.addByPrefix("idol", "IDOL idle Black Lines", 24, false);

    setGraphicSize(int(width * scale));
    updateHitbox();
}

void MenuCharacter::bopHead(bool lastFrame) {
    // An empty key is a hidden slot: it has no pose to dance to.
    if (character.empty()) {
        return;
    }
    std::string name;
    if (twoStepDancer(character)) {
        // Flipped before use, so from the initial false pal plays pal-left first and pal-right
        // next.
        danceLeft = !danceLeft;
        name = character + (danceLeft ? "-left" : "-right");
    } else {
        // The confirmation plays on to its end.
        if (animation().name() == "heroConfirm") {
            return;
        }
        name = character;
    }
    animation().play(name, true);
    if (lastFrame) {
        animation().finish();
    }
}

void MenuCharacter::setCharacter(const std::string& key) {
    // Hiding a slot stores the empty key, so showing the same character again later counts as a
    // change and poses it afresh.
    const bool sameCharacter = key == character;
    character = key;
    if (key.empty()) {
        visible = false;
        return;
    }
    visible = true;
    if (!sameCharacter) {
        // A new character appears on the last frame of its dance instead of moving at once.
        bopHead(true);
    }
    static const CharacterSetting unplaced;
    const auto found = settings.find(key);
    if (found == settings.end()) {
        // Shown as drawn in the atlas: no offset, its constructed size, the slot's facing.
        engine::warnOnce("menu character " + key,
                         "no story menu placement for the character \"" + key + "\"");
    }
    const CharacterSetting& setting = found == settings.end() ? unplaced : found->second;
    offset = {double(setting.x), double(setting.y)};
    // No updateHitbox() follows, so width keeps the size set by the constructor and repeated calls
    // don't compound the scale: with a width of 200, pal is sized to 300 each time.
    setGraphicSize(int(width * setting.scale));
    flipX = setting.mirrors(flipped);
}
