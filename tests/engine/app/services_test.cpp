/*
 * Drives the installed engine services through the same hooks a running program uses, then looks
 * at the sound state and the save data. A key event goes in through the SDL event hooks, and the
 * Input and Sound phases of a frame carry it on to the volume. Sound, save, input and assets are
 * global objects, so tests put them into a known state first. The last test leaves the services
 * aside and loads sounds from the project's own asset libraries.
 */
#include "engine/app/hooks.hpp"
#include "engine/app/services.hpp"
#include "engine/assets/assets.hpp"
#include "engine/audio/sound_front_end.hpp"
#include "engine/audio/sound_source.hpp"
#include "engine/input/input.hpp"
#include "engine/input/keys.hpp"
#include "engine/input/scripted.hpp"
#include "engine/save/save.hpp"

#include <gtest/gtest.h>

#include <filesystem>

namespace {

using namespace engine;

// Input runs before Sound so that the key is known when the volume is handled. The release gets a
// frame of its own, so a later press starts from a key that is up.
void pressAndRunFrame(int keyCode) {
    runSdlEventHooks(scripted::keyDown(keyCode));
    runFrameHooks(FramePhase::Input, 1.0 / 60);
    runFrameHooks(FramePhase::Sound, 1.0 / 60);
    runSdlEventHooks(scripted::keyUp(keyCode));
    runFrameHooks(FramePhase::Input, 1.0 / 60);
    runFrameHooks(FramePhase::Sound, 1.0 / 60);
}

class EngineServices : public ::testing::Test {
protected:
    void SetUp() override {
        // One folder per test: ctest runs the tests of this program in parallel processes.
        folder = std::filesystem::path(ZESTREL_TEST_OUTPUT_DIR) / "engine-services" /
                 ::testing::UnitTest::GetInstance()->current_test_info()->name();
        // Slots left by an earlier run would otherwise be read back by bind and change the
        // expected volume.
        std::filesystem::remove_all(folder);
        std::filesystem::create_directories(folder);
        // The null device lets the test run on machines without audio hardware.
        G::sound().useNullDevice();
        G::sound().restoreVolume(1, false);
        installEngineServices();
        G::save().setBaseFolder(folder.string());
    }
    void TearDown() override {
        G::save().setBaseFolder("");
        Input::reset();
    }
    std::filesystem::path folder;
};

TEST_F(EngineServices, VolumeKeysChangeTheVolumeAndKeepItInTheSave) {
    ASSERT_TRUE(G::save().bind("services"));
    pressAndRunFrame(Key::MINUS);
    // One press lowers the volume by a tenth: 1 becomes 0.9.
    EXPECT_NEAR(G::sound().volume(), 0.9, 1e-9);
    pressAndRunFrame(Key::ZERO);
    EXPECT_TRUE(G::sound().muted());
    // Muting is stored apart from the level, so 0.9 survives it.
    EXPECT_NEAR(G::save().data()["volume"].toFloat(), 0.9, 1e-9);
    EXPECT_TRUE(G::save().data()["mute"].isBool());
    EXPECT_TRUE(G::save().data()["mute"].toBool());

    // A new run reads the saved values back when the slot is bound.
    G::sound().restoreVolume(1, false);
    ASSERT_TRUE(G::save().bind("services"));
    EXPECT_NEAR(G::sound().volume(), 0.9, 1e-9);
    EXPECT_TRUE(G::sound().muted());
}

TEST_F(EngineServices, AFreshSaveLeavesTheVolumeAlone) {
    G::sound().restoreVolume(0.5, false);
    ASSERT_TRUE(G::save().bind("fresh"));
    EXPECT_NEAR(G::sound().volume(), 0.5, 1e-9);
    // Binding an empty slot doesn't write the current volume into it either.
    EXPECT_TRUE(G::save().data()["volume"].isNull());
}

TEST(SoundsByAssetId, ResolveThroughTheAssetLibraries) {
    Assets::reset();
    Assets::setBaseDirectory(ZESTREL_ROOT_DIR);
    for (const char* name : {"songs", "shared", "sm", "default"}) {
        Assets::registerLibrary(name, AssetStore::manifestPath("./", name));
        Assets::loadLibraryNow(name);
    }
    auto confirm = SoundSource("assets/sounds/confirmMenu.ogg").load();
    ASSERT_TRUE(confirm);
    // A length above zero shows the file was really decoded, not just found.
    EXPECT_GT(confirm->lengthMs(), 0);
    EXPECT_TRUE(SoundSource("songs:assets/songs/relinked/Inst.ogg").load());
    EXPECT_FALSE(SoundSource("assets/sounds/no-such-sound.ogg").load());
    EXPECT_FALSE(SoundSource("assets/../outside.ogg").load());
    Assets::reset();
}

} // namespace
