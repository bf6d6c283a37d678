/*
 * Supplies stateless helpers for game-over screens: two build objects that the caller must add to
 * its scene itself, the others act on the shared clock, camera and sound. The result of playCrack
 * lets a caller go on to other cues when the frame was not one of the cracks.
 */
#include "game/overlays/GameOverPieces.hpp"

#include "engine/audio/sound_front_end.hpp"
#include "engine/scene/camera.hpp"
#include "engine/scene/g.hpp"
#include "engine/text/type_text.hpp"
#include "game/overlays/SongExits.hpp"
#include "game/shell/Conductor.hpp"
#include "game/shell/Paths.hpp"

namespace game_over_pieces {

std::shared_ptr<engine::Sprite> makeToken(double x, double y) {
    auto token = std::make_shared<engine::Sprite>(x, y);
    token->setFrames(Paths::sparrowFrames("orbs_lo", "shared"));
    token->updateHitbox();
    token->animation().addByPrefix("lmfao", "orb flash when they", 24, false);
    token->flipX = true;
    return token;
}

std::shared_ptr<engine::TypeText> makeLine(const std::string& text, double dx, double dy) {
    auto line = std::make_shared<engine::TypeText>(0, 0, engine::G::width(), text, 32);
    // Centring happens at the constructor's size of 32; the font and size 45 set below do not
    // centre the line again.
    line->screenCenter();
    line->updateHitbox();
    line->x += dx;
    line->y += dy;
    line->setFont(Paths::fontPath("CASUAL.TTF"));
    line->setSize(45);
    line->setColor(engine::Color::WHITE);
    line->sounds = {engine::G::sound().load(
        Paths::sound("quorvane_dialouge_sound_incase_we_dont_have_real_voices"), 0.7)};
    return line;
}

void stillClockAndCamera() {
    Conductor::songPosition = 0;
    Conductor::changeBPM(100);
    const auto& camera = engine::G::camera();
    camera->scroll = {0, 0};
    // With no target left, the camera has nothing to follow away from the origin.
    camera->target = nullptr;
}

bool playCrack(int frame) {
    if (frame != firstCrack && frame != secondCrack) {
        return false;
    }
    engine::G::sound().play(Paths::sound(frame == firstCrack ? "break1" : "break2"), 1);
    return true;
}

void retryWithJingle() {
    // The music slot can be empty, hence the check before stopping it.
    if (const auto& music = engine::G::sound().music()) {
        music->stop();
    }
    engine::G::sound().play(Paths::musicPath("retryJingle"), 1);
    song_exits::fadeToRetry(false);
}

} // namespace game_over_pieces
