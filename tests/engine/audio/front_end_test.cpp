/*
 * Exercises the global sound system through the calls a game makes: music, one-shots, listed
 * sounds, groups, master volume, and pausing and resuming everything at once. All but the last two
 * tests mix by hand on a null device, so positions and levels can be predicted to the frame. The
 * last two choose the device themselves, and one of them mixes in SDL's own thread, where just the
 * order and the limits of readings can be checked. Because the system is shared between tests,
 * listeners and devices set here are removed again at the end of the test that set them.
 */
#include "audio_fixture.hpp"

#include "engine/app/hooks.hpp"

#include <SDL.h>

#include <chrono>
#include <cstdlib>
#include <thread>

using namespace audio_test;
namespace G = engine::G;
using engine::SoundSource;

namespace {

using FrontEndTest = NullDeviceTest;

TEST_F(FrontEndTest, MusicIsOneReusedPersistentSoundOutsideTheList) {
    EXPECT_EQ(G::sound().music(), nullptr);
    G::sound().playMusic(SoundSource::fromData(rampSound(kRate * 2)), 0.5);
    auto first = G::sound().music();
    ASSERT_NE(first, nullptr);
    EXPECT_TRUE(first->playing());
    EXPECT_TRUE(first->looped()) << "music loops by default";
    EXPECT_TRUE(first->persist);
    EXPECT_EQ(first->volume(), 0.5);
    EXPECT_EQ(first->group(), &G::sound().defaultMusicGroup());
    EXPECT_FALSE(G::sound().list().contains(*first));
    // Moves the first track off its start and into the mix, so that anything left of it would show
    // in the samples of the second.
    frame(4800);

    G::sound().playMusic(SoundSource::fromData(level(1)), 1, false);
    EXPECT_EQ(G::sound().music(), first) << "the same sound, loaded again";
    EXPECT_FALSE(first->looped());
    std::vector<float> out;
    frame(10, &out);
    // The new track is a constant 0.5 at volume 1, so an exact match leaves no room for a
    // remainder of the ramp.
    EXPECT_EQ(out[0], 0.5f) << "only the new track plays, from its start";

    engine::runSwitchHooks(engine::SwitchPhase::Sound);
    frame(10);
    EXPECT_TRUE(G::sound().music()->playing()) << "survives a state switch";
}

TEST_F(FrontEndTest, OneShotsOverlapAndAreDestroyedAtTheirEnd) {
    auto data = level(0.1, 0.25f);
    int completions = 0;
    auto a = G::sound().play(SoundSource::fromData(data), 1, false, [&] { ++completions; });
    // Half of the 4800 frames that the sound lasts, so the second one starts while the first has
    // 2400 to go.
    frame(2400);
    auto b = G::sound().play(SoundSource::fromData(data), 0.5);
    EXPECT_EQ(G::sound().list().size(), 2u);
    std::vector<float> out;
    frame(100, &out);
    EXPECT_FLOAT_EQ(out[0], 0.25f + 0.125f);
    // By now `a` has 2300 frames left and `b` 4700, so both end within this mix. The handles stay
    // valid after that and report that their sounds no longer exist.
    frame(4800);
    EXPECT_FALSE(a->exists());
    EXPECT_FALSE(b->exists());
    EXPECT_EQ(completions, 1);
    EXPECT_EQ(G::sound().list().size(), 0u);
}

TEST_F(FrontEndTest, LoadListsASoundThatStartsOnlyWhenAsked) {
    auto idle = G::sound().load(SoundSource::fromData(level(1)), 0.3);
    EXPECT_FALSE(idle->playing());
    EXPECT_EQ(idle->volume(), 0.3);
    EXPECT_TRUE(G::sound().list().contains(*idle));
    // Here looping is asked for and the last argument starts the sound at once; the call above
    // leaves that argument out and stays silent.
    auto started = G::sound().load(SoundSource::fromData(level(1)), 1, true, false, true);
    EXPECT_TRUE(started->playing());
    EXPECT_TRUE(started->looped());
}

TEST_F(FrontEndTest, StateSwitchDestroysListedSoundsThatDoNotPersist) {
    auto listed = G::sound().load(SoundSource::fromData(level(1)), 1, false, false, true);
    auto kept = G::sound().load(SoundSource::fromData(level(1)), 1, false, false, true);
    kept->persist = true;
    auto unlisted = loadedSound(level(1));
    unlisted->play();
    frame(100);
    engine::runSwitchHooks(engine::SwitchPhase::Sound);
    EXPECT_FALSE(listed->exists());
    EXPECT_TRUE(kept->playing());
    EXPECT_TRUE(unlisted->playing()) << "not listed: the owner's business";
    // What remains is `kept`, as the unlisted sound was not counted in the first place.
    EXPECT_EQ(G::sound().list().size(), 1u);
}

TEST_F(FrontEndTest, MasterVolumeAndMuteScaleEverySound) {
    std::vector<std::pair<double, bool>> stored;
    // The listener receives the volume together with the mute state. It refers to the local
    // `stored`, so it must be removed before this test returns.
    G::sound().setVolumeListener([&](double v, bool m) { stored.emplace_back(v, m); });
    auto sound = loadedSound(level(2));
    sound->setVolume(0.5);
    sound->play();
    G::sound().setVolume(0.5);
    std::vector<float> out;
    frame(1024, &out);
    // Level, sound volume and master volume multiply: 0.5 * 0.5 * 0.5. The last sample is read
    // because a volume change may be ramped across the mix.
    EXPECT_FLOAT_EQ(out.back(), 0.125f);
    G::sound().toggleMute();
    out.clear();
    frame(1024, &out);
    EXPECT_EQ(out.back(), 0.0f);
    G::sound().volumeUp();
    EXPECT_FALSE(G::sound().muted()) << "changing the volume unmutes";
    // One step is 0.1, from 0.5 to 0.6.
    EXPECT_DOUBLE_EQ(G::sound().volume(), 0.6);
    // Ten steps down from 0.6 and then twelve up from 0 run past both ends, which shows that the
    // volume stops at exactly 0 and 1.
    for (int i = 0; i < 10; ++i) {
        G::sound().volumeDown();
    }
    EXPECT_EQ(G::sound().volume(), 0.0);
    for (int i = 0; i < 12; ++i) {
        G::sound().volumeUp();
    }
    EXPECT_EQ(G::sound().volume(), 1.0);
    ASSERT_FALSE(stored.empty());
    EXPECT_EQ(stored.back(), std::make_pair(1.0, false));
    size_t calls = stored.size();
    G::sound().restoreVolume(0.4, true);
    EXPECT_EQ(stored.size(), calls) << "restoring stored values does not store them again";
    EXPECT_TRUE(G::sound().muted());
    G::sound().setVolumeListener({});
}

TEST_F(FrontEndTest, GroupVolumeScalesItsSoundsAndGroupsPauseTogether) {
    auto a = G::sound().load(SoundSource::fromData(level(2)), 1, false, false, true);
    auto b = G::sound().load(SoundSource::fromData(level(2)), 1, false, false, true);
    G::sound().defaultSoundGroup().setVolume(0.5);
    std::vector<float> out;
    frame(1024, &out);
    // Two sounds at 0.5, each halved by the group, add up to 0.5.
    EXPECT_FLOAT_EQ(out.back(), 0.5f);
    G::sound().defaultSoundGroup().pause();
    EXPECT_FALSE(a->playing());
    EXPECT_FALSE(b->playing());
    G::sound().defaultSoundGroup().resume();
    EXPECT_TRUE(a->playing());
    engine::SoundGroup own(0.25);
    own.add(*a);
    EXPECT_EQ(a->group(), &own);
    // Adding `a` to another group took it out of the default one, which leaves `b`.
    EXPECT_EQ(G::sound().defaultSoundGroup().sounds().size(), 1u);
}

TEST_F(FrontEndTest, AutoPauseResumesExactlyTheSoundsThatWerePlaying) {
    G::sound().playMusic(SoundSource::fromData(rampSound(kRate * 2)));
    auto listed = G::sound().load(SoundSource::fromData(level(2)), 1, false, false, true);
    auto pausedByGame = G::sound().load(SoundSource::fromData(level(2)), 1, false, false, true);
    auto stopped = G::sound().load(SoundSource::fromData(level(2)));
    auto unlisted = loadedSound(level(2));
    G::sound().defaultSoundGroup().add(*unlisted); // grouped, still not listed
    G::sound().defaultSoundGroup().setVolume(0);   // only the music is heard
    unlisted->play();
    frame(4800);
    // Paused before `pauseAll`, so `resumeAll` has to tell this sound from those that it paused
    // itself.
    pausedByGame->pause();

    G::sound().pauseAll();
    // The unlisted sound is among them, so pausing everything reaches further than the list.
    for (auto* s : {G::sound().music().get(), listed.get(), unlisted.get()}) {
        EXPECT_TRUE(s->isPaused());
    }
    std::vector<float> out;
    frame(9600, &out);
    EXPECT_EQ(*std::max_element(out.begin(), out.end()), 0.0f);

    G::sound().resumeAll();
    EXPECT_TRUE(G::sound().music()->playing());
    EXPECT_TRUE(listed->playing());
    EXPECT_TRUE(unlisted->playing());
    EXPECT_TRUE(pausedByGame->isPaused());
    EXPECT_FALSE(stopped->playing());
    EXPECT_FALSE(stopped->isPaused());
    out.clear();
    frame(10, &out);
    // The 9600 silent frames did not move the music: it had mixed 4800 before the pause and goes
    // on with that frame.
    EXPECT_EQ(rampFrame(out[0]), 4800) << "the music carries on where focus was lost";
}

TEST_F(FrontEndTest, TheFrameHookRunsTheSoundUpdate) {
    // Lets the null device mix as much as the time passed to the update, so the hook alone moves
    // the sound and no `frame` call is needed.
    device->setFollowElapsed(true);
    auto sound = loadedSound(rampSound(kRate));
    sound->play();
    engine::runFrameHooks(engine::FramePhase::Sound, 0.25);
    EXPECT_NEAR(sound->time(), 250, 1e-9);
    engine::runFrameHooks(engine::FramePhase::Sound, 0.5);
    EXPECT_NEAR(sound->time(), 750, 1e-9);
    // 30 steps of 1/120 s are the last quarter of the one-second sound, which therefore ends.
    for (int i = 0; i < 30; ++i) {
        engine::runFrameHooks(engine::FramePhase::Sound, 1.0 / 120);
    }
    EXPECT_FALSE(sound->playing());
}

TEST(AudioDeviceChoice, SilentSdlDriverMeansTheNullDevice) {
    const char* driver = std::getenv("SDL_AUDIODRIVER");
    // Under another driver the call below could open real hardware, so the test is skipped.
    if (driver == nullptr || std::string(driver) != "dummy") {
        GTEST_SKIP() << "needs SDL_AUDIODRIVER=dummy";
    }
    G::sound().useDevice(nullptr);
    EXPECT_TRUE(G::sound().device().isNull());
    // This test has no fixture to clean up after it, so it resets the shared system itself.
    G::sound().reset();
}

TEST(SdlAudioDevice, MixesInSdlsThreadAndTheClockMovesForward) {
    engine::AudioDeviceConfig config;
    // Lets SDL's dummy driver count as a device here, where the default choice would fall back to
    // the null device.
    config.acceptSilentDrivers = true;
    auto device = engine::SdlAudioDevice::open(config);
    if (device == nullptr) {
        GTEST_SKIP() << "SDL has no audio driver here";
    }
    // Taken before the move, since the sound system owns the device afterwards while the test
    // still reads its callback count and id. It is not used after `useNullDevice`.
    engine::SdlAudioDevice* sdl = device.get();
    EXPECT_EQ(device->bufferFrames(), 512);
    G::sound().useDevice(std::move(device));
    auto sound = loadedSound(level(30));
    sound->play();
    double last = 0;
    // Bounds the wait in case the driver calls back slowly or not at all. 40 blocks of 512 frames
    // are 20480 frames, less than half a second at 48 kHz.
    auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
    while (sdl->callbacks() < 40 && std::chrono::steady_clock::now() < deadline) {
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
        G::sound().update(0.005);
        // Equal readings are allowed, as an update may come before anything new is heard; a
        // smaller one is not.
        ASSERT_GE(sound->time(), last);
        last = sound->time();
    }
    EXPECT_GE(sdl->callbacks(), 40);
    EXPECT_GT(sound->time(), 0);

    // Unplugged: the game's frames drive the mixer from now on.
    SDL_Event removed{};
    removed.type = SDL_AUDIODEVICEREMOVED;
    removed.adevice.which = sdl->deviceId();
    engine::runSdlEventHooks(removed);
    EXPECT_TRUE(sdl->lost());
    // With no time passing, this gives a reading after the loss to measure from, and it may not
    // lie before the last one heard.
    G::sound().update(0);
    double before = sound->time();
    EXPECT_GE(before, last);
    G::sound().update(0.5);
    EXPECT_NEAR(sound->time() - before, 500, 1e-6);
    G::sound().useNullDevice();
}

} // namespace
