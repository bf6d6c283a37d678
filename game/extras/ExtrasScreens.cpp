/*
 * Builds the background, music and camera set-up that the extras screens have in common. The two
 * music functions work as a pair: one starts the theme when a screen opens, the other is called
 * every frame to bring the volume up.
 */
#include "game/extras/ExtrasScreens.hpp"

#include "engine/audio/sound_front_end.hpp"
#include "engine/save/save.hpp"
#include "engine/scene/camera.hpp"
#include "engine/scene/g.hpp"
#include "engine/scene/sprite.hpp"
#include "game/shell/Paths.hpp"

namespace extras_screens {

std::shared_ptr<engine::Sprite> menuBackground() {
    auto bg = std::make_shared<engine::Sprite>();
    bg->loadGraphic(Paths::imagePath("Vs_quorvane_menu_1"));
    bg->scrollFactor = {0, 0.1};
    // The factor applies to the loaded picture's width, so loading comes first; 1280 becomes 1408.
    // The hitbox is then updated before centring, so that the enlarged size is the one centred.
    bg->setGraphicSize(int(bg->width * 1.1));
    bg->updateHitbox();
    bg->screenCenter();
    bg->antialiasing = engine::G::save().data().get("antialiasing").toBool();
    return bg;
}

void startMenuMusic() {
    auto& sound = engine::G::sound();
    // Music that is loaded but stopped also counts as absent and is replaced by the theme.
    if (!sound.music() || !sound.music()->playing()) {
        sound.playMusic(Paths::musicPath("menuTheme"));
    }
}

void fadeInMenuMusic() {
    const auto& music = engine::G::sound().music();
    // A frame of 0.016 seconds adds 0.008, so silence reaches 0.8 in about 1.6 seconds. The last
    // addition is not clamped and may end slightly above.
    if (music && music->volume() < 0.8) {
        music->setVolume(music->volume() + 0.5 * engine::G::elapsed());
    }
}

std::shared_ptr<engine::Object> fixedCameraTarget() {
    auto target = std::make_shared<engine::Object>(0, 0, 0, 0);
    engine::G::camera()->follow(target, engine::FollowStyle::LOCKON, 0);
    return target;
}

} // namespace extras_screens
