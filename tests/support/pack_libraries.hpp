#pragma once

#include "engine/assets/assets.hpp"

namespace zestrel::test {

// The generated content pack's four libraries ("songs", "shared", "sm", "default") registered
// and loaded as the start-up does; once per process unless the asset layer was reset since.
// Header-only: the pack's place is known where the tests are compiled.
inline void loadPackLibraries() {
    if (engine::Assets::hasLibrary("shared")) {
        return;
    }
    engine::Assets::reset();
    engine::Assets::setBaseDirectory(ZESTREL_ROOT_DIR);
    for (const char* name : {"songs", "shared", "sm", "default"}) {
        engine::Assets::registerLibrary(name, engine::AssetStore::manifestPath("./", name));
        engine::Assets::loadLibraryNow(name);
    }
}

} // namespace zestrel::test
