/*
 * Sends scripted SDL key events to the global keyboard state and checks what it reports after each
 * input update: held keys, press and release edges that last one update, and the most recent
 * press. Changes that pile up on one key within a frame are spread over updates, so a press edge
 * and a release edge never show together. Further tests cover merged modifiers, keys without a
 * code, and how a reset or a state switch treats keys that are still down.
 */
#include "input_fixture.hpp"

#include "engine/input/keyboard.hpp"

#include <vector>

namespace {

using engine::Key;
using engine::G::keys;
namespace scripted = engine::scripted;

class KeyboardTest : public InputTest {};

TEST_F(KeyboardTest, EdgesLastExactlyOneUpdateAndTapsShorterThanAFrameAreKept) {
    struct Row {
        const char* what;
        std::vector<SDL_Event> events;
        bool pressed, justPressed, justReleased;
    };
    const auto down = scripted::keyDown(Key::A);
    const auto repeat = scripted::keyDown(Key::A, true);
    const auto up = scripted::keyUp(Key::A);
    // The rows are one continuous run on a single key, each relying on the state left by the row
    // before, so they cannot be reordered. From released, {down, up} reads as a press now and a
    // release in the next empty frame, while {down, up, down} collapses into one press that stays
    // held, and the release in the middle never shows.
    const Row rows[] = {
        {"idle", {}, false, false, false},
        {"goes down", {down}, true, true, false},
        {"held", {}, true, false, false},
        {"OS repeat changes nothing", {repeat, repeat}, true, false, false},
        {"goes up", {up}, false, false, true},
        {"idle again", {}, false, false, false},
        {"tap within one frame: the press first", {down, up}, true, true, false},
        {"... then the release", {}, false, false, true},
        {"nothing left over", {}, false, false, false},
        {"two taps and a press: the last press is kept", {down, up, down}, true, true, false},
        {"held after the burst", {}, true, false, false},
        {"let go and pressed again in one frame: the release first",
         {up, down},
         false,
         false,
         true},
        {"... then the press", {}, true, true, false},
        {"goes up", {up}, false, false, true},
    };
    for (const Row& r : rows) {
        // The events are queued by hand because frame() takes an initializer list and the row
        // holds a vector; the empty frame() call then feeds the queue and runs the update.
        for (const SDL_Event& e : r.events) {
            engine::Input::inject(e);
        }
        frame();
        EXPECT_EQ(keys().pressed(Key::A), r.pressed) << r.what;
        EXPECT_EQ(keys().justPressed(Key::A), r.justPressed) << r.what;
        EXPECT_EQ(keys().justReleased(Key::A), r.justReleased) << r.what;
        // A is the only key touched, so ANY has to mirror it in all three queries.
        EXPECT_EQ(keys().pressed(Key::ANY), r.pressed) << r.what;
        EXPECT_EQ(keys().justPressed(Key::ANY), r.justPressed) << r.what;
        EXPECT_EQ(keys().justReleased(Key::ANY), r.justReleased) << r.what;
        EXPECT_FALSE(keys().pressed(Key::B)) << r.what;
    }
}

TEST_F(KeyboardTest, LeftAndRightModifiersAreOneKeyHeldWhileEitherIs) {
    // Key has a single SHIFT code, so the two physical keys are told apart here by scancode.
    frame({scripted::keyDown(SDL_SCANCODE_LSHIFT, SDLK_LSHIFT)});
    frame({scripted::keyDown(SDL_SCANCODE_RSHIFT, SDLK_RSHIFT)});
    EXPECT_TRUE(keys().pressed(Key::SHIFT));
    EXPECT_FALSE(keys().justPressed(Key::SHIFT)) << "the second shift is not a new press";
    // The right shift is still down, so the merged key stays held; its release edge comes only
    // when the last of the two goes up.
    frame({scripted::keyUp(SDL_SCANCODE_LSHIFT, SDLK_LSHIFT)});
    EXPECT_TRUE(keys().pressed(Key::SHIFT));
    EXPECT_FALSE(keys().justReleased(Key::SHIFT));
    frame({scripted::keyUp(SDL_SCANCODE_RSHIFT, SDLK_RSHIFT)});
    EXPECT_FALSE(keys().pressed(Key::SHIFT));
    EXPECT_TRUE(keys().justReleased(Key::SHIFT));
}

TEST_F(KeyboardTest, KeysOutsideTheTableAreSeenOnlyByAny) {
    // F13 has no code in the table. It counts for ANY, but the lookups that return a code have
    // none to give and answer -1 although a key is down.
    frame({scripted::keyDown(SDL_SCANCODE_F13, SDLK_F13)});
    EXPECT_TRUE(keys().pressed(Key::ANY));
    EXPECT_TRUE(keys().anyJustPressed());
    EXPECT_EQ(keys().firstPressed(), -1);
    EXPECT_EQ(keys().firstJustPressed(), -1);
    // Codes without a name, two of them right beside named ones: 124 follows F12 (123) and 302
    // follows PRINTSCREEN (301).
    for (int code : {Key::NONE, 0, 124, 302, 5000}) {
        EXPECT_FALSE(keys().pressed(code)) << code;
        EXPECT_FALSE(keys().justPressed(code)) << code;
    }
    frame({scripted::keyUp(SDL_SCANCODE_F13, SDLK_F13)});
    EXPECT_TRUE(keys().anyJustReleased());
}

TEST_F(KeyboardTest, FirstPressedIsTheMostRecentPressTiesByLowestCode) {
    // Both keys go down in the same update, so neither is more recent; A (65) beats D (68)
    // although D was sent first.
    frame({scripted::keyDown(Key::D), scripted::keyDown(Key::A)});
    EXPECT_EQ(keys().firstPressed(), Key::A);
    EXPECT_EQ(keys().firstJustPressed(), Key::A);
    frame({scripted::keyDown(Key::W)});
    EXPECT_EQ(keys().firstPressed(), Key::W);
    EXPECT_EQ(keys().firstJustPressed(), Key::W);
    frame();
    EXPECT_EQ(keys().firstPressed(), Key::W);
    EXPECT_EQ(keys().firstJustPressed(), -1);
    frame({scripted::keyUp(Key::W), scripted::keyUp(Key::A)});
    EXPECT_EQ(keys().firstPressed(), Key::D);
    // The list forms need just one match. Q is never touched, so A and D decide the first two; D
    // has been held since the first frame and W is already up, so neither is a fresh press.
    EXPECT_TRUE(keys().anyJustReleased({Key::Q, Key::A}));
    EXPECT_TRUE(keys().anyPressed({Key::D, Key::Q}));
    EXPECT_FALSE(keys().anyJustPressed({Key::D, Key::W}));
}

TEST_F(KeyboardTest, AKeyHeldThroughAResetStaysReleasedUntilPressedAgain) {
    frame({scripted::keyDown(Key::ENTER)});
    ASSERT_TRUE(keys().justPressed(Key::ENTER));
    engine::Input::reset();
    EXPECT_FALSE(keys().pressed(Key::ENTER));
    EXPECT_FALSE(keys().justPressed(Key::ENTER)) << "the rest of the frame sees no edge";

    frame({scripted::keyDown(Key::ENTER, true)});
    EXPECT_FALSE(keys().pressed(Key::ENTER)) << "an OS repeat is not a new press";
    frame({scripted::keyUp(Key::ENTER)});
    EXPECT_FALSE(keys().justReleased(Key::ENTER)) << "no release of a key that reads released";
    EXPECT_FALSE(keys().anyJustReleased());
    // The real release above, though not reported, ends the block left by the reset, so this down
    // counts as a press again.
    frame({scripted::keyDown(Key::ENTER)});
    EXPECT_TRUE(keys().justPressed(Key::ENTER));
}

TEST_F(KeyboardTest, AStateSwitchKeepsThePressesOfItsOwnFrame) {
    frame({scripted::keyDown(Key::ENTER)});
    // The frame that carries out the switch: its events are polled before the switch and
    // applied by the input update after it.
    engine::Input::inject(scripted::keyDown(Key::SPACE));
    // This hands SPACE to the event hooks without running the update, so the press is still
    // waiting while the switch hooks run. Calling frame() here would apply it before the switch,
    // and it would be spent together with ENTER.
    engine::Input::feedInjected();
    engine::runSwitchHooks(engine::SwitchPhase::Input);
    engine::runFrameHooks(engine::FramePhase::Input, 1.0 / 60);
    EXPECT_TRUE(keys().justPressed(Key::SPACE));
    EXPECT_FALSE(keys().pressed(Key::ENTER)) << "the key that asked for the switch is spent";
}

TEST_F(KeyboardTest, AReleaseOfAKeyNeverSeenDownIsIgnored) {
    frame({scripted::keyUp(Key::Z)});
    EXPECT_FALSE(keys().anyJustReleased());
    frame({scripted::keyDown(Key::Z)});
    EXPECT_TRUE(keys().justPressed(Key::Z));
}

} // namespace
