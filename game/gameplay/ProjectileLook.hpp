#pragma once

#include "engine/scene/sprite.hpp"

#include <string>
#include <string_view>

// Looks, sounds and timers shared by the battle projectiles.
namespace projectile_look {

// Sparrow frames of "images/<key>" from the "shared" library, with one animation at 24 fps,
// played at once.
void useAtlas(engine::Sprite& sprite, std::string_view key, const std::string& animation,
              const std::string& prefix, bool looped);
// The single image "images/<key>.png", the library picked by the asset paths.
void useImage(engine::Sprite& sprite, std::string_view key);
// A one-shot sound at the default volume.
void playSound(std::string_view key);

} // namespace projectile_look
