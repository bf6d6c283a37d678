// The tour's menu screens: title, main menu, freeplay, story menu and options.
#include "tests/game/tour/tour_shots.hpp"

#include "tests/game/menus/menu_fixture.hpp"

#include "game/extras/Credits.hpp"
#include "game/extras/Jukebox.hpp"
#include "game/extras/Trophy.hpp"
#include "game/menus/StoryMenuState.hpp"
#include "game/options/OptionsMenu.hpp"

namespace {

using engine::Key;

// Opens the menu screens one after another and saves a picture of each. Set-up puts the GL check
// ahead of the generated pack and the players, so those are prepared only once the camera has been
// checked. Each test then repeats the same cycle: start a state, step the game while its opening
// animation plays, and shoot. The one camera serves a whole test, and the game steps on without GL
// between its pictures.
class MenuTour : public menus_test::MenuTest {
protected:
    void SetUp() override {
        MenuTest::SetUp();
        ZESTREL_REQUIRE_GL(camera);
        useGeneratedPack();
        startPlayers();
    }
    void run(double seconds) {
        // The length is turned into whole steps at 60 a second, with the fraction cut off: 0.5
        // gives 30 steps and 2.5 gives 150.
        for (int i = 0; i < int(seconds * 60); ++i) {
            game->step();
        }
    }
    tour::Camera camera;
};

TEST_F(MenuTour, TitleMainMenuFreeplayStoryAndOptions) {
    start<TitleState>();
    run(0.5);
    tap({Key::ENTER}); // skips the intro
    run(5);            // the flash has faded and the logo has risen
    camera.shoot(*game, "title");

    start<MainMenuState>();
    run(1.5);
    tap({Key::DOWN});
    run(0.5);
    camera.shoot(*game, "main_menu");

    start<FreeplayState>();
    run(1.5);
    camera.shoot(*game, "freeplay");

    start<StoryMenuState>();
    run(1.5);
    camera.shoot(*game, "story_menu");

    start<OptionsMenu>();
    run(2.5);
    camera.shoot(*game, "options");
}

TEST_F(MenuTour, TrophiesCreditsAndJukebox) {
    start<Trophy>();
    run(1.5);
    camera.shoot(*game, "trophies");

    start<Credits>();
    run(1.5);
    camera.shoot(*game, "credits");

    start<Jukebox>();
    run(1.5);
    camera.shoot(*game, "jukebox");
}

} // namespace
