/*
 * Moves the player's pose chain on once per frame, ahead of the base update; debug mode skips the
 * chain and leaves holdTimer as it stands.
 */
#include "game/actors/Hero.hpp"

#include "engine/util/str.hpp"

using engine::str::endsWith;
using engine::str::startsWith;

namespace {

// Where the idle picks up after a miss, so the recovery looks quicker than a full idle.
constexpr int idleFrameAfterMiss = 10;

} // namespace

Hero::Hero(double x, double y, std::optional<std::string> character)
    : Character(x, y, std::move(character), true) {}

void Hero::update(double elapsed) {
    if (!debugMode) {
        if (startsWith(currentAnimName(), "sing")) {
            holdTimer += elapsed;
        } else {
            holdTimer = 0;
        }
        if (endsWith(currentAnimName(), "miss") && currentAnimFinished()) {
            playAnim("idle", true, false, idleFrameAfterMiss);
        }
        // A miss pose whose name starts with "sing" passes this test too, so the miss check has to
        // come first for it to get the later starting frame.
        if (startsWith(currentAnimName(), "sing") && currentAnimFinished()) {
            playAnim("idle");
        }
        if (currentAnimName() == "firstDeath" && currentAnimFinished()) {
            playAnim("deathLoop");
        }
    }
    Character::update(elapsed);
}
