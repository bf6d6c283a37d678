// One frame of the battle box at its fullest: the carriers of every wave (never removed), the
// spade bullets of the heart-and-spade wave and the final attack still flying, homing hearts and
// scythes, the big scythes, and every living projectile tested pixel-exactly against the heart.
#include "engine/assets/assets.hpp"
#include "engine/audio/sound_front_end.hpp"
#include "engine/fx/timer.hpp"
#include "engine/fx/tween.hpp"
#include "engine/gfx/null_renderer.hpp"
#include "engine/save/save.hpp"
#include "engine/scene/camera.hpp"
#include "engine/scene/g.hpp"
#include "engine/scene/game.hpp"
#include "engine/util/random.hpp"
#include "engine/util/value.hpp"
#include "game/gameplay/BattleToken.hpp"
#include "game/gameplay/PlayState.hpp"
#include "game/gameplay/Spadebullet.hpp"
#include "game/shell/Paths.hpp"

#include "bench/bench_pack.hpp"

#include <benchmark/benchmark.h>

#include <memory>

namespace {

constexpr double kFrame = 1.0 / 120;

void loadPack() {
    static bool loaded = false;
    if (loaded) {
        return;
    }
    zestrel::test::loadPackLibraries();
    engine::G::sound().useNullDevice();
    engine::G::save().data().set("antialiasing", true);
    Paths::setCurrentLevel("week1");
    loaded = true;
}

// The session with its battle cameras and heart only; its frames are the session's own.
class BattleOnly : public PlayState {
public:
    void create() override {
        instance = this;
        camHUD = std::make_shared<engine::Camera>();
        camBattle = std::make_shared<engine::Camera>();
        engine::G::cameras().add(camHUD);
        engine::G::cameras().add(camBattle);
        buildBattleToken();
    }
};

struct Battle {
    std::shared_ptr<engine::Game> game;
    std::shared_ptr<BattleOnly> session;
    double seconds = 0;

    Battle() {
        loadPack();
        engine::G::random().setSeed(7);
        engine::Random::uniformStream().setSeed(11);
        game = std::make_shared<engine::Game>(
            1280, 720, [] { return std::make_shared<BattleOnly>(); }, 1, 60, 60);
        game->renderer();
        game->start();
        session = std::dynamic_pointer_cast<BattleOnly>(game->state());
    }
    ~Battle() {
        engine::Timer::globalManager().clear();
        engine::Tween::globalManager().clear();
    }
    void runUntil(double until) {
        while (seconds < until) {
            game->step(kFrame);
            seconds += kFrame;
        }
    }
    // The whole battle as the song runs it, up to the busiest moment of the final attack.
    void playToTheFinalAttack() {
        session->getfake();
        session->healthBattle = 1e9; // the frames are timed, not the death
        runUntil(40);
        session->battleBombTime();
        runUntil(62);
        session->finalAttack();
        runUntil(62 + 17);
    }
};

int livingProjectiles(const PlayState& session) {
    int count = 0;
    for (const auto& group : {session.spadebullet, session.heartbull, session.scythebullet,
                              session.slight, session.scythelight}) {
        count += group ? group->countLiving() : 0;
    }
    return count;
}

// The last two seconds of the final attack, one frame per iteration: the last ticks of all
// three waves and their bursts, with everything spawned before still in play.
void BM_FinalAttackFrame(benchmark::State& state) {
    Battle battle;
    battle.playToTheFinalAttack();
    state.counters["projectiles"] = livingProjectiles(*battle.session);
    state.counters["members"] = double(battle.session->members().size());
    for (auto _ : state) {
        battle.game->step(kFrame);
    }
}
BENCHMARK(BM_FinalAttackFrame)->Unit(benchmark::kMicrosecond)->Iterations(240);

// The worst case for the pixel test: every spade bullet over the heart at once.
void BM_AllBulletsOnTheHeart(benchmark::State& state) {
    Battle battle;
    battle.session->getfake();
    battle.runUntil(1.1);
    battle.session->healthBattle = 1e9;
    battle.session->realfakemode = true;
    const auto& heart = *battle.session->ball;
    // As many spade bullets as the two spade waves can release.
    for (int i = 0; i < 416; ++i) {
        battle.session->spadebullet->add(
            std::make_shared<Spadebullet>(heart.x - 4 + i % 8, heart.y - 4 + i / 52, "none"));
    }
    state.counters["projectiles"] = livingProjectiles(*battle.session);
    for (auto _ : state) {
        battle.game->step(kFrame);
    }
}
BENCHMARK(BM_AllBulletsOnTheHeart)->Unit(benchmark::kMicrosecond)->Iterations(240);

} // namespace
