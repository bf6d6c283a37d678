#pragma once

// Shared set-up of the extras screens' tests: the menu tests' headless game over the generated
// pack (or a small pack of the test's own), with the statics these screens keep put back, web
// addresses recorded instead of opened, and the program's end recorded instead of taken.
#include "../menus/menu_fixture.hpp"

#include "engine/input/mouse.hpp"
#include "engine/util/random.hpp"
#include "engine/util/url.hpp"
#include "game/extras/Extra.hpp"
#include "game/extras/FunState.hpp"
#include "game/extras/Jukebox.hpp"

#include <string>
#include <vector>

namespace extras_test {

inline void resetExtrasStatics() {
    Jukebox::songs.clear();
    Jukebox::songData.clear();
    Jukebox::curSelected = 0;
    Jukebox::curDifficulty = 1;
    Jukebox::rate = 1.0;
    Extra::songs.clear();
    Extra::songData.clear();
    Extra::curSelected = 0;
    Extra::curDifficulty = 1;
    FunState::exitProgram = nullptr;
}

class ExtrasTest : public menus_test::MenuTest {
protected:
    void SetUp() override {
        MenuTest::SetUp();
        resetExtrasStatics();
        engine::Random::uniformStream().setSeed(5);
        engine::setOpenURLHook([this](const std::string& url) {
            opened.push_back(url);
            return true;
        });
        FunState::exitProgram = [this](int code) { exitCodes.push_back(code); };
    }
    void TearDown() override {
        engine::setOpenURLHook({});
        MenuTest::TearDown();
        resetExtrasStatics();
    }
    // The generated pack with player one and the setting defaults.
    void useDemoPack() {
        useGeneratedPack();
        startPlayers();
    }

    // Frames of `seconds` at 60 per second.
    void wait(double seconds) { game->steps(int(seconds * 60 + 0.5)); }
    // A left click (down, then up) at a point of the game area.
    void click(int x, int y) {
        engine::Input::inject(engine::scripted::mouseMove(x, y));
        engine::Input::inject(engine::scripted::mouseButton(true, x, y));
        engine::Input::feedInjected();
        game->step();
        engine::Input::inject(engine::scripted::mouseButton(false, x, y));
        engine::Input::feedInjected();
        game->step();
    }
    // A seed of the gameplay stream whose first roll in [0, 100) meets `wanted`.
    template <typename Wanted> static int64_t seedWhoseRoll(Wanted&& wanted) {
        for (int64_t seed = 1; seed < 100000; ++seed) {
            engine::Random probe(seed);
            if (wanted(probe.real(0, 100))) {
                return seed;
            }
        }
        return -1;
    }
    // The cache key of the picture a sprite shows: the asset id it was loaded from.
    static std::string graphicKey(const engine::Sprite& sprite) {
        auto graphic = sprite.graphic();
        return graphic ? graphic->key() : "";
    }

    std::vector<std::string> opened;
    std::vector<int> exitCodes;
};

} // namespace extras_test
