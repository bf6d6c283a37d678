#pragma once

#include "engine/anim/atlas_frames.hpp"
#include "engine/gfx/bitmap_data.hpp"
#include "engine/scene/g.hpp"
#include "engine/scene/graphic.hpp"
#include "engine/util/log.hpp"

#include <memory>
#include <string>
#include <vector>

namespace anim_test {

// A blank sheet under its own key, for atlases whose pixels do not matter.
inline std::shared_ptr<engine::Graphic> sheet(int w = 256, int h = 256,
                                              const std::string& key = "test-sheet") {
    auto bitmap = std::make_shared<engine::BitmapData>(w, h, true, 0xFF808080);
    bitmap->setKey(key);
    return engine::G::bitmap().add(bitmap, true, key);
}

// One SubTexture line per name, each 10 × 10 at its own place.
inline std::string sparrowOf(const std::vector<std::string>& names) {
    std::string xml = "<?xml version=\"1.0\"?>\n<TextureAtlas imagePath=\"t.png\">\n";
    int i = 0;
    for (const auto& n : names) {
        xml += "  <SubTexture name=\"" + n + "\" x=\"" + std::to_string((i % 16) * 12) + "\" y=\"" +
               std::to_string((i / 16) * 12) + "\" width=\"10\" height=\"10\"/>\n";
        ++i;
    }
    return xml + "</TextureAtlas>\n";
}

// Collects log lines while alive.
class LogCapture {
public:
    LogCapture() {
        engine::setLogSink(
            [this](engine::LogLevel, std::string_view text) { lines.emplace_back(text); });
    }
    ~LogCapture() { engine::setLogSink({}); }
    bool any(const std::string& part) const {
        for (const auto& l : lines) {
            if (l.find(part) != std::string::npos) {
                return true;
            }
        }
        return false;
    }
    std::vector<std::string> lines;
};

} // namespace anim_test
