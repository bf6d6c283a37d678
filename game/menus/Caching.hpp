#pragma once

#include "engine/scene/graphic.hpp"
#include "engine/scene/state.hpp"

#include <map>
#include <memory>
#include <string>

// The first screen: binds the save slot, creates the players' controls and applies the save
// defaults, then shows that it is loading.
class Caching : public engine::StateOf<Caching> {
public:
    static constexpr const char* saveSlot = "zestrel";

    // Character images preloaded at start-up, by file name without ".png"; filled by the
    // loading work while the `cacheImages` setting is on.
    static std::map<std::string, std::shared_ptr<engine::Graphic>> bitmapData;

    void create() override;
};
