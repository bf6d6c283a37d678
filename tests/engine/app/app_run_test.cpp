// The application on SDL's offscreen driver: start-up order, the loop, exit and pacing.
#include "engine/app/app.hpp"
#include "engine/app/hooks.hpp"
#include "engine/app/message_box.hpp"
#include "engine/gfx/renderer.hpp"
#include "engine/input/action.hpp"
#include "engine/input/input.hpp"
#include "engine/input/keyboard.hpp"
#include "engine/input/keys.hpp"
#include "engine/scene/g.hpp"
#include "engine/scene/game.hpp"
#include "engine/scene/sprite.hpp"
#include "engine/util/clock.hpp"
#include "tests/support/image_compare.hpp"

#include <gtest/gtest.h>

#include <SDL.h>

#include <chrono>
#include <optional>
#include <thread>

namespace {

// Common starting point for the tests here, which add their callbacks before building the App. The
// 320×180 size matters to those that create a 320×180 game, since it then fits at scale 1.
engine::AppConfig smallWindow() {
    engine::AppConfig config;
    config.window.width = 320;
    config.window.height = 180;
    config.window.hidden = true;
    config.window.title = "test";
    config.baseDirectory = ".";
    return config;
}

// Counts its calls in static members, because the game builds the state through a factory and the
// tests hold no pointer to it. The counts outlive each game, so a test that reads them has to
// reset them first.
class Counting : public engine::State {
public:
    void create() override {
        ++creates;
        auto s = std::make_shared<engine::Sprite>(100, 60);
        // The sprite covers (100, 60) to (140, 90), so a 128×72 game shows only its top left 28 ×
        // 12 pixels.
        s->makeGraphic(40, 30, 0xFFFF0000);
        add(s);
    }
    void update(double elapsed) override {
        ++updates;
        lastElapsed = elapsed;
        State::update(elapsed);
    }
    static inline int creates = 0, updates = 0;
    static inline double lastElapsed = 0;
};

// Follows one run from start-up to exit. The callbacks capture locals by reference; these are
// declared before the App and so outlive it.
TEST(AppRun, StartsTheGameRunsFramesAndExitsWithTheCode) {
    Counting::creates = Counting::updates = 0;
    std::vector<std::string> order;
    auto config = smallWindow();
    // The command line wins over the configured 320×180, as the stage size seen in onStart shows.
    config.arguments = {"--window-width=256", "--window-height=144"};
    std::shared_ptr<engine::Image> shot;
    config.onStart = [&](engine::Stage& stage) {
        EXPECT_EQ(stage.stageWidth(), 256);
        EXPECT_EQ(stage.stageHeight(), 144);
        stage.addEventListener(engine::Event::RESIZE,
                               [&](engine::Event&) { order.push_back("resize"); });
        auto game = std::make_shared<engine::Game>(
            128, 72, [] { return std::make_shared<Counting>(); }, 2, 120, 120);
        engine::App::current()->root().addChild(game);
        // Adding the game creates its first state on the spot, so the count is already 1 here. The
        // resize event is expected only after onStart has returned.
        order.push_back(Counting::creates == 1 ? "created" : "not created");
    };
    int exitSeen = -1;
    config.afterFrame = [&](int frame) {
        if (frame == 4) {
            // Pixels are read inside the run, after the fourth frame and before the exit is asked
            // for.
            shot = engine::App::current()->renderer().readPixels(nullptr);
            engine::App::current()->exit(3);
        }
    };
    engine::App app(config);
    app.onExit().add([&](int code) { exitSeen = code; });
    EXPECT_EQ(app.run(), 3);
    EXPECT_EQ(exitSeen, 3);
    EXPECT_EQ(order, (std::vector<std::string>{"created", "resize"}));
    // One update for each frame: the exit is requested after frame 4 and no further frame runs.
    EXPECT_EQ(Counting::updates, 4);
    EXPECT_GT(Counting::lastElapsed, 0);
    EXPECT_LE(Counting::lastElapsed, 0.1);
    ASSERT_TRUE(shot);
    ZESTREL_SAVE_OUTPUT(*shot, "app_window.png");
    // The 128×72 game doubled into 256×144; the sprite at (100, 60) lands at (200, 120).
    EXPECT_TRUE(zestrel::test::pixelNear(*shot, 210, 130, 0xFFFF0000));
    // Window pixel (190, 130) is game pixel (95, 65), just left of the sprite, while (210, 130)
    // above is (105, 65), inside it.
    EXPECT_TRUE(zestrel::test::pixelNear(*shot, 190, 130, 0xFF000000));
}

// The handler cancels whenever it is called, so the fact that run() returns shows that cancelling
// does not keep the loop going. It only drops the requested code, 7, in favour of 0.
TEST(AppRun, CancelledExitReturnsZero) {
    auto config = smallWindow();
    config.afterFrame = [](int) { engine::App::current()->exit(7); };
    engine::App app(config);
    app.onExit().add([&](int) { app.onExit().cancel(); });
    EXPECT_EQ(app.run(), 0);
}

TEST(AppRun, FramesArePacedToTheCap) {
    auto config = smallWindow();
    config.window.frameRate = 50;
    // Timed from the end of the second frame, so that making the window and its context, and
    // the first frame's longer work, on a busy machine do not count.
    std::chrono::steady_clock::time_point start;
    config.afterFrame = [&start](int frame) {
        if (frame == 2) {
            start = std::chrono::steady_clock::now();
        }
        if (frame == 12) {
            engine::App::current()->exit(0);
        }
    };
    engine::App app(config);
    app.run();
    double seconds =
        std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    // Ten paced gaps of 20 ms; the upper bound is loose for busy machines.
    EXPECT_GE(seconds, 0.19);
    // The clock is read after run() returns, so the closing down of the loop is counted too. That
    // can only lengthen the time, which leaves the lower bound meaningful.
    EXPECT_LT(seconds, 2.0);
}

// A worker thread posts a task that compares thread ids and then ends the run. The exit code tells
// the outcomes apart: 0 comes from the task, 1 from the frame limit below.
TEST(AppRun, TasksPostedFromAThreadRunOnTheMainThread) {
    auto config = smallWindow();
    auto mainId = std::this_thread::get_id();
    bool ranOnMain = false;
    std::thread worker;
    config.onStart = [&](engine::Stage&) {
        // Started from onStart, when the App already exists, so that the task has a loop to run
        // in.
        worker = std::thread([&] {
            engine::App::runOnMainThread([&] {
                ranOnMain = std::this_thread::get_id() == mainId;
                engine::App::current()->exit(0);
            });
        });
    };
    // Without this limit a lost task would hang the test instead of failing it.
    config.afterFrame = [](int frame) {
        if (frame > 500) {
            engine::App::current()->exit(1);
        }
    };
    engine::App app(config);
    int code = app.run();
    // A std::thread that is still joinable when destroyed terminates the program, so the join
    // comes before the checks and the end of the scope.
    worker.join();
    EXPECT_EQ(code, 0);
    EXPECT_TRUE(ranOnMain);
}

TEST(AppRun, WindowAlertGoesThroughTheHook) {
    std::vector<std::tuple<engine::MessageBoxKind, std::string, std::string>> boxes;
    // The hook receives the caption before the text, while alert() takes the text first, so the
    // two strings swap places in the checks below.
    engine::setMessageBoxHook([&](engine::MessageBoxKind k, const std::string& c,
                                  const std::string& t) { boxes.emplace_back(k, c, t); });
    auto config = smallWindow();
    config.onStart = [](engine::Stage&) {
        engine::App::current()->window().alert("Chart not found", "Missing");
        engine::App::current()->exit(0);
    };
    engine::App app(config);
    app.run();
    // The hook is global and refers to the local boxes, so it has to be cleared before this test
    // returns.
    engine::setMessageBoxHook(nullptr);
    ASSERT_EQ(boxes.size(), 1u);
    EXPECT_EQ(std::get<0>(boxes[0]), engine::MessageBoxKind::Information);
    EXPECT_EQ(std::get<1>(boxes[0]), "Missing");
    EXPECT_EQ(std::get<2>(boxes[0]), "Chart not found");
}

} // namespace

namespace {

// Builds a key event as SDL would queue it, with the pressed or released state derived from the
// type. The modifiers are passed in by hand because pushing an event does not change SDL's own
// modifier state. Fields not set here, such as the window id and timestamp, stay 0.
SDL_Event keyEvent(Uint32 type, SDL_Keycode sym, SDL_Scancode code, Uint16 mod, bool repeat) {
    SDL_Event e{};
    e.type = type;
    e.key.type = type;
    e.key.keysym.sym = sym;
    e.key.keysym.scancode = code;
    e.key.keysym.mod = mod;
    e.key.repeat = repeat ? 1 : 0;
    e.key.state = type == SDL_KEYDOWN ? SDL_PRESSED : SDL_RELEASED;
    return e;
}

// Records hooks, stage listeners and frame starts in one list, so that their relative order can be
// compared as a whole.
TEST(AppRun, KeyEventsReachHooksThenTheStageBeforeTheFrame) {
    std::vector<std::string> order;
    std::vector<engine::KeyboardEvent> keys;
    auto hook = engine::addSdlEventHook([&](const SDL_Event& e) {
        if (e.type == SDL_KEYDOWN || e.type == SDL_KEYUP) {
            order.push_back("hook");
        }
    });
    auto config = smallWindow();
    config.onStart = [&](engine::Stage& stage) {
        for (const char* type : {engine::KeyboardEvent::KEY_DOWN, engine::KeyboardEvent::KEY_UP}) {
            stage.addEventListener(type, [&](engine::Event& e) {
                order.push_back(e.type());
                // Stored by value, so the checks after run() do not depend on how long the
                // dispatched event lives.
                keys.push_back(*e.as<engine::KeyboardEvent>());
            });
        }
        stage.addEventListener(engine::Event::ENTER_FRAME, [&](engine::Event&) {
            // Notes a frame only when something new came before it. Idle frames add nothing, which
            // keeps the expected list independent of how many frames run.
            if (!order.empty() && order.back() != "frame") {
                order.push_back("frame");
            }
        });
        SDL_Event down = keyEvent(SDL_KEYDOWN, SDLK_a, SDL_SCANCODE_A, KMOD_LSHIFT, false);
        SDL_Event again = keyEvent(SDL_KEYDOWN, SDLK_a, SDL_SCANCODE_A, KMOD_LSHIFT, true);
        SDL_Event up = keyEvent(SDL_KEYUP, SDLK_KP_4, SDL_SCANCODE_KP_4, KMOD_NONE, false);
        // SDL copies the event into its queue, so pushing the address of a local is fine.
        SDL_PushEvent(&down);
        SDL_PushEvent(&again);
        // Scripted input takes the same road, ahead of the OS events.
        engine::Input::inject(up);
    };
    config.afterFrame = [](int frame) {
        if (frame == 2) {
            engine::App::current()->exit(0);
        }
    };
    engine::App app(config);
    app.run();
    // The hook refers to the local order list and must not stay registered after this test.
    engine::removeHook(hook);
    // The injected key-up leads although it was submitted last. Each event passes the hook and
    // then the stage before the next one is taken, and the frame follows them all.
    EXPECT_EQ(order, (std::vector<std::string>{"hook", "keyUp", "hook", "keyDown", "hook",
                                               "keyDown", "frame"}));
    ASSERT_EQ(keys.size(), 3u);
    EXPECT_EQ(keys[0].keyCode, 100); // the keypad's 4
    EXPECT_FALSE(keys[0].shiftKey);
    // The key code is the capital letter's 65 whatever the shift state, though SDL's own code for
    // this key is 97. Shift shows in charCode and shiftKey.
    EXPECT_EQ(keys[1].keyCode, 65);
    EXPECT_EQ(keys[1].charCode, 'A');
    EXPECT_TRUE(keys[1].shiftKey);
    EXPECT_FALSE(keys[1].repeat);
    EXPECT_TRUE(keys[2].repeat);
}

// A state that notes what the polled keyboard and an action on Enter said in each update.
class EnterWatch : public engine::State {
public:
    // The action listens to Enter on its own account, so a leak through the action system is
    // noticed even if the polled keyboard stays quiet.
    void create() override {
        accept = std::make_shared<engine::ActionDigital>("accept");
        accept->add(
            std::make_shared<engine::KeyboardInput>(engine::Key::ENTER, engine::Trigger::PRESSED));
    }
    void update(double elapsed) override {
        // The flag latches: once Enter has been seen in any update it stays true. Looking at
        // justReleased as well catches a release that arrives without its press.
        enterSeen = enterSeen || engine::G::keys().pressed(engine::Key::ENTER) ||
                    engine::G::keys().justReleased(engine::Key::ENTER) || accept->check();
        altSeen = altSeen || engine::G::keys().pressed(engine::Key::ALT);
        State::update(elapsed);
    }
    std::shared_ptr<engine::ActionDigital> accept;
    static inline bool enterSeen = false, altSeen = false;
};

// Enter pressed with either Alt toggles full screen and is then hidden from the stage, the polled
// keyboard and the actions. The repeat and both releases must vanish too, even the keypad's
// release, which carries no modifier because Alt has gone up by then. Alt itself is delivered
// normally.
TEST(AppRun, TheEnterOfAltEnterTogglesFullScreenAndGoesNoFurther) {
    EnterWatch::enterSeen = EnterWatch::altSeen = false;
    std::vector<int> keyDowns, keyUps;
    int toggles = 0;
    auto config = smallWindow();
    config.onStart = [&](engine::Stage& stage) {
        engine::App::current()->root().addChild(std::make_shared<engine::Game>(
            320, 180, [] { return std::make_shared<EnterWatch>(); }, 1, 60, 60));
        stage.addEventListener(engine::KeyboardEvent::KEY_DOWN, [&](engine::Event& e) {
            keyDowns.push_back(e.as<engine::KeyboardEvent>()->keyCode);
        });
        stage.addEventListener(engine::KeyboardEvent::KEY_UP, [&](engine::Event& e) {
            keyUps.push_back(e.as<engine::KeyboardEvent>()->keyCode);
        });
        stage.addEventListener(engine::Event::FULLSCREEN, [&](engine::Event&) { ++toggles; });
        // Alt held; Enter pressed, repeated by the OS, released; then the keypad's Enter, whose
        // release comes after Alt's.
        for (SDL_Event e : {
                 keyEvent(SDL_KEYDOWN, SDLK_LALT, SDL_SCANCODE_LALT, KMOD_LALT, false),
                 keyEvent(SDL_KEYDOWN, SDLK_RETURN, SDL_SCANCODE_RETURN, KMOD_LALT, false),
                 keyEvent(SDL_KEYDOWN, SDLK_RETURN, SDL_SCANCODE_RETURN, KMOD_LALT, true),
                 keyEvent(SDL_KEYUP, SDLK_RETURN, SDL_SCANCODE_RETURN, KMOD_LALT, false),
                 keyEvent(SDL_KEYDOWN, SDLK_KP_ENTER, SDL_SCANCODE_KP_ENTER, KMOD_RALT, false),
                 keyEvent(SDL_KEYUP, SDLK_LALT, SDL_SCANCODE_LALT, KMOD_NONE, false),
                 keyEvent(SDL_KEYUP, SDLK_KP_ENTER, SDL_SCANCODE_KP_ENTER, KMOD_NONE, false),
             }) {
            SDL_PushEvent(&e);
        }
    };
    config.afterFrame = [](int frame) {
        if (frame == 3) {
            engine::App::current()->exit(0);
        }
    };
    engine::App app(config);
    app.run();
    // One toggle for the main Enter and one for the keypad's; the repeat adds none.
    EXPECT_EQ(toggles, 2);
    EXPECT_EQ(keyDowns, (std::vector<int>{engine::Key::ALT}));
    EXPECT_EQ(keyUps, (std::vector<int>{engine::Key::ALT}));
    EXPECT_FALSE(EnterWatch::enterSeen) << "the keyboard state and the actions never saw Enter";
    EXPECT_TRUE(EnterWatch::altSeen);
}

// A held-back Enter must not stay held back for ever. With its release lost, a fresh press that is
// neither a repeat nor combined with Alt has to be delivered, and so do the repeats that follow
// it.
TEST(AppRun, APlainEnterAfterAltEnterIsDelivered) {
    std::vector<std::pair<int, bool>> keyDowns;
    int toggles = 0;
    auto config = smallWindow();
    config.onStart = [&](engine::Stage& stage) {
        stage.addEventListener(engine::KeyboardEvent::KEY_DOWN, [&](engine::Event& e) {
            auto* key = e.as<engine::KeyboardEvent>();
            keyDowns.emplace_back(key->keyCode, key->repeat);
        });
        stage.addEventListener(engine::Event::FULLSCREEN, [&](engine::Event&) { ++toggles; });
        // The release of the Alt+Enter was lost (focus went away); the next press is plain.
        for (SDL_Event e : {
                 keyEvent(SDL_KEYDOWN, SDLK_RETURN, SDL_SCANCODE_RETURN, KMOD_LALT, false),
                 keyEvent(SDL_KEYDOWN, SDLK_RETURN, SDL_SCANCODE_RETURN, KMOD_NONE, false),
                 keyEvent(SDL_KEYDOWN, SDLK_RETURN, SDL_SCANCODE_RETURN, KMOD_NONE, true),
             }) {
            SDL_PushEvent(&e);
        }
    };
    config.afterFrame = [](int frame) {
        if (frame == 2) {
            engine::App::current()->exit(0);
        }
    };
    engine::App app(config);
    app.run();
    // Only the first of the three events toggles; the other two reach the listener as a press and
    // its repeat.
    EXPECT_EQ(toggles, 1);
    EXPECT_EQ(keyDowns, (std::vector<std::pair<int, bool>>{{engine::Key::ENTER, false},
                                                           {engine::Key::ENTER, true}}));
}

// A key that comes in while the loop waits for the next frame keeps the moment it arrived,
// though it reaches the stage only when the frame starts.
TEST(AppRun, KeysArrivingDuringTheWaitKeepTheirMoment) {
    std::vector<engine::KeyboardEvent> keys;
    std::optional<double> keyboardMoment;
    double before = 0, after = 0, frameStart = 0;
    // The presser thread writes before and after, and they are read only once it has been joined.
    std::thread presser;
    engine::Input::shutdown(); // keys held by earlier tests
    auto config = smallWindow();
    config.onStart = [&](engine::Stage& stage) {
        // Ten frames a second: a wait of most of 100 ms.
        engine::App::current()->root().addChild(std::make_shared<engine::Game>(
            320, 180, [] { return std::make_shared<Counting>(); }, 1, 10, 10));
        stage.addEventListener(engine::KeyboardEvent::KEY_DOWN, [&](engine::Event& e) {
            keys.push_back(*e.as<engine::KeyboardEvent>());
            // Taken at dispatch, so it marks the start of the frame that delivers the key, not the
            // key's arrival.
            frameStart = engine::clock::monotonicSeconds();
        });
    };
    config.afterFrame = [&](int frame) {
        if (frame == 2) {
            presser = std::thread([&] {
                // Twenty milliseconds after frame 2 the loop is well inside its wait of nearly 100
                // ms, with some 80 ms left before the next frame.
                std::this_thread::sleep_for(std::chrono::milliseconds(20));
                SDL_Event down = keyEvent(SDL_KEYDOWN, SDLK_q, SDL_SCANCODE_Q, KMOD_NONE, false);
                before = engine::clock::monotonicSeconds();
                SDL_PushEvent(&down);
                after = engine::clock::monotonicSeconds();
            });
        }
        // The polled keyboard is read once, after the frame that delivered the key, to compare its
        // moment with the event's.
        if (!keys.empty() && !keyboardMoment) {
            keyboardMoment = engine::G::keys().pressedMoment(engine::Key::Q);
        }
        // The frame limit ends the run after about five seconds if the key never arrives.
        if (keyboardMoment || frame > 50) {
            engine::App::current()->exit(0);
        }
    };
    engine::App app(config);
    app.run();
    // Joined before the ASSERT lines, since a failing one returns at once and would destroy a
    // joinable thread.
    presser.join();
    ASSERT_EQ(keys.size(), 1u);
    ASSERT_TRUE(keys[0].time.has_value());
    // The middle of the two looks around its arrival, about a millisecond apart; a loaded
    // machine may be slower to look.
    EXPECT_GE(*keys[0].time, before - 0.010);
    EXPECT_LE(*keys[0].time, after + 0.010);
    EXPECT_LT(*keys[0].time, frameStart - 0.02) << "stamped when collected, not when dispatched";
    // The event and the polled keyboard must report the very same moment, not two separate
    // readings of the clock.
    EXPECT_EQ(keyboardMoment, keys[0].time);
}

// Focus events are pushed after a frame and take effect from the next one. Lost after frame 2 and
// regained after frame 5, focus lets frames 1, 2, 6 and 7 update the game, which gives the 4
// updates expected at the end.
TEST(AppRun, LosingFocusPausesTheGameAndSignals) {
    Counting::updates = 0;
    int outs = 0, ins = 0;
    int updatesWhileOut = -1;
    auto config = smallWindow();
    config.onStart = [](engine::Stage&) {
        engine::App::current()->root().addChild(std::make_shared<engine::Game>(
            320, 180, [] { return std::make_shared<Counting>(); }, 1, 60, 60));
    };
    // Addresses the event to the App's own window, so it can be called only while an App is
    // current.
    auto focus = [](Uint8 what) {
        SDL_Event e{};
        e.type = SDL_WINDOWEVENT;
        e.window.event = what;
        e.window.windowID = SDL_GetWindowID(engine::App::current()->window().sdl());
        SDL_PushEvent(&e);
    };
    config.afterFrame = [&](int frame) {
        if (frame == 2) {
            focus(SDL_WINDOWEVENT_FOCUS_LOST);
        } else if (frame == 5) {
            updatesWhileOut = Counting::updates;
            focus(SDL_WINDOWEVENT_FOCUS_GAINED);
        } else if (frame == 7) {
            engine::App::current()->exit(0);
        }
    };
    // Auto-pause is a global setting, so the test sets what it relies on instead of trusting what
    // earlier tests left behind.
    engine::G::setAutoPause(true);
    engine::App app(config);
    app.onFocusOut().add([&] { ++outs; });
    app.onFocusIn().add([&] { ++ins; });
    app.run();
    EXPECT_EQ(outs, 1);
    EXPECT_EQ(ins, 1);
    EXPECT_EQ(updatesWhileOut, 2); // frames 3..5 ran no game step
    EXPECT_EQ(Counting::updates, 4);
}

TEST(AppRun, WindowResizeKeepsTheLogicalSizeAndLetterboxes) {
    auto config = smallWindow();
    int resizes = 0;
    // Kept outside the callback so that the scale and offset can be read after the run.
    std::shared_ptr<engine::Game> game;
    config.onStart = [&](engine::Stage& stage) {
        stage.addEventListener(engine::Event::RESIZE, [&](engine::Event&) { ++resizes; });
        game = std::make_shared<engine::Game>(
            320, 180, [] { return std::make_shared<Counting>(); }, 1, 60, 60);
        engine::App::current()->root().addChild(game);
    };
    config.afterFrame = [&](int frame) {
        // The height changes after the first frame, and the run goes on to frame 4 to leave time
        // for the new size to arrive.
        if (frame == 1) {
            engine::App::current()->window().setHeight(360);
        } else if (frame == 4) {
            engine::App::current()->exit(0);
        }
    };
    engine::App app(config);
    app.run();
    EXPECT_EQ(resizes, 2); // once after start, once for the new size
    EXPECT_EQ(app.stage().stageHeight(), 360);
    EXPECT_EQ(engine::G::width(), 320);
    EXPECT_EQ(engine::G::height(), 180);
    // 320×180 fitted into 320×360: bars of 90 rows above and below.
    EXPECT_DOUBLE_EQ(game->stageScale(), 1);
    // The scale is the smaller of 320 / 320 and 360 / 180, so 1, and the spare height is split:
    // (360 - 180) / 2 = 90.
    EXPECT_EQ(game->stageOffset(), (engine::Point{0, 90}));
}

} // namespace
