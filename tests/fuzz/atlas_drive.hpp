#pragma once

// What a game object does with the frames of an atlas: animations by name prefix and by frame
// numbers, played through, with the sprite's size following each frame. Shared by the atlas
// fuzz targets.

#include "engine/anim/atlas_frames.hpp"
#include "engine/gfx/bitmap_data.hpp"
#include "engine/scene/frame.hpp"
#include "engine/scene/g.hpp"
#include "engine/scene/graphic.hpp"
#include "engine/scene/sprite.hpp"

#include <cstdlib>
#include <memory>
#include <string>

namespace atlas_fuzz {

inline std::shared_ptr<engine::Graphic> sheet() {
    static std::shared_ptr<engine::Graphic> graphic = [] {
        auto bitmap = std::make_shared<engine::BitmapData>(64, 64, true, 0xFF808080);
        bitmap->setKey("fuzz-sheet");
        return engine::G::bitmap().add(bitmap, true, "fuzz-sheet");
    }();
    return graphic;
}

// The name without its trailing digits: the prefix animations are added by.
inline std::string prefixOf(const std::string& name) {
    size_t end = name.size();
    while (end > 0 && name[end - 1] >= '0' && name[end - 1] <= '9') {
        --end;
    }
    return name.substr(0, end);
}

inline void drive(const std::shared_ptr<engine::FrameCollection>& frames) {
    if (!frames) {
        return;
    }
    if (frames->parent() != sheet()) {
        std::abort();
    }
    engine::Sprite sprite;
    sprite.setFrames(frames);
    const int shown = frames->size() < 8 ? frames->size() : 8;
    for (int i = 0; i < shown; ++i) {
        const engine::Frame* frame = frames->at(i);
        // Unnamed frames are allowed (nothing looks them up by name).
        if (!frame || (!frame->name.empty() && frames->byName(frame->name) == nullptr)) {
            std::abort();
        }
        const std::string prefix = prefixOf(frame->name);
        const std::string name = "a" + std::to_string(i);
        sprite.animation().addByPrefix(name, prefix, 24, i % 2 == 0, i % 3 == 0);
        sprite.animation().addByIndices(name + "i", prefix, {0, 1, 2, 30, -1}, "", 12, false);
        sprite.animation().play(name, true);
        for (int step = 0; step < 4; ++step) {
            sprite.update(0.05);
        }
        sprite.animation().play(name + "i", true, true);
        sprite.update(0.2);
        sprite.updateHitbox();
    }
}

} // namespace atlas_fuzz
