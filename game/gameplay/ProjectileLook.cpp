/*
 * Gives projectile sprites their picture and their sound through the asset paths, so a
 * projectile's constructor has to name only a key.
 */
#include "game/gameplay/ProjectileLook.hpp"

#include "engine/audio/sound_front_end.hpp"
#include "game/shell/Paths.hpp"

namespace projectile_look {

namespace {
constexpr double kAtlasFrameRate = 24;
}

void useAtlas(engine::Sprite& sprite, std::string_view key, const std::string& animation,
              const std::string& prefix, bool looped) {
    sprite.setFrames(Paths::sparrowFrames(key, "shared"));
    // The animation is registered under its name first, since play looks it up by that name.
    sprite.animation().addByPrefix(animation, prefix, kAtlasFrameRate, looped);
    sprite.animation().play(animation);
}

void useImage(engine::Sprite& sprite, std::string_view key) {
    sprite.loadGraphic(Paths::imagePath(key));
}

void playSound(std::string_view key) {
    engine::G::sound().play(Paths::sound(key));
}

} // namespace projectile_look
