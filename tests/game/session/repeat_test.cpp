// Songs played one after another must not pile up what earlier ones built: after the second
// session of a song, a third and fourth leave the same number of bitmaps, cached graphics and
// atlases alive; once the session is left, nothing of it keeps a cached graphic in use or its
// decoded pixels.
#include "session_fixture.hpp"

#include "engine/anim/atlas_frames.hpp"
#include "engine/gfx/bitmap_data.hpp"
#include "engine/scene/g.hpp"
#include "engine/scene/graphic.hpp"
#include "engine/util/fs.hpp"
#include "game/menus/Caching.hpp"
#include "game/overlays/SongExits.hpp"

using namespace session_test;

namespace {

struct Footprint {
    long bitmaps;
    size_t graphics;
    size_t atlases;
    size_t pixelBytes;
    bool operator==(const Footprint&) const = default;
};

std::ostream& operator<<(std::ostream& out, const Footprint& f) {
    return out << "{bitmaps " << f.bitmaps << ", graphics " << f.graphics << ", atlases "
               << f.atlases << ", pixel bytes " << f.pixelBytes << "}";
}

class RepeatTest : public SessionTest {
protected:
    Footprint footprint() {
        return {engine::BitmapData::liveCount(), engine::G::bitmap().size(),
                engine::AtlasFrames::cachedCount(), engine::G::bitmap().restorablePixelBytes()};
    }
    // The character sheets as the caching screen preloads them: the files' bytes only.
    static void preloadCharacters() {
        const fs::path folder = fs::path(ZESTREL_ROOT_DIR) / "assets/shared/images/characters";
        for (const auto& file : fs::directory_iterator(folder)) {
            if (file.path().extension() != ".png") {
                continue;
            }
            auto bytes = std::make_shared<const std::vector<uint8_t>>(
                engine::fs::getBytes(file.path().string()));
            auto image = engine::Image::decode(*bytes);
            ASSERT_TRUE(image) << file.path();
            auto bitmap = engine::BitmapData::fromEncoded(bytes, std::move(*image));
            bitmap->dropDecodedPixels();
            auto graphic = engine::G::bitmap().add(std::move(bitmap));
            graphic->persist = true;
            Caching::bitmapData[file.path().stem().string()] = graphic;
        }
    }
    // A few seconds of the song by the bot, then the same chart again as a retry starts it.
    void playAgain() {
        auto before = game->state<PlayState>();
        PlayStateChangeables::botPlay = true;
        stepUntil([&] { return Conductor::songPosition > 3000; }, 1200);
        engine::G::switchState(song_exits::retrySong(true));
        stepUntil([&] { return game->state<PlayState>() != before; }, 300);
        game->steps(5);
    }
};

TEST_F(RepeatTest, ASongPlayedAgainLeavesNothingBehind) {
    for (const bool cacheImages : {true, false}) {
        SCOPED_TRACE(cacheImages ? "images cached" : "images not cached");
        save().set("cacheImages", cacheImages);
        chooseSong("relinked");
        start();
        engine::GraphicCache::defaultPersist = cacheImages;
        if (cacheImages) {
            preloadCharacters();
        }
        playAgain();
        playAgain();
        const Footprint second = footprint();
        playAgain();
        EXPECT_EQ(footprint(), second);
        playAgain();
        EXPECT_EQ(footprint(), second);
        // Once the session is gone nothing of it draws a cached graphic any more, and those
        // that can decode their file again hold no pixels.
        engine::G::switchState(std::make_shared<engine::State>());
        game->steps(2);
        EXPECT_EQ(PlayState::hero, nullptr);
        EXPECT_EQ(PlayState::Stage, nullptr);
        EXPECT_EQ(engine::G::bitmap().usedCount(), 0u);
        EXPECT_EQ(engine::G::bitmap().restorablePixelBytes(), 0u);
        game.reset();
        Caching::bitmapData.clear();
        engine::Timer::globalManager().clear();
        engine::Tween::globalManager().clear();
    }
}

} // namespace
