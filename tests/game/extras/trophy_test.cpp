/*
 * Drives the trophy screen from prepared saves and checks which rows are coloured, when the final
 * trophy "life" is awarded, how its popup slides and how the rows scroll. A test fills save()
 * first and calls open() after it, because the rows and the award are already settled when the
 * screen has started. The table-driven tests call startPlayers() before each case, as the expected
 * sets are exact and must not see an earlier case's values. The last tests go through the stored
 * save file and through calls by name.
 */
#include "engine/fx/backdrop.hpp"
#include "engine/scene/sprite.hpp"
#include "engine/util/props.hpp"
#include "extras_fixture.hpp"
#include "game/extras/Trophy.hpp"
#include "game/extras/TrophyTable.hpp"

#include <cmath>
#include <set>

namespace {

using extras_test::ExtrasTest;

// Every trophy that counts towards the final one, earned, with the final one still open.
void earnAllButLife(engine::Value& save) {
    // The flag "nodeath" is not set here: the award does not depend on it, as a case further down
    // shows.
    for (const char* flag :
         {"relinked", "xbeat", "explosion", "iron", "jester", "tobren", "alleffects", "bunny",
          "relinkedfc", "xbeatfc", "explosionfc", "ironfc"}) {
        save.set(flag, true);
    }
    // Both counters sit exactly on their marks, so lowering either by one, to 999 or 99, is enough
    // to withhold the award.
    save.set("totalmiss", 1000);
    save.set("death", 100);
    // This has to be a real false. With "life" missing from the save the award is not given.
    save.set("life", false);
}

class TrophyTest : public ExtrasTest {
protected:
    void SetUp() override {
        ExtrasTest::SetUp();
        useDemoPack();
    }
    // Call this after the save is filled. A failed ASSERT leaves only this helper, so the test
    // body would go on with a null screen.
    void open() {
        screen = start<Trophy>();
        ASSERT_TRUE(screen);
    }
    // The rows whose coloured art is shown.
    std::set<std::string> colouredRows() {
        // A row counts as coloured when its graphic key equals the path of its coloured art.
        // Otherwise it must show the plain art, so a row with some third picture fails here and
        // does not pass as merely unearned.
        std::set<std::string> rows;
        for (size_t i = 0; i < 16; ++i) {
            const auto& row = trophies::table()[i];
            const std::string key = graphicKey(*screen->rowSprite(i));
            if (key == Paths::imagePath(trophies::artKey(row, true))) {
                rows.insert(row.field);
            } else {
                EXPECT_EQ(key, Paths::imagePath(trophies::artKey(row, false))) << row.field;
            }
        }
        return rows;
    }

    std::shared_ptr<Trophy> screen;
};

// Types matter as much as values. A flag earns its row only as a real boolean, so the text "true"
// and the number 1 do not. A counter must be a number at or past its mark: 1000 earns "miss" while
// 999 and the text "1000" do not, and NaN, null or a map earn nothing.
TEST_F(TrophyTest, EachRowShowsItsColouredArtOnlyWhenTheSaveEarnsIt) {
    struct Case {
        const char* what;
        std::vector<std::pair<const char*, engine::Value>> save;
        std::set<std::string> coloured;
    };
    const std::vector<Case> cases = {
        {"defaults: nothing earned", {}, {}},
        {"flags",
         {{"relinked", true}, {"jester", true}, {"ironfc", true}, {"nodeath", true}},
         {"relinked", "jester", "ironfc", "nodeath"}},
        {"a flag stored as text is no flag", {{"bunny", "true"}}, {}},
        {"misses below the mark", {{"totalmiss", 999}}, {}},
        {"misses at the mark", {{"totalmiss", 1000}}, {"miss"}},
        {"misses past the mark stay earned", {{"totalmiss", 1001}}, {"miss"}},
        {"misses stored as text", {{"totalmiss", "1000"}}, {}},
        {"deaths below the mark", {{"death", 99}}, {}},
        {"deaths at the mark", {{"death", 100}}, {"death"}},
        {"deaths past the mark stay earned", {{"death", 250}}, {"death"}},
        {"missing counters", {{"totalmiss", nullptr}, {"death", nullptr}}, {}},
        {"deaths as the game-over screen counts them", {{"death", 100.0}}, {"death"}},
        {"damaged counters", {{"death", std::nan("")}, {"totalmiss", engine::Value::map()}}, {}},
        {"a flag stored as a number is no flag", {{"iron", 1}}, {}},
        {"the final trophy already earned", {{"life", true}}, {"life"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        menus_test::resetMenuStatics();
        engine::G::sound().reset();
        startPlayers();
        for (const auto& [key, value] : c.save) {
            save().set(key, value);
        }
        open();
        EXPECT_EQ(colouredRows(), c.coloured);
        // In these saves "life" is true only where the case itself set it, so opening the screen
        // must neither award it nor create the popup.
        EXPECT_EQ(save().get("life"), engine::Value(c.coloured.count("life") > 0));
        EXPECT_FALSE(screen->popup);
    }
}

TEST_F(TrophyTest, RowsStandOneStepApartFromTheCentre) {
    open();
    ASSERT_EQ(screen->menuItems->length(), 16);
    for (size_t i = 0; i < 16; ++i) {
        const auto& row = screen->rowSprite(i);
        EXPECT_EQ(screen->menuItems->members()[i], row);
        // Centring 288 pixels on a width of 1280 gives x = 496, and the tops run 216, 648, 1080
        // and so on in steps of 432.
        EXPECT_DOUBLE_EQ(row->x, (1280 - 288) / 2.0) << i;
        EXPECT_DOUBLE_EQ(row->y, 216 + 432.0 * double(i)) << i;
    }
    EXPECT_EQ(DiscordClient::lastPresence()->details, "In Trophy Menu");
    EXPECT_TRUE(screen->persistentUpdate);
    EXPECT_TRUE(screen->persistentDraw);
    // The visible backdrop drifts half a pixel a frame on both axes; the hidden one only left.
    const double x2 = screen->backdrops2->x, y2 = screen->backdrops2->y;
    const double x1 = screen->backdrops->x;
    // Four frames at half a pixel each make the 2 pixels expected below.
    game->steps(4);
    EXPECT_DOUBLE_EQ(screen->backdrops2->x, x2 + 2);
    EXPECT_DOUBLE_EQ(screen->backdrops2->y, y2 + 2);
    EXPECT_DOUBLE_EQ(screen->backdrops->x, x1 - 2);
}

TEST_F(TrophyTest, TheFinalTrophyIsAwardedOnceEveryOtherOneIsEarned) {
    struct Case {
        const char* what;
        std::vector<std::pair<const char*, engine::Value>> change;
        bool awarded;
    };
    const std::vector<Case> cases = {
        {"all earned at the marks", {}, true},
        {"counters past their marks", {{"totalmiss", 4321}, {"death", 101}}, true},
        {"no-death run not needed", {{"nodeath", false}}, true},
        {"misses short of the mark", {{"totalmiss", 999}}, false},
        {"deaths short of the mark", {{"death", 99}}, false},
        {"one flag missing", {{"explosionfc", false}}, false},
        {"the bunny not found", {{"bunny", nullptr}}, false},
        {"final trophy missing from the save", {{"life", nullptr}}, false},
        {"final trophy already earned", {{"life", true}}, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        menus_test::resetMenuStatics();
        engine::G::sound().reset();
        startPlayers();
        earnAllButLife(save());
        // The changes go in after earnAllButLife(), so a case overrides the value that the helper
        // stored.
        for (const auto& [key, value] : c.change) {
            save().set(key, value);
        }
        // Read after the changes, so that a missing "life" must still be missing after the visit
        // and not have become false.
        const engine::Value lifeBefore = save().get("life");
        open();
        EXPECT_EQ(bool(screen->popup), c.awarded);
        EXPECT_EQ(soundsPlaying("levelup"), c.awarded ? 1 : 0);
        if (c.awarded) {
            EXPECT_EQ(save().get("life"), engine::Value(true));
            // The row already shows the coloured art on the visit that awards it.
            EXPECT_TRUE(colouredRows().count("life"));
        } else {
            EXPECT_EQ(save().get("life"), lifeBefore);
        }
    }
}

// The waits add up from the opening: at 1.0 s the popup has arrived at x = 10, at 1.45 s it still
// rests there, at 2.0 s it is on its way out, and at 2.6 s it is back at -600.
TEST_F(TrophyTest, TheUnlockPopupSlidesInRestsAndSlidesOut) {
    earnAllButLife(save());
    open();
    auto popup = screen->popup;
    ASSERT_TRUE(popup);
    EXPECT_EQ(graphicKey(*popup), Paths::imagePath("unlocked"));
    EXPECT_DOUBLE_EQ(popup->x, -600);
    EXPECT_DOUBLE_EQ(popup->y, 10);
    // Drawn below the trophy rows.
    const auto& members = screen->members();
    // Gives the position in the member list. An object that is not in the list gets the list's
    // size, so a popup that was never added would fail the comparison.
    auto at = [&](const auto& object) {
        return std::find(members.begin(), members.end(), object) - members.begin();
    };
    EXPECT_LT(at(popup), at(screen->menuItems));
    wait(1.0);
    EXPECT_DOUBLE_EQ(popup->x, 10);
    wait(0.45);
    EXPECT_DOUBLE_EQ(popup->x, 10);
    wait(0.55);
    EXPECT_GT(popup->x, -600);
    EXPECT_LT(popup->x, 10);
    wait(0.6);
    EXPECT_DOUBLE_EQ(popup->x, -600);
    // Not stored by the screen: the exit flush or a later flush does that.
    EXPECT_EQ(save().get("life"), engine::Value(true));
}

TEST_F(TrophyTest, ArrowsScrollOneRowAtATimeWithoutWrapping) {
    open();
    tap({engine::Key::UP});
    EXPECT_EQ(screen->curSelected, 0);
    EXPECT_EQ(soundsPlaying("scrollMenu"), 0);
    EXPECT_TRUE(screen->canmove);

    // Fifteen presses lead from row 0 to row 15. Each one locks canmove until the rows have
    // settled, so the loop has to wait for it before the next press can count.
    for (int press = 1; press <= 15; ++press) {
        tap({engine::Key::DOWN});
        EXPECT_EQ(screen->curSelected, press);
        EXPECT_FALSE(screen->canmove);
        // A press while the rows still move is ignored.
        tap({engine::Key::DOWN});
        EXPECT_EQ(screen->curSelected, press);
        ASSERT_TRUE(stepUntil([&] { return screen->canmove; }, 1.5));
    }
    // The sixteenth row is centred where the first was; a further press does nothing.
    EXPECT_DOUBLE_EQ(screen->rowSprite(15)->y, 216);
    EXPECT_DOUBLE_EQ(screen->rowSprite(0)->y, 216 - 15 * 432.0);
    // Lets the scroll sound of the last move run out; otherwise the zero count below could not
    // show that the blocked press was silent.
    wait(2);
    tap({engine::Key::DOWN});
    EXPECT_EQ(screen->curSelected, 15);
    EXPECT_TRUE(screen->canmove);
    EXPECT_EQ(soundsPlaying("scrollMenu"), 0);

    tap({engine::Key::UP});
    EXPECT_EQ(screen->curSelected, 14);
    EXPECT_EQ(soundsPlaying("scrollMenu"), 1);
    ASSERT_TRUE(stepUntil([&] { return screen->canmove; }, 1.5));
    EXPECT_DOUBLE_EQ(screen->rowSprite(14)->y, 216);
}

TEST_F(TrophyTest, BackLeavesForTheMainMenuEvenWhileTheRowsMove) {
    open();
    tap({engine::Key::DOWN});
    ASSERT_FALSE(screen->canmove);
    press({engine::Key::ESCAPE});
    game->step();
    EXPECT_TRUE(current<MainMenuState>());
}

// The live save is replaced by an empty map and bound again after the flush, so the values can
// only come from the file. One counter is stored as an integer and the other as a double, and both
// must still earn their rows. The row field is "miss" although the save key is "totalmiss".
TEST_F(TrophyTest, TrophiesEarnedInPlayAreReadBackFromTheStoredSave) {
    testing_assets::TempTree folder;
    auto& store = engine::G::save();
    store.setBaseFolder(folder.root());
    ASSERT_TRUE(store.bind("trophies"));
    startPlayers();
    // As the song end, the miss total and the game-over screen write them.
    save().set("ironfc", true);
    save().set("totalmiss", int32_t(1200));
    save().set("death", 100.0);
    ASSERT_TRUE(store.flush());
    save() = engine::Value::map();
    ASSERT_TRUE(store.bind("trophies"));
    open();
    EXPECT_EQ(colouredRows(), (std::set<std::string>{"ironfc", "miss", "death"}));
    // The store is global while the folder is local to this test, so the store must stop pointing
    // at it.
    store.setBaseFolder("");
}

TEST_F(TrophyTest, ThePopupCanBeCalledByName) {
    open();
    // On a default save no popup exists, so the one found afterwards can only come from the call
    // by name.
    ASSERT_FALSE(screen->popup);
    engine::props::call(*screen, "trophygot");
    EXPECT_TRUE(screen->popup);
    EXPECT_EQ(engine::props::get(*screen, "curSelected"), engine::Value(0));
}

} // namespace
