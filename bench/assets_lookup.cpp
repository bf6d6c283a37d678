// Asset lookups run for every sprite, sound and text list a screen loads, twice per unqualified
// key once a level is set (level library, then "shared").
#include "engine/assets/asset_store.hpp"
#include "engine/gfx/image.hpp"

#include <benchmark/benchmark.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

namespace {

// Builds a throwaway content pack on disk and holds an AssetStore loaded over it. The lookups
// below name files this constructor writes, so the two must change together.
class Pack {
public:
    Pack() {
        // mkdtemp replaces the six X characters in place, so it needs a writable buffer rather
        // than a literal.
        std::string pattern = std::filesystem::temp_directory_path() / "zestrel-bench-XXXXXX";
        // The trailing slash lets every later path be formed by plain concatenation.
        root_ = std::string(::mkdtemp(pattern.data())) + "/";
        for (const char* library : {"default", "shared"}) {
            std::string name = library;
            // The default library sits directly in assets/, so the folder of "shared" lies inside
            // it.
            std::string folder = name == "default" ? "assets/" : "assets/" + name + "/";
            write("manifest/" + name + ".json", "{\"root\": \"" + folder + "\"}");
            // Each group gets 50 files, and sprite507 lands in group7 because 507 % 20 is 7. The
            // files are empty: existence checks need only their names.
            for (int i = 0; i < 1000; ++i) {
                write(folder + "images/group" + std::to_string(i % 20) + "/sprite" +
                          std::to_string(i) + ".png",
                      "");
            }
            store.setBaseDirectory(root_);
            store.registerLibrary(name, engine::AssetStore::manifestPath("./", name));
        }
        // getImage needs pixels to decode, which the empty sprite files cannot give.
        engine::Image(16, 16, 0xFF336699).savePNG(root_ + "assets/images/tile.png");
        // An atlas description of the size the notes and characters have (~50 KB).
        std::string atlas = "<TextureAtlas imagePath=\"NOTE_assets.png\">\n";
        for (int i = 0; i < 500; ++i) {
            atlas += "  <SubTexture name=\"arrow confirm" + std::to_string(10000 + i) +
                     "\" x=\"0\" y=\"0\" width=\"154\" height=\"157\"/>\n";
        }
        write("assets/shared/images/NOTE_assets.xml", atlas + "</TextureAtlas>\n");
        // Loading comes after the tile and the atlas are written, so both are on disk by then.
        store.loadLibraryNow("shared");
        store.loadLibraryNow("default");
    }
    ~Pack() { std::filesystem::remove_all(root_); }

    engine::AssetStore store;

private:
    // Parent folders are made first because ofstream does not create them. The temporary stream
    // closes at the end of its statement, so the content is flushed before the next step.
    void write(const std::string& relative, const std::string& content) {
        std::filesystem::path path = root_ + relative;
        std::filesystem::create_directories(path.parent_path());
        std::ofstream(path) << content;
    }
    std::string root_;
};

// The pack is built on the first call, ahead of the caller's timed loop, and removed at program
// exit. The benchmarks share its store, along with whatever state that store keeps between them.
Pack& pack() {
    static Pack instance;
    return instance;
}

void BM_ExistsHit(benchmark::State& state) {
    auto& store = pack().store;
    for (auto _ : state) {
        benchmark::DoNotOptimize(store.exists("shared:assets/shared/images/group7/sprite507.png",
                                              engine::AssetType::Image));
    }
}
BENCHMARK(BM_ExistsHit);

// The constructor registers only "default" and "shared", so the week2 prefix names a library the
// store was never given.
void BM_ExistsUnregisteredLevel(benchmark::State& state) {
    auto& store = pack().store;
    for (auto _ : state) {
        benchmark::DoNotOptimize(store.exists("week2:assets/week2/images/group7/sprite507.png",
                                              engine::AssetType::Image));
    }
}
BENCHMARK(BM_ExistsUnregisteredLevel);

// The library and the group7 folder are real; only the file name is absent.
void BM_ExistsMissInLibrary(benchmark::State& state) {
    auto& store = pack().store;
    for (auto _ : state) {
        benchmark::DoNotOptimize(store.exists("shared:assets/shared/images/group7/nothing.png",
                                              engine::AssetType::Image));
    }
}
BENCHMARK(BM_ExistsMissInLibrary);

// The file was written as assets/images/group7/sprite507.png, so this key differs from it in
// letter case alone, and it carries no library prefix.
void BM_ExistsLetterCaseFolded(benchmark::State& state) {
    auto& store = pack().store;
    for (auto _ : state) {
        benchmark::DoNotOptimize(store.exists("assets/Images/Group7/SPRITE507.png"));
    }
}
BENCHMARK(BM_ExistsLetterCaseFolded);

void BM_GetImageCached(benchmark::State& state) {
    auto& store = pack().store;
    // Asking once before the loop keeps the first load out of the timing.
    store.getImage("assets/images/tile.png");
    for (auto _ : state) {
        benchmark::DoNotOptimize(store.getImage("assets/images/tile.png"));
    }
}
BENCHMARK(BM_GetImageCached);

// Atlas loads ask for their description once per sprite built (every note, every character).
void BM_GetTextAtlas(benchmark::State& state) {
    auto& store = pack().store;
    for (auto _ : state) {
        benchmark::DoNotOptimize(store.getText("shared:assets/shared/images/NOTE_assets.xml"));
    }
}
BENCHMARK(BM_GetTextAtlas);

void BM_LoadLibraryScan(benchmark::State& state) {
    auto& base = pack().store;
    for (auto _ : state) {
        // A new store per iteration means no earlier load can shorten this one; its setup and
        // destruction are timed too.
        engine::AssetStore store;
        store.setBaseDirectory(base.baseDirectory());
        store.registerLibrary("default", engine::AssetStore::manifestPath("./", "default"));
        benchmark::DoNotOptimize(store.loadLibraryNow("default"));
    }
}
BENCHMARK(BM_LoadLibraryScan)->Unit(benchmark::kMillisecond);

} // namespace
