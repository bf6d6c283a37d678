/*
 * Runs the whole program through its caching screen and checks what the screen listed, loaded and
 * kept. SetUp builds a small pack of edge cases, runToTitle() samples the screen on each frame
 * into vectors until the title takes over, and the tests then read those samples together with the
 * finished screen. The sound cache and the save folder are global, so they are set up and put back
 * around each test. Other tests call progressLine() and trackFolder() directly, or quit while
 * loading is still under way.
 */
#include "engine/audio/sound_cache.hpp"
#include "engine/fx/bar.hpp"
#include "engine/text/text.hpp"
#include "engine/util/str.hpp"
#include "menu_fixture.hpp"

#include <chrono>
#include <cmath>
#include <cstdio>

namespace {

using menus_test::MenuTest;
using menus_test::SmallPack;

class CachingTest : public MenuTest {
protected:
    void SetUp() override {
        MenuTest::SetUp();
        // The cache outlives a test; tracks left in it by an earlier one would satisfy the has()
        // checks without being loaded.
        engine::SoundCache::global().clear();
        // A test can put a zestrel.json into this folder before the run to start the program with
        // chosen settings.
        engine::G::save().setBaseFolder(saves.root());
        pack.copyFromPack("assets/images/TobrenEngineLogo.png");
        // Two differently sized images, so the graphic says which folder it came from.
        pack.copyFromPack("assets/images/icons/icon-hero.png",
                          "assets/shared/images/characters/a.png");
        pack.tree.write("assets/shared/images/characters/b.txt", "not an image");
        pack.copyFromPack("assets/images/icons/icon-hero.png",
                          "assets/shared/images/characters/c.PNG");
        pack.copyFromPack("assets/images/partner_logo.png", "assets/shared/images/bullets/a.png");
        pack.tree.write("assets/shared/images/effecticons/broken.png", "no png inside");
        // Song entries: a folder with all three tracks, one whose displayed name maps to
        // another folder, that folder with only its instrumental, and a plain file.
        for (const char* track : {"Inst.ogg", "Voices.ogg", "juke.ogg"}) {
            pack.copyFromPack("assets/sounds/scrollMenu.ogg",
                              std::string("assets/songs/dueltime/") + track);
        }
        // This folder stays empty. Its name maps to "metro", so its tracks are looked for in the
        // folder made on the next line.
        pack.tree.mkdir("assets/songs/Metro Nice");
        pack.copyFromPack("assets/sounds/scrollMenu.ogg", "assets/songs/metro/Inst.ogg");
        pack.tree.write("assets/songs/readme.txt", "hello");
    }
    void TearDown() override {
        MenuTest::TearDown();
        engine::G::save().setBaseFolder("");
        engine::SoundCache::global().clear();
    }

    // Runs the program over `root` until the caching screen hands over to the title, recording
    // what it showed on every frame.
    void runToTitle(const std::string& root) {
        // The frame callback returns false once the title is the current state, which ends the
        // run. The screen itself is fetched in the last callback, because a small pack may finish
        // before a frame callback ever sees the caching screen.
        const int code = runProgram(
            root,
            [&](int) {
                auto state = programState();
                if (auto caching = std::dynamic_pointer_cast<Caching>(state)) {
                    shown.push_back(caching->text->text());
                    alphas.push_back(caching->tobrenLogo->alpha());
                    textAlphas.push_back(caching->text->alpha());
                    barValues.push_back(caching->bar->value());
                }
                return std::dynamic_pointer_cast<TitleState>(state) == nullptr;
            },
            6000, [&] { screen = std::dynamic_pointer_cast<Caching>(programState()); });
        ASSERT_EQ(code, 0) << "the title never came";
        ASSERT_TRUE(screen);
    }
    void runToTitle() { runToTitle(pack.tree.root()); }

    SmallPack pack;
    testing_assets::TempTree saves;
    // Shared ownership keeps the screen readable after the title has replaced it.
    std::shared_ptr<Caching> screen;
    // These four vectors grow together, one entry per frame on which the caching screen was
    // current, so the same index means the same frame.
    std::vector<std::string> shown;
    std::vector<double> alphas;
    std::vector<double> textAlphas;
    std::vector<double> barValues;
};

// Follows the pack from SetUp to the end. Files that cannot be used must not stop the loading:
// they are counted as done like the others, or the total would never be reached and the title
// would not open.
TEST_F(CachingTest, PreloadsImagesAndTracksThenOpensTheTitle) {
    keepLog();
    runToTitle();
    EXPECT_TRUE(engine::G::save().isBound());
    EXPECT_TRUE(PlayerSettings::player1);
    // The defaults were applied before anything read them: cacheImages is on.
    EXPECT_TRUE(save().get("cacheImages").toBool());
    EXPECT_TRUE(engine::GraphicCache::defaultPersist);

    // a.png of the characters and of the bullets, the broken one; b.txt and c.PNG are no
    // ".png" names. Four song entries.
    std::vector<std::string> files;
    for (const auto& image : screen->images) {
        files.push_back(image.folder + "/" + image.file);
    }
    EXPECT_EQ(files, (std::vector<std::string>{"assets/shared/images/characters/a.png",
                                               "assets/shared/images/bullets/a.png",
                                               "assets/shared/images/effecticons/broken.png"}));
    // The expected order ignores case; plain byte order would put "Metro Nice" ahead of
    // "dueltime". The plain file is listed as well, since entries are not filtered by kind.
    EXPECT_EQ(screen->music,
              (std::vector<std::string>{"dueltime", "metro", "Metro Nice", "readme.txt"}));
    // Three images and four song entries make 7. The broken picture and readme.txt are part of
    // both numbers.
    EXPECT_EQ(screen->toBeDone, 7);
    EXPECT_EQ(screen->done.load(), 7);
    EXPECT_TRUE(screen->loaded);
    EXPECT_TRUE(logged("broken.png could not be decoded"));

    // The later "a" (the bullets folder, a 1-face partner logo) replaced the earlier one.
    ASSERT_EQ(Caching::bitmapData.size(), 1u);
    const auto& graphic = Caching::bitmapData.at("a");
    auto partner = engine::Image::load(pack.tree.path("assets/shared/images/bullets/a.png"));
    ASSERT_TRUE(partner);
    // The two source pictures differ in size, so the width tells which of them stayed.
    EXPECT_EQ(graphic->width(), partner->width());
    EXPECT_TRUE(graphic->persist);
    EXPECT_FALSE(graphic->destroyOnNoUse);

    auto& sounds = engine::SoundCache::global();
    for (const char* id :
         {"songs:assets/songs/dueltime/Inst.ogg", "songs:assets/songs/dueltime/Voices.ogg",
          "songs:assets/songs/dueltime/juke.ogg", "songs:assets/songs/metro/Inst.ogg"}) {
        EXPECT_TRUE(sounds.has(id)) << id;
    }
    EXPECT_FALSE(sounds.known("songs:assets/songs/metro/Voices.ogg"));
    // The broken picture is reported in the log and does not raise an alert.
    EXPECT_TRUE(alerts.empty());
}

TEST_F(CachingTest, ProgressNeverShowsTheLastItem) {
    runToTitle();
    // A small pack may be done before the first frame is shown.
    EXPECT_TRUE(shown.empty() || shown.front().starts_with("Loading..."));
    for (const std::string& text : shown) {
        EXPECT_NE(text, "Loading... (7/7)");
    }
    // The highest fade that may show is 6/7 = 0.85714, rounded to 0.8571, just under this limit.
    for (double alpha : alphas) {
        EXPECT_LE(alpha, 0.8572);
    }
    for (double value : barValues) {
        EXPECT_LE(value, 7);
    }
    EXPECT_DOUBLE_EQ(screen->bar->max(), 7);

    struct Case {
        int finished, total;
        std::optional<double> alpha;
        const char* text;
    };
    // The fade is the finished share rounded to four decimals: 19/57 gives 0.3333 and 2/3 gives
    // 0.6667. When everything is finished, or there was nothing to do, no line comes back at all.
    for (const Case& c :
         {Case{0, 57, 0.0, "Loading... (0/57)"}, Case{19, 57, 0.3333, "Loading... (19/57)"},
          Case{2, 3, 0.6667, "Loading... (2/3)"}, Case{57, 57, {}, ""}, Case{0, 0, {}, ""}}) {
        auto line = Caching::progressLine(c.finished, c.total);
        // This must be an ASSERT: the optional alpha is dereferenced below and may be read only
        // when both sides have a value.
        ASSERT_EQ(line.has_value(), c.alpha.has_value()) << c.finished << "/" << c.total;
        if (line) {
            EXPECT_NEAR(line->alpha, *c.alpha, 1e-12);
            EXPECT_EQ(line->text, c.text);
        }
    }
}

// The generated pack takes many frames, so the counter and the fade are seen moving.
TEST_F(CachingTest, GeneratedPackShowsTheCounterRisingAndCachesEveryCharacter) {
    // The time is recorded and printed but never compared, so a slow machine does not fail the
    // test.
    const auto started = std::chrono::steady_clock::now();
    runToTitle(ZESTREL_ROOT_DIR);
    const double seconds =
        std::chrono::duration<double>(std::chrono::steady_clock::now() - started).count();
    const int total = screen->toBeDone;
    RecordProperty("items", total);
    RecordProperty("frames", int(shown.size()));
    RecordProperty("ms_to_title", int(seconds * 1000));
    std::printf("caching: %d images + %d song entries in %.2f s over %zu frames\n",
                int(screen->images.size()), int(screen->music.size()), seconds, shown.size());
    EXPECT_EQ(total, int(screen->images.size() + screen->music.size()));
    ASSERT_GT(shown.size(), 2u);

    // Starting at -1 lets a first count of 0 pass the "never falls" check.
    int last = -1;
    for (size_t i = 0; i < shown.size(); ++i) {
        EXPECT_EQ(textAlphas[i], alphas[i]);
        // Without numbers there is nothing to parse; such a frame only has its two alphas
        // compared.
        if (shown[i] == "Loading...") {
            continue;
        }
        int finished = -1, of = -1;
        ASSERT_EQ(std::sscanf(shown[i].c_str(), "Loading... (%d/%d)", &finished, &of), 2)
            << shown[i];
        EXPECT_EQ(of, total);
        EXPECT_LT(finished, total);
        EXPECT_GE(finished, last);
        last = finished;
        // Repeats the rounding by hand. For 19 of 57, 3333.33 + 0.5 is floored to 3333, which
        // gives 0.3333.
        EXPECT_NEAR(textAlphas[i], std::floor(double(finished) / total * 10000 + 0.5) / 10000,
                    1e-9);
    }
    EXPECT_GT(last, 0);
    // Every character image is there by name, persistent; so is every song's instrumental.
    for (const auto& image : screen->images) {
        if (image.folder.ends_with("/characters")) {
            const std::string key = engine::str::replace(image.file, ".png", "");
            ASSERT_TRUE(Caching::bitmapData.count(key)) << key;
            EXPECT_TRUE(Caching::bitmapData.at(key)->persist);
        }
    }
    for (const std::string& song : screen->music) {
        // The listed entry is a display name, so it has to pass through trackFolder() before it
        // can match a cache id.
        EXPECT_TRUE(engine::SoundCache::global().has("songs:assets/songs/" +
                                                     Caching::trackFolder(song) + "/Inst.ogg"))
            << song;
    }
}

TEST_F(CachingTest, WithoutCacheImagesOnlyTheSongsCount) {
    // The file must exist before the program starts, as the setting is read before the screen
    // makes its lists.
    saves.write("zestrel.json", R"({"cacheImages": false})");
    runToTitle();
    EXPECT_TRUE(screen->images.empty());
    EXPECT_EQ(screen->toBeDone, 4);
    EXPECT_TRUE(Caching::bitmapData.empty());
    EXPECT_FALSE(engine::GraphicCache::defaultPersist);
    EXPECT_TRUE(engine::SoundCache::global().has("songs:assets/songs/metro/Inst.ogg"));
}

TEST_F(CachingTest, NothingToPreloadStillOpensTheTitle) {
    saves.write("zestrel.json", R"({"cacheImages": false})");
    std::filesystem::remove_all(pack.tree.path("assets/songs"));
    keepLog();
    runToTitle();
    EXPECT_EQ(screen->toBeDone, 0);
    // With no items the maximum is 1 and not 0, so the bar still has a range from empty to full.
    EXPECT_DOUBLE_EQ(screen->bar->max(), 1);
    EXPECT_TRUE(logged("Nothing preloaded from assets/songs"));
}

// The mapping is more than one rule. Case is ignored and a space normally becomes a hyphen, as in
// "iron-will", but "Duel Time" loses its space and "metro-nice" is shortened to "metro".
TEST_F(CachingTest, SongFolderNames) {
    for (auto [entry, folder] :
         std::vector<std::pair<const char*, const char*>>{{"Duel Time", "dueltime"},
                                                          {"DUEL TIME", "dueltime"},
                                                          {"metro-nice", "metro"},
                                                          {"Iron Will", "iron-will"}}) {
        EXPECT_EQ(Caching::trackFolder(entry), folder) << entry;
    }
}

TEST_F(CachingTest, QuittingWhileLoadingStopsTheWorkerCleanly) {
    // The whole generated pack takes many frames; the program quits at the second.
    const int code = runProgram(ZESTREL_ROOT_DIR, [&](int frame) {
        screen = std::dynamic_pointer_cast<Caching>(programState());
        return frame < 2;
    });
    EXPECT_EQ(code, 0);
    ASSERT_TRUE(screen);
    EXPECT_FALSE(screen->loaded);
    EXPECT_LT(screen->done.load(), screen->toBeDone);
    // Nothing is left queued that would act on a later game.
    engine::App::mainThreadQueue().drain();
    useGeneratedPack();
    // A second game in the same process would be disturbed by work left over from the first; it
    // must stay on the main menu.
    startWith([] { return std::make_shared<MainMenuState>(); });
    game->steps(3);
    EXPECT_TRUE(current<MainMenuState>());
}

} // namespace
