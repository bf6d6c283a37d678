/*
 * Drives the credits screen with scripted keys, clicks and frames, and compares what it shows with
 * the table in credits_list. Tests that use the screen call open() first, since the other helpers
 * read the pointer it sets. A move changes curSelected and clears canmove at once, while the name
 * and link follow later, so settle() comes before expectShows(). Opened links end up in the
 * fixture's list instead of a browser, and the rolls behind the joke screen are steered by seeding
 * the random stream.
 */
#include "engine/fx/tween.hpp"
#include "engine/scene/sprite.hpp"
#include "engine/util/url.hpp"
#include "extras_fixture.hpp"
#include "game/extras/Credits.hpp"
#include "game/extras/CreditsList.hpp"
#include "game/shell/Alphabet.hpp"

#include <algorithm>

namespace {

using extras_test::ExtrasTest;

class CreditsTest : public ExtrasTest {
protected:
    // The base set-up clears the screens' static state and installs the link recorder, so it runs
    // before the pack and player are put in place.
    void SetUp() override {
        ExtrasTest::SetUp();
        useDemoPack();
    }
    void open() {
        screen = start<Credits>();
        ASSERT_TRUE(screen);
    }
    // Looks for the very same object among the screen's members. It says nothing about visibility:
    // a member with alpha 0 still counts.
    bool onScreen(const std::shared_ptr<engine::Basic>& object) const {
        const auto& members = screen->members();
        return std::find(members.begin(), members.end(), object) != members.end();
    }
    // Steps until a move has settled and the name shows the entry.
    void settle() {
        ASSERT_TRUE(stepUntil([&] { return screen->canmove; }, 1));
    }
    // Compares the whole shown entry with the table. The first two roles are read without a check,
    // which relies on each entry having at least two.
    void expectShows(int index) {
        const auto& entry = credits_list::entries()[size_t(index)];
        EXPECT_EQ(screen->curSelected, index);
        EXPECT_EQ(screen->link, entry.link);
        EXPECT_EQ(screen->nametxt->text, entry.name);
        EXPECT_EQ(screen->nametxt->color(), entry.color);
        EXPECT_EQ(screen->roletxt1->text, entry.roles[0]);
        EXPECT_EQ(screen->roletxt2->text, entry.roles[1]);
        EXPECT_TRUE(onScreen(screen->nametxt));
        EXPECT_TRUE(onScreen(screen->roletxt1));
        EXPECT_TRUE(onScreen(screen->roletxt2));
        if (entry.roles.size() > 2) {
            EXPECT_EQ(screen->roletxt3->text, entry.roles[2]);
            EXPECT_TRUE(onScreen(screen->roletxt3));
        } else {
            // The old third line is gone from the screen.
            EXPECT_FALSE(onScreen(screen->roletxt3));
        }
    }
    // Portraits stand in the group in the same order as the entries, so one index serves both.
    double iconY(int index) const { return screen->creditgroup->members()[size_t(index)]->y; }

    std::shared_ptr<Credits> screen;
};

TEST_F(CreditsTest, EveryEntryHasRolesAPortraitAndASafeLink) {
    for (int i = 0; i < credits_list::count; ++i) {
        SCOPED_TRACE(i);
        const auto& entry = credits_list::entries()[size_t(i)];
        EXPECT_GE(entry.roles.size(), 2u);
        EXPECT_LE(entry.roles.size(), 3u);
        // Fixed https addresses only: nothing built from data reaches the browser.
        EXPECT_EQ(entry.link.rfind("https://", 0), 0u) << entry.link;
        EXPECT_TRUE(engine::isOpenableURL(entry.link)) << entry.link;
        EXPECT_TRUE(Paths::exists(Paths::imagePath(credits_list::portraitKey(i))));
    }
    for (const char* image : {"bigbigbunnybigbunny", "Vs_quorvane_menu_1"}) {
        EXPECT_TRUE(Paths::exists(Paths::imagePath(image))) << image;
    }
}

TEST_F(CreditsTest, OpensOnTheFirstEntryWithThePortraitsStackedBelow) {
    open();
    expectShows(0);
    EXPECT_EQ(DiscordClient::lastPresence()->details, "In Trophy Menu");
    EXPECT_TRUE(engine::G::mouse().visible());
    ASSERT_EQ(screen->creditgroup->length(), credits_list::count);
    for (int i = 0; i < credits_list::count; ++i) {
        EXPECT_DOUBLE_EQ(screen->creditgroup->members()[size_t(i)]->x, 840);
        // Portraits are 720 apart, so entry 2 starts at 221 + 1440 = 1661 and only the selected
        // one stands at 221.
        EXPECT_DOUBLE_EQ(iconY(i), 221 + 720.0 * i);
    }
    // The hidden picture is on top and hidden.
    EXPECT_EQ(screen->members().back(), screen->bun);
    EXPECT_EQ(screen->bun->alpha(), 0);
    // The background takes the entry's tint.
    wait(0.6);
    EXPECT_EQ(screen->bg->color(), credits_list::entries()[0].color);
}

TEST_F(CreditsTest, ArrowsStepOneEntryAndWrapAtBothEnds) {
    open();
    tap({engine::Key::DOWN});
    EXPECT_EQ(screen->curSelected, 1);
    EXPECT_FALSE(screen->canmove);
    EXPECT_EQ(soundsPlaying("scrollMenu"), 1);
    // Ignored while the portraits still move.
    tap({engine::Key::DOWN});
    EXPECT_EQ(screen->curSelected, 1);
    settle();
    expectShows(1);
    EXPECT_NEAR(iconY(1), 221, 1e-6);

    tap({engine::Key::DOWN});
    settle();
    expectShows(2);

    // The second Up comes while the first is still moving the portraits and is ignored. From entry
    // 2 this pair reaches 1, and the Up after settling reaches 0.
    tap({engine::Key::UP});
    tap({engine::Key::UP});
    settle();
    tap({engine::Key::UP});
    settle();
    expectShows(0);

    // Up from the first entry shows the last, and back down to the first.
    tap({engine::Key::UP});
    settle();
    wait(0.6);
    expectShows(credits_list::count - 1);
    // A wrap may land up to 30 off, whereas the single step checked earlier has to be exact.
    EXPECT_NEAR(iconY(credits_list::count - 1), 221, 30);
    tap({engine::Key::DOWN});
    settle();
    wait(0.6);
    expectShows(0);
    // Back near where each portrait started, less the interrupted step's first frame.
    for (int i = 0; i < credits_list::count; ++i) {
        EXPECT_NEAR(iconY(i), 221 + 720.0 * i, 30) << i;
    }
}

TEST_F(CreditsTest, AcceptOpensTheLinkOfTheEntryLastShown) {
    open();
    tap({engine::Key::ENTER});
    // Comparing the whole list also shows that one press opened one link.
    EXPECT_EQ(opened, (std::vector<std::string>{credits_list::entries()[0].link}));

    // During the name's fade the link is still the previous entry's.
    press({engine::Key::DOWN});
    release({engine::Key::DOWN});
    tap({engine::Key::ENTER});
    EXPECT_EQ(opened.back(), credits_list::entries()[0].link);
    settle();
    tap({engine::Key::ENTER});
    EXPECT_EQ(opened.back(), credits_list::entries()[1].link);
    EXPECT_TRUE(current<Credits>());
}

TEST_F(CreditsTest, TheJokeEntryRarelyOpensTheJokeScreen) {
    struct Case {
        const char* what;
        bool joke;
    };
    for (const Case& c : {Case{"a roll below one", true}, Case{"a roll of one or more", false}}) {
        SCOPED_TRACE(c.what);
        // Both cases run inside one test, so what the first left behind, including its sounds and
        // recorded links, is cleared before the second opens a new screen.
        menus_test::resetMenuStatics();
        engine::G::sound().reset();
        startPlayers();
        opened.clear();
        open();
        // Jumps straight to the entry instead of scrolling there. Setting the index alone would
        // leave the old name and link, so changename() has to follow.
        screen->curSelected = Credits::jokeEntry;
        screen->changename();
        const int64_t seed =
            seedWhoseRoll([&](double roll) { return c.joke ? roll < 1 : roll >= 1; });
        ASSERT_GE(seed, 0);
        // Seeded just before Enter, so that the roll made by the key press is the first one of the
        // stream, the one seedWhoseRoll tried out. A roll of 0.4 would open the joke screen and
        // one of 1 the link.
        engine::G::random().setSeed(seed);
        tap({engine::Key::ENTER});
        // A requested change of screen shows up only after a further frame.
        game->step();
        EXPECT_EQ(bool(current<FunState>()), c.joke);
        EXPECT_EQ(opened.size(), c.joke ? 0u : 1u);
    }
}

TEST_F(CreditsTest, ClickingTheShownPictureEarnsTheBunny) {
    open();
    // The tests compare with the value found at the start, so they do not depend on what a new
    // save holds for this key.
    const engine::Value before = save().get("bunny");
    // Still fading in: a click does nothing.
    screen->bun->setAlpha(0.5);
    click(640, 360);
    EXPECT_EQ(save().get("bunny"), before);

    screen->bun->setAlpha(1);
    click(10, 10); // beside the picture
    EXPECT_EQ(save().get("bunny"), before);
    click(640, 360);
    EXPECT_EQ(save().get("bunny"), engine::Value(true));
    EXPECT_EQ(soundsPlaying("levelup"), 1);
    game->step();
    EXPECT_EQ(screen->bun->alpha(), 0);

    // Once earned, the picture stays hidden on later visits, whatever the roll starts.
    open();
    // Forces the picture to full view, as a finished fade would. The next frame has to hide it
    // again because the saved flag is already set.
    screen->bun->setAlpha(1);
    game->step();
    EXPECT_EQ(screen->bun->alpha(), 0);
}

TEST_F(CreditsTest, APictureRollNeverShowsItOnTheFirstEntry) {
    open();
    for (int roll = 0; roll < 50; ++roll) {
        screen->changename();
    }
    // Gives a fade that one of the fifty calls might have started enough time to become visible.
    wait(3.5);
    EXPECT_EQ(screen->bun->alpha(), 0);
    EXPECT_EQ(screen->curSelected, 0);
}

TEST_F(CreditsTest, BackLeavesForTheMainMenuEvenWhileThePortraitsMove) {
    open();
    tap({engine::Key::DOWN});
    // Makes sure the portraits really are moving. Otherwise Escape would be tested only in the
    // settled state.
    ASSERT_FALSE(screen->canmove);
    press({engine::Key::ESCAPE});
    game->step();
    EXPECT_TRUE(current<MainMenuState>());
}

} // namespace
