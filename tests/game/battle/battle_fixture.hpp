#pragma once

#include "engine/assets/assets.hpp"
#include "engine/audio/sound_front_end.hpp"
#include "engine/save/save.hpp"
#include "engine/scene/g.hpp"
#include "engine/util/random.hpp"
#include "engine/util/value.hpp"
#include "game/shell/Paths.hpp"
#include "tests/support/headless_game.hpp"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <string_view>

namespace battle_test {

// The generated content pack's four libraries, as the start-up loads them.
inline void loadContentPack() {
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

// Sounds started so far whose id ends in "/<key>.ogg".
inline int soundsPlayed(std::string_view key) {
    const std::string tail = "/" + std::string(key) + ".ogg";
    int count = 0;
    for (const auto& sound : engine::G::sound().list().members()) {
        const auto& data = sound ? sound->data() : nullptr;
        if (data && data->name().size() >= tail.size() &&
            data->name().compare(data->name().size() - tail.size(), tail.size(), tail) == 0) {
            ++count;
        }
    }
    return count;
}

// A headless game on a plain state, the content pack, a null audio device and seeded random
// streams.
class BattleTest : public ::testing::Test {
protected:
    static constexpr double kFrame = 1.0 / 120; // the default frame rate

    void SetUp() override {
        loadContentPack();
        engine::G::sound().useNullDevice();
        engine::G::save().data() = engine::Value::map();
        engine::G::save().data().set("antialiasing", true);
        engine::G::random().setSeed(1234);
        engine::Random::uniformStream().setSeed(5678);
        game = std::make_unique<zestrel::test::HeadlessGame>(
            [] { return std::make_shared<engine::State>(); });
    }
    void TearDown() override {
        game.reset();
        engine::G::sound().reset();
        engine::G::save().data() = engine::Value::map();
    }

    engine::State& state() { return *game->game().state(); }
    void frames(int n, double elapsed = kFrame) { game->steps(n, elapsed); }

    std::unique_ptr<zestrel::test::HeadlessGame> game;
};

} // namespace battle_test
