// The ordinary game-over screen frame by frame: the fall, the death count, the mourning, the
// retry and the ways out.
#include "overlay_fixture.hpp"

#include "engine/scene/camera.hpp"
#include "engine/text/text.hpp"
#include "game/actors/Hero.hpp"
#include "game/overlays/GameOverSubstate.hpp"
#include "game/shell/Song.hpp"

namespace {

using engine::Key;

// Opens the death screen over a quiet session and follows it by its hero's animation: firstDeath,
// then deathLoop, or deathConfirm once accept is pressed. The statics and the save record must be
// set before open(), because the screen reads them as it opens, and open() already runs one frame.
// Sounds are checked through fresh(), which remembers what it has counted, so a second look at the
// same key finds only sounds started since.
class GameOverTest : public overlay_test::SongOverlayTest {
protected:
    std::shared_ptr<GameOverSubstate> open() {
        return openOver(std::make_shared<GameOverSubstate>(700, 300));
    }
    // Frames until the fall has ended (the loop plays), at most two seconds.
    int fall(GameOverSubstate& screen) {
        int n = 0;
        // The cap keeps a fall that never ends from hanging the test; n is then 120.
        while (screen.hero->animation().name() == "firstDeath" && n < 120) {
            step();
            ++n;
        }
        return n;
    }
};

TEST_F(GameOverTest, CountsTheDeathAndMournsOnceTheFallEnds) {
    auto screen = open();
    EXPECT_EQ(save().get("death"), engine::Value(1.0));
    EXPECT_EQ(screen->deaths->text(), "total deaths:1");
    EXPECT_EQ(screen->deaths->alpha(), 0);
    EXPECT_EQ(screen->stageSuffix, "");
    EXPECT_EQ(screen->hero->curCharacter, "hero");
    EXPECT_EQ(sounds.fresh("zestrel_loss_sfx"), 1);
    EXPECT_EQ(Conductor::bpm, 100);
    EXPECT_EQ(engine::G::camera()->target, nullptr);
    EXPECT_DOUBLE_EQ(screen->deaths->x, screen->hero->x - 400);

    // The fall, frame by frame: from its frame 12 on the camera glides to the follow point.
    bool following = false;
    int frames = 0;
    while (screen->hero->animation().name() == "firstDeath" && frames < 120) {
        // Read before the step, so the single frame in which the camera gains its target is
        // caught, with the animation frame on either side of it.
        const bool before = engine::G::camera()->target == screen->camFollow;
        const int shown = screen->hero->animation().curAnim()->curFrame();
        step();
        ++frames;
        if (!before && engine::G::camera()->target == screen->camFollow) {
            following = true;
            EXPECT_GE(shown, 11);
            EXPECT_EQ(screen->hero->animation().curAnim()->curFrame(), 12);
        }
        if (screen->hero->animation().name() == "firstDeath") {
            EXPECT_EQ(sounds.fresh("DeathQuote"), 0);
        }
    }
    // Tells a fall that ended from a loop that merely ran into its cap.
    ASSERT_LT(frames, 120);
    EXPECT_TRUE(following);
    EXPECT_NEAR(engine::G::camera()->followLerp(), 0.01, 1e-12);

    // The frame the fall ended in: quote, music, loop.
    EXPECT_EQ(screen->hero->animation().name(), "deathLoop");
    EXPECT_FALSE(screen->e);
    EXPECT_EQ(sounds.fresh("DeathQuote"), 1);
    const auto& music = engine::G::sound().music();
    ASSERT_TRUE(music);
    EXPECT_TRUE(music->playing());
    EXPECT_NE(music->data()->name().find("gameOver"), std::string::npos);
    EXPECT_DOUBLE_EQ(music->volume(), 0.7);
    // 160 frames are about 2.67 s, enough for the counter to fade in from 0 and for the song
    // position to pass 2000 ms.
    steps(160);
    EXPECT_EQ(sounds.fresh("DeathQuote"), 0);
    EXPECT_DOUBLE_EQ(screen->deaths->alpha(), 1);
    EXPECT_DOUBLE_EQ(engine::G::camera()->zoom, 1.4);
    // The song clock follows the music.
    EXPECT_GT(Conductor::songPosition, 2000);
}

TEST_F(GameOverTest, ASlowFrameThatStepsOverFrameTwelveStillStartsTheFollow) {
    auto screen = open();
    // Fetches the current animation anew at each call, since the hero may have moved on to another
    // one after a step.
    const auto& anim = [&] { return screen->hero->animation().curAnim(); };
    while (anim() && anim()->name() == "firstDeath" && anim()->curFrame() < 11) {
        step();
    }
    ASSERT_TRUE(anim());
    ASSERT_EQ(anim()->name(), "firstDeath");
    ASSERT_EQ(anim()->curFrame(), 11);
    EXPECT_EQ(engine::G::camera()->target, nullptr);
    // One slow frame (after loading, or with a heavy script) steps over frame 12.
    step({}, 1.0 / 6);
    // The slow step lasts as long as ten ordinary frames. The fall must still be running after it,
    // or the follow could have come from the fall's end instead.
    ASSERT_EQ(anim()->name(), "firstDeath");
    ASSERT_GT(anim()->curFrame(), 12);
    EXPECT_EQ(engine::G::camera()->target, screen->camFollow);
}

TEST_F(GameOverTest, TheHundredthDeathPlaysTheEasterEgg) {
    struct Case {
        engine::Value stored;
        std::string text;
        bool amazing;
    };
    // The stored count goes up by one before it is compared: 99 gives 100 and the egg, while 100
    // gives 101 and the usual quote, so the match is exact and not a threshold. A stored value
    // that is no number counts as 0.
    const Case cases[] = {
        {engine::Value(99), "total deaths:100", true},
        {engine::Value(100.0), "total deaths:101", false},
        {engine::Value(6.0), "total deaths:7", false},
        {engine::Value("many"), "total deaths:1", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        save().set("death", c.stored);
        // Each case gets a new session, but the sound watch is shared, so sounds of earlier cases
        // are not counted again.
        running = session();
        auto screen = open();
        EXPECT_EQ(screen->is100, c.amazing);
        EXPECT_EQ(screen->deaths->text(), c.text);
        EXPECT_TRUE(save().get("death").isFloat());
        fall(*screen);
        EXPECT_EQ(sounds.fresh("eastereggs/amazing"), c.amazing ? 1 : 0);
        EXPECT_EQ(sounds.fresh("DeathQuote"), c.amazing ? 0 : 1);
    }
}

TEST_F(GameOverTest, ThePixelPlayerFallsAsThePixelCharacter) {
    // The screen takes its suffix and its falling character from this static player, so it is
    // replaced before opening.
    PlayState::hero = std::make_shared<Hero>(0, 0, "hero-pixel");
    auto screen = open();
    EXPECT_EQ(screen->stageSuffix, "-pixel");
    EXPECT_EQ(screen->hero->curCharacter, "hero-pixel-dead");
    EXPECT_EQ(sounds.fresh("zestrel_loss_sfx-pixel"), 1);
    fall(*screen);
    // The extension is part of the search, so a suffixed track name would not match: the pixel
    // fall ends in the ordinary music.
    EXPECT_NE(engine::G::sound().music()->data()->name().find("gameOver.ogg"), std::string::npos);
}

TEST_F(GameOverTest, RetryStartsOnceThenFadesIntoTheSongAgain) {
    PlayState::startTime = 4000;
    auto screen = open();
    step({Key::ENTER});
    EXPECT_TRUE(screen->isEnding);
    EXPECT_EQ(PlayState::startTime, 0);
    EXPECT_EQ(screen->hero->animation().name(), "deathConfirm");
    EXPECT_EQ(sounds.fresh("gameOverEnd"), 1);
    // Lets ENTER go up, so the next one is a new press and really tests that a second accept is
    // ignored.
    step();
    step({Key::ENTER});
    EXPECT_EQ(sounds.fresh("gameOverEnd"), 0);
    // An accept during the fall skips the mourning.
    steps(60);
    EXPECT_EQ(sounds.fresh("DeathQuote"), 0);
    // 0.7 s, then 2 s of fading: the game camera turns black, then the song starts again.
    EXPECT_GT(engine::G::camera()->fadeAlpha(), 0);
    // By now 62 frames, about 1.03 s, have passed since the accept, so the fade is under way.
    // These 100 bring it to 162 frames, the full 2.7 s.
    steps(100);
    EXPECT_EQ(currentScreen(), "session");
}

TEST_F(GameOverTest, BackLeavesAtOnceEvenDuringTheRetry) {
    PlayState::startTime = 4000;
    PlayState::loadRep = true;
    PlayState::isStoryMode = true;
    auto screen = open();
    steps(5);
    step({Key::BACKSPACE});
    step();
    EXPECT_EQ(currentScreen(), "STORY MODE");
    EXPECT_FALSE(PlayState::loadRep);
    // Leaving keeps the start time, whereas a retry sets it to 0.
    EXPECT_EQ(PlayState::startTime, 4000);

    PlayState::isStoryMode = false;
    // The way back to the menu replaced the first session, so the second half needs a new one to
    // open over.
    running = session();
    screen = open();
    step({Key::ENTER});
    // One second after the accept lies past the 0.7 s wait and well before the end of the fade, so
    // ESCAPE arrives in the middle of the retry.
    steps(60);
    step({Key::ESCAPE});
    step();
    EXPECT_EQ(currentScreen(), "FREEPLAY");
}

TEST_F(GameOverTest, InstantRespawnGoesStraightBackToTheSong) {
    // Set before open(), whose own frame already asks for the switch; the single step after it
    // completes the change.
    save().set("InstantRespawn", true);
    open();
    step();
    EXPECT_EQ(currentScreen(), "session");
}

} // namespace
