#pragma once

#include "engine/audio/sound_front_end.hpp"
#include "engine/fx/timer.hpp"
#include "engine/fx/tween.hpp"
#include "engine/save/save.hpp"
#include "engine/scene/g.hpp"
#include "engine/util/random.hpp"
#include "engine/util/value.hpp"
#include "game/shell/Paths.hpp"
#include "tests/support/headless_game.hpp"
#include "tests/support/pack_libraries.hpp"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <string_view>

namespace battle_test {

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
        zestrel::test::loadPackLibraries();
        engine::G::sound().useNullDevice();
        engine::G::save().data() = engine::Value::map();
        engine::G::save().data().set("antialiasing", true);
        engine::G::random().setSeed(1234);
        engine::Random::uniformStream().setSeed(5678);
        // Every song is played after the level switch.
        Paths::setCurrentLevel("week1");
        game = std::make_unique<zestrel::test::HeadlessGame>([this] { return firstState(); });
    }
    void TearDown() override {
        // As a state switch does: what the timers and tweens hold goes with the game.
        engine::Timer::globalManager().clear();
        engine::Tween::globalManager().clear();
        game.reset();
        engine::G::sound().reset();
        engine::G::save().data() = engine::Value::map();
        Paths::currentLevel.reset();
    }
    virtual std::shared_ptr<engine::State> firstState() {
        return std::make_shared<engine::State>();
    }

    engine::State& state() { return *game->game().state(); }
    void frames(int n, double elapsed = kFrame) { game->steps(n, elapsed); }

    std::unique_ptr<zestrel::test::HeadlessGame> game;
};

} // namespace battle_test

#include "engine/input/input.hpp"
#include "engine/input/scripted.hpp"
#include "engine/scene/camera.hpp"
#include "game/actors/Hero.hpp"
#include "game/gameplay/BattleToken.hpp"
#include "game/gameplay/PlayState.hpp"

#include <fstream>
#include <functional>
#include <map>
#include <sstream>

namespace battle_test {

// The session with only what the battle box needs: its cameras, the player character and the
// heart. Each frame is the session's own frame update.
class BoxSession : public PlayState {
public:
    void create() override {
        instance = this;
        camHUD = std::make_shared<engine::Camera>();
        camBattle = std::make_shared<engine::Camera>();
        engine::G::cameras().add(camHUD);
        engine::G::cameras().add(camBattle);
        hero = std::make_shared<Hero>(770, 450, "hero-pixel");
        buildBattleToken();
    }
};

// A headless session at 120 frames per second with the battle box's pieces, scripted keys and a
// clock of its own.
class BoxTest : public BattleTest {
protected:
    void SetUp() override {
        engine::Input::shutdown();
        engine::Input::install();
        PlayState::SONG.reset();
        BattleTest::SetUp();
        session = game->state<BoxSession>();
        ASSERT_TRUE(session);
    }
    std::shared_ptr<engine::State> firstState() override { return std::make_shared<BoxSession>(); }
    void TearDown() override {
        session.reset();
        game.reset();
        PlayState::hero.reset();
        engine::Input::uninstall();
        engine::Input::shutdown();
        BattleTest::TearDown();
    }

    // Steps one frame and counts the session's clock.
    void frame(double elapsed = kFrame) {
        game->step(elapsed);
        seconds += elapsed;
    }
    // Frames until `until` seconds have passed on the clock, calling `each` after every one.
    void runUntil(double until, const std::function<void()>& each = nullptr) {
        while (seconds + 1e-9 < until) {
            frame();
            if (each) {
                each();
            }
        }
    }
    static void press(int key) {
        engine::Input::inject(engine::scripted::keyDown(key));
        engine::Input::feedInjected();
    }
    static void release(int key) {
        engine::Input::inject(engine::scripted::keyUp(key));
        engine::Input::feedInjected();
    }
    static int size(const PlayState::SpriteGroupPtr& group) { return group ? group->length() : 0; }

    std::shared_ptr<BoxSession> session;
    double seconds = 0;
};

// The moments at which groups change size, written beside the test output for reading.
class Schedule {
public:
    void watch(std::string name, std::function<int()> count) {
        watched_.push_back({std::move(name), std::move(count), 0});
    }
    void sample(double seconds) {
        for (auto& w : watched_) {
            int now = w.count();
            if (now != w.last) {
                text_ << "| " << seconds << " | " << w.name << " | " << now - w.last << " | " << now
                      << " |\n";
                events_[w.name].push_back({seconds, now - w.last});
                w.last = now;
            }
        }
    }
    // (time, change) of a group's size, in order.
    const std::vector<std::pair<double, int>>& events(const std::string& name) {
        return events_[name];
    }
    void write() const {
        const char* test = ::testing::UnitTest::GetInstance()->current_test_info()->name();
        std::ofstream out(std::string(ZESTREL_TEST_OUTPUT_DIR) + "/schedule-" + test + ".md");
        out << "| t (s) | group | change | size |\n|---|---|---|---|\n" << text_.str();
    }

private:
    struct Watched {
        std::string name;
        std::function<int()> count;
        int last;
    };
    std::vector<Watched> watched_;
    std::map<std::string, std::vector<std::pair<double, int>>> events_;
    std::ostringstream text_;
};

} // namespace battle_test
