/*
 * Checks the screen that shows one picture with looping music and then ends the program by itself.
 * The fixture replaces the exit call with a recorder, so the tests can run past the end and read
 * the exit codes.
 */
#include "engine/audio/sound.hpp"
#include "engine/scene/camera.hpp"
#include "engine/scene/sprite.hpp"
#include "extras_fixture.hpp"

namespace {

using extras_test::ExtrasTest;

class FunStateTest : public ExtrasTest {};

TEST_F(FunStateTest, ThePictureFadesInWithItsMusicAndTheProgramEndsAfterItsTime) {
    useDemoPack();
    // Music of the screen before is replaced.
    engine::G::sound().playMusic(Paths::musicPath("menuTheme"), 0.3);
    auto screen = start<FunState>();
    ASSERT_TRUE(screen);
    std::shared_ptr<engine::Sprite> picture;
    for (const auto& member : screen->members()) {
        if (auto sprite = std::dynamic_pointer_cast<engine::Sprite>(member)) {
            picture = sprite;
        }
    }
    ASSERT_TRUE(picture);
    // The picture and the music differ in the case of one word.
    EXPECT_EQ(graphicKey(*picture), "shared:assets/shared/images/Joy_Is_Endless.png");
    const auto& music = engine::G::sound().music();
    ASSERT_TRUE(music);
    EXPECT_NE(music->data()->name().find("Joy_is_Endless"), std::string::npos);
    EXPECT_TRUE(music->playing());
    EXPECT_TRUE(music->looped());
    EXPECT_EQ(music->volume(), 1);

    game->step();
    EXPECT_GT(engine::G::camera()->fadeAlpha(), 0.9);
    wait(0.85);
    EXPECT_EQ(engine::G::camera()->fadeAlpha(), 0);

    // No key leaves or ends it early.
    tap({engine::Key::ESCAPE});
    tap({engine::Key::ENTER});
    // About 0.9 seconds have passed by now, so this wait stops a little over half a second before
    // the end and the next one crosses it.
    wait(FunState::showSeconds - 1.5);
    EXPECT_TRUE(exitCodes.empty());
    EXPECT_TRUE(current<FunState>());
    wait(1);
    EXPECT_EQ(exitCodes, std::vector<int>{0});
    // Waiting on shows that the exit is requested once and not again in each later frame.
    wait(1);
    EXPECT_EQ(exitCodes, std::vector<int>{0});
}

TEST_F(FunStateTest, MissingPictureAndMusicStillEndTheProgram) {
    menus_test::SmallPack empty;
    startPlayers();
    useGameFolder(empty.tree.root());
    keepLog();
    start<FunState>();
    // The end depends on the elapsed time alone, not on the picture or music having loaded.
    wait(FunState::showSeconds + 0.1);
    EXPECT_EQ(exitCodes, std::vector<int>{0});
    EXPECT_TRUE(logged("Joy_Is_Endless"));
}

} // namespace
