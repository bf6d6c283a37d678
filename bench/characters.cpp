// Building the song's characters from the content pack, and their per-frame work.

#include "engine/assets/assets.hpp"
#include "engine/gfx/bitmap_data.hpp"
#include "engine/save/save.hpp"
#include "engine/scene/g.hpp"
#include "engine/util/log.hpp"
#include "game/actors/Character.hpp"
#include "game/actors/Hero.hpp"
#include "game/menus/Caching.hpp"

#include "bench/bench_pack.hpp"

#include <benchmark/benchmark.h>

#include <filesystem>
#include <memory>

namespace {

// The four libraries of the pack, with the character images preloaded as the loading screen
// leaves them.
void loadPack() {
    static const bool loaded = [] {
        engine::setLogSink([](engine::LogLevel, std::string_view) {});
        zestrel::test::loadPackLibraries();
        engine::G::save().data() =
            engine::Value::map({{"antialiasing", true}, {"cacheImages", true}});
        const auto folder =
            std::filesystem::path(ZESTREL_ROOT_DIR) / "assets/shared/images/characters";
        for (const auto& entry : std::filesystem::directory_iterator(folder)) {
            if (entry.path().extension() == ".png") {
                const std::string key = entry.path().stem().string();
                Caching::bitmapData[key] = engine::G::bitmap().add(
                    engine::BitmapData::fromFile(entry.path().string()), false, key);
            }
        }
        return true;
    }();
    (void)loaded;
}

// The opponent, the pal and the player of one song.
void BM_BuildSongCharacters(benchmark::State& state) {
    loadPack();
    for (auto _ : state) {
        auto rival = std::make_shared<Character>(100, 100, "rival");
        auto pal = std::make_shared<Character>(400, 130, "pal");
        auto hero = std::make_shared<Hero>(770, 450, "hero");
        benchmark::DoNotOptimize(hero->numFrames() + pal->numFrames() + rival->numFrames());
    }
}
BENCHMARK(BM_BuildSongCharacters)->Unit(benchmark::kMicrosecond);

// One frame at 120 fps for the three: a sing pose every few frames, a dance every beat.
void BM_UpdateSongCharacters(benchmark::State& state) {
    loadPack();
    Character rival(100, 100, "rival");
    Character pal(400, 130, "pal");
    Hero hero(770, 450, "hero");
    static const char* poses[] = {"singLEFT", "singDOWN", "singUP", "singRIGHT"};
    int frame = 0;
    for (auto _ : state) {
        if (frame % 6 == 0) {
            rival.playAnim(poses[(frame / 6) % 4], true);
            hero.playAnim(poses[(frame / 6 + 1) % 4], true);
        }
        if (frame % 60 == 0) {
            pal.dance();
        }
        rival.update(1.0 / 120);
        pal.update(1.0 / 120);
        hero.update(1.0 / 120);
        ++frame;
    }
}
BENCHMARK(BM_UpdateSongCharacters)->Unit(benchmark::kNanosecond);

} // namespace
