#include "extras_fixture.hpp"
#include "game/extras/Credits.hpp"
#include "game/extras/Trophy.hpp"

namespace {

using extras_test::ExtrasTest;

// A game folder with no pictures, sounds, lists or StepMania folder.
class MissingAssetsTest : public ExtrasTest {
protected:
    // The screen still opens, says what is missing, takes its keys and can be left.
    template <typename Screen> void opensAndLeaves(const char* what) {
        SCOPED_TRACE(what);
        menus_test::resetMenuStatics();
        extras_test::resetExtrasStatics();
        FunState::exitProgram = [this](int code) { exitCodes.push_back(code); };
        engine::G::sound().reset();
        logLines.clear();
        menus_test::SmallPack empty;
        startPlayers();
        useGameFolder(empty.tree.root());
        keepLog();
        ASSERT_TRUE(start<Screen>());
        EXPECT_FALSE(logLines.empty());
        for (int key : {engine::Key::DOWN, engine::Key::UP, engine::Key::RIGHT}) {
            tap({key});
            game->steps(40);
        }
        EXPECT_TRUE(current<Screen>());
        tap({engine::Key::ESCAPE});
        game->step();
        EXPECT_TRUE(current<MainMenuState>());
        game.reset();
    }
};

TEST_F(MissingAssetsTest, EveryScreenOpensAndLeavesWithoutItsAssets) {
    opensAndLeaves<Trophy>("trophies");
    opensAndLeaves<Credits>("credits");
    opensAndLeaves<Jukebox>("jukebox");
    opensAndLeaves<Extra>("extras");
}

} // namespace
