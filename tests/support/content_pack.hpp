#pragma once

#include "engine/assets/assets.hpp"

#include <string>

namespace zestrel::test {

// Registers and loads the four libraries of the generated content pack from the runnable tree
// as start-up does, after dropping whatever the asset system held. Returns the name of the
// first library that failed to load, empty when all did. Inline: the tree's place is known to
// the test programs only.
inline std::string loadContentPack() {
    engine::Assets::reset();
    engine::Assets::setBaseDirectory(ZESTREL_ROOT_DIR);
    for (const char* name : {"songs", "shared", "sm", "default"}) {
        engine::Assets::registerLibrary(name, std::string(ZESTREL_ROOT_DIR "/manifest/") + name +
                                                  ".json");
        if (!engine::Assets::loadLibraryNow(name)) {
            return name;
        }
    }
    return "";
}

} // namespace zestrel::test
