/*
 * Checks the extras screens at both ends: over a game folder that holds nothing, and over the demo
 * pack, where each listed asset path must exist. The first test sends four screens through one
 * template helper that rebuilds players, folder and log per screen, because static state outlives
 * a screen. The second gathers ids through the Paths, trophies and Jukebox helpers and checks them
 * in one loop.
 */
#include "extras_fixture.hpp"
#include "game/extras/Credits.hpp"
#include "game/extras/Trophy.hpp"
#include "game/extras/TrophyTable.hpp"
#include "game/shell/CoolUtil.hpp"

namespace {

using extras_test::ExtrasTest;

// A game folder with no pictures, sounds, lists or StepMania folder.
class MissingAssetsTest : public ExtrasTest {
protected:
    // The screen still opens, says what is missing, takes its keys and can be left.
    template <typename Screen> void opensAndLeaves(const char* what) {
        SCOPED_TRACE(what);
        // Four screens run inside one test, so statics, sound and log are cleared here and not
        // just between tests.
        menus_test::resetMenuStatics();
        extras_test::resetExtrasStatics();
        FunState::exitProgram = [this](int code) { exitCodes.push_back(code); };
        engine::G::sound().reset();
        logLines.clear();
        menus_test::SmallPack empty;
        startPlayers();
        useGameFolder(empty.tree.root());
        keepLog();
        // A failed ASSERT returns from this helper alone; the calls for the remaining screens
        // still run.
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

TEST_F(MissingAssetsTest, TheDemoPackHoldsEveryAssetTheScreensRead) {
    useDemoPack();
    std::vector<std::string> ids;
    for (const char* image : {"Vs_quorvane_menu_1", "menuBGBlue", "test2", "test3", "unlocked",
                              "bigbigbunnybigbunny"}) {
        ids.push_back(Paths::imagePath(image));
    }
    // Both versions of the art are needed, since the save decides which one a row shows.
    for (const auto& row : trophies::table()) {
        ids.push_back(Paths::imagePath(trophies::artKey(row, true)));
        ids.push_back(Paths::imagePath(trophies::artKey(row, false)));
    }
    for (const char* sound : {"levelup", "scrollMenu"}) {
        ids.push_back(Paths::sound(sound));
    }
    ids.push_back(Paths::musicPath("menuTheme"));
    ids.push_back(Paths::getPath("images/Joy_Is_Endless.png", engine::AssetType::Image, "shared"));
    ids.push_back(Paths::getPath("music/Joy_is_Endless.ogg", engine::AssetType::Music));
    ids.push_back(Paths::getPath("data/extraoptions.txt", engine::AssetType::Text));
    const std::string list = Paths::getPath("data/juke.txt", engine::AssetType::Text);
    ids.push_back(list);
    // The song name is the part before the first colon; a line without a colon is taken whole,
    // because find then returns npos.
    for (const std::string& line : CoolUtil::coolTextFile(list)) {
        const std::string song = line.substr(0, line.find(':'));
        ids.push_back(Jukebox::jukeboxTrackPath(song));
        ids.push_back(Jukebox::instrumentalTrackPath(song));
    }
    // EXPECT keeps the loop going, so one run names each missing id.
    for (const std::string& id : ids) {
        EXPECT_TRUE(Paths::exists(id)) << id;
    }
}

} // namespace
