// A modchart driving a demo song on the headless game: the callbacks it hears, and what its
// globals, functions and objects do to the session.
#include "engine/app/message_box.hpp"
#include "engine/app/window.hpp"
#include "engine/app/window_attributes.hpp"
#include "engine/fx/bar.hpp"
#include "engine/gfx/image.hpp"
#include "engine/input/input.hpp"
#include "engine/input/keyboard.hpp"
#include "engine/input/keys.hpp"
#include "engine/input/scripted.hpp"
#include "engine/scene/camera.hpp"
#include "engine/scene/g.hpp"
#include "engine/scene/game.hpp"
#include "engine/scene/sprite.hpp"
#include "game/menus/FreeplayState.hpp"
#include "game/modcharts/LuaCamera.hpp"
#include "game/modcharts/LuaCharacter.hpp"
#include "game/modcharts/LuaSprite.hpp"
#include "game/modcharts/LuaWindow.hpp"
#include "game/modcharts/ModchartState.hpp"
#include "game/shell/HelperFunctions.hpp"
#include "host_fixture.hpp"
#include "tests/game/session/session_fixture.hpp"

#include <lua.hpp>

#include <algorithm>
#include <fstream>
#include <functional>

using namespace session_test;
using engine::Value;

namespace {

// The script used by most session tests. Its callbacks append to log in the order they are called,
// with the lane, key, step or beat after a colon. update would flood the list, so it logs only its
// first call and otherwise keeps the newest elapsed time, song position and beat. stepHit logs
// only if the curStep global already equals its argument, so a missing stepHit entry can also mean
// that the global lagged behind.
const char* callbackLog = R"(
log = {}
local function heard(entry) log[#log + 1] = entry end
function start(key) heard("start:" .. key) end
function songStart(nothing) heard("songStart:" .. tostring(nothing)) end
function update(elapsed)
    updates = (updates or 0) + 1
    if updates == 1 then heard("update") end
    lastElapsed = elapsed; lastSongPos = songPos; lastBeat = curBeat
end
function stepHit(step) if step == curStep then heard("stepHit:" .. step) end end
function beatHit(beat) heard("beatHit:" .. beat) end
function playerOneTurn() heard("playerOneTurn") end
function playerTwoTurn() heard("playerTwoTurn") end
function playerOneSing(lane, position) heard("playerOneSing:" .. lane) end
function playerTwoSing(lane, position) heard("playerTwoSing:" .. lane) end
function playerOneMiss(lane, position) heard("playerOneMiss:" .. lane) end
function keyPressed(key) heard("keyPressed:" .. key) end
function keyReleased(key) heard("keyReleased:" .. key) end
)";

// Adds to the session fixture what a scripted song needs: fresh input, message boxes collected as
// text instead of shown, and helpers that write a modchart, run snippets in it and read its
// globals. The script side is reached through PlayState::luaModchart, so run and global can be
// used only while a session holds a host.
class ModchartSessionTest : public SessionTest {
protected:
    void SetUp() override {
        SessionTest::SetUp();
        engine::Input::shutdown();
        engine::Input::install();
        // The hook captures this fixture and would dangle after the test, so TearDown has to
        // remove it. Caption and text are joined by a bar, as the alert checks expect.
        engine::setMessageBoxHook(
            [this](engine::MessageBoxKind, const std::string& caption, const std::string& text) {
                alerts.push_back(caption + "|" + text);
            });
    }
    void TearDown() override {
        // Also cleared here because a failed ASSERT leaves the window test before its own reset,
        // and the pointer would outlive that test's window.
        LuaWindow::fallbackWindow = nullptr;
        engine::setMessageBoxHook(nullptr);
        engine::Input::uninstall();
        engine::Input::shutdown();
        SessionTest::TearDown();
    }

    // The runner is appended to every script; it supplies the run function and the lastError
    // global that the helper below uses. The song is chosen and the file written before start(),
    // since the session loads its modchart while starting.
    std::shared_ptr<PlayState> play(const std::string& script) {
        chooseSong("warmup");
        // The stream is a temporary, so it is flushed and closed at the end of this statement,
        // before the session reads the file.
        std::ofstream(dataFolder("warmup") / "modchart.lua") << script << modchart_test::runner;
        session = start();
        return session;
    }
    bool untilSongStarted() {
        return stepUntil([&] { return session->songStarted; });
    }
    // Waits for the song clock in milliseconds instead of counting frames, so tests can speak of
    // note times.
    void playTo(double ms) {
        stepUntil([&] { return Conductor::songPosition >= ms; }, 5000);
    }

    // The error text of a snippet run in the script ("" when none).
    std::string run(const std::string& code) {
        // The snippet's error does not come back from this call; the runner leaves it in a global,
        // which is read next.
        PlayState::luaModchart->executeState("run", {Value(code)});
        return global("lastError").toString();
    }
    Value global(const std::string& name) { return PlayState::luaModchart->getVar(name, ""); }

    // The position in the session's member list, or -1 when the object is not in it. Tests compare
    // positions to see which of two objects comes first.
    static int indexIn(const PlayState& state, const std::shared_ptr<engine::Basic>& object) {
        const auto& members = state.members();
        const auto found = std::find(members.begin(), members.end(), object);
        return found == members.end() ? -1 : int(found - members.begin());
    }

    // Writes into the song's data folder, where makeSprite finds images by their name without the
    // extension.
    void writePng(const std::string& name, int width, int height) {
        writePngAt(dataFolder("warmup") / (name + ".png"), width, height);
    }
    void writePngAt(const fs::path& path, int width, int height) {
        engine::Image image(width, height);
        for (int y = 0; y < height; ++y) {
            for (int x = 0; x < width; ++x) {
                image.setPixel32(x, y, 0xFF3366CCu);
            }
        }
        // A failed ASSERT leaves only this helper, so the test goes on and then fails at the
        // sprite that needs the image.
        ASSERT_TRUE(image.savePNG(path.string()));
    }

    std::shared_ptr<PlayState> session;
    std::vector<std::string> alerts;
};

} // namespace

TEST_F(ModchartSessionTest, CallbacksArriveInTheirOrder) {
    play(callbackLog);
    ASSERT_TRUE(session->executeModchart);
    ASSERT_TRUE(ModchartState::lua);
    ASSERT_TRUE(untilSongStarted());
    playTo(3000);
    // The player's first note passes unplayed, then the bot plays.
    playTo(5600);
    // Nobody presses a key before this point, so the first note has been missed; from now on the
    // bot hits the player's notes. The log can therefore hold both playerOneMiss and
    // playerOneSing, in that order.
    PlayStateChangeables::botPlay = true;
    // Both presses are injected before one feed and one step, so they arrive in the same frame.
    // The releases follow in the next one.
    engine::Input::inject(engine::scripted::keyDown(engine::Key::LEFT));
    engine::Input::inject(engine::scripted::keyDown(engine::Key::UP));
    engine::Input::feedInjected();
    game->step();
    engine::Input::inject(engine::scripted::keyUp(engine::Key::LEFT));
    engine::Input::inject(engine::scripted::keyUp(engine::Key::UP));
    engine::Input::feedInjected();
    game->step();
    playTo(9000);

    std::vector<std::string> log;
    const Value heard = global("log");
    for (const auto& entry : heard.items()) {
        log.push_back(entry.toString());
    }
    // Guards the fixed indexes below.
    ASSERT_GE(log.size(), 4u);
    EXPECT_EQ(log[0], "start:warmup");
    EXPECT_EQ(log[1], "songStart:nil");
    EXPECT_EQ(log[2], "update");
    // An entry that is not in the log gives the log's size, as std::find returns the end. Such an
    // entry would seem to come last, so the loop below first checks that the expected kinds are
    // present at all.
    auto at = [&](const std::string& entry) {
        return int(std::find(log.begin(), log.end(), entry) - log.begin());
    };
    auto firstOf = [&](const std::string& prefix) {
        return int(std::find_if(log.begin(), log.end(),
                                [&](const std::string& e) { return e.rfind(prefix, 0) == 0; }) -
                   log.begin());
    };
    const int end = int(log.size());
    for (const char* entry :
         {"stepHit:", "beatHit:", "playerTwoTurn", "playerOneTurn",
          "playerTwoSing:", "playerOneMiss:", "playerOneSing:", "keyPressed:left", "keyPressed:up",
          "keyReleased:left", "keyReleased:up"}) {
        EXPECT_LT(firstOf(entry), end) << entry;
    }
    EXPECT_LT(at("stepHit:8"), at("stepHit:9"));
    EXPECT_LT(at("beatHit:2"), at("beatHit:3"));
    // A difference of exactly 1 means that no other callback came between the two.
    EXPECT_EQ(at("keyPressed:left") + 1, at("keyPressed:up")) << "lanes in order, one frame";
    EXPECT_EQ(at("keyReleased:left") + 1, at("keyReleased:up"));
    EXPECT_LT(at("keyPressed:up"), at("keyReleased:left"));
    EXPECT_LT(firstOf("playerOneMiss:"), firstOf("playerOneSing:")) << "missed before bot play";

    // The song clock as the script saw it in the last update.
    EXPECT_EQ(global("lastElapsed"), Value(1.0 / 60));
    // The script's copy dates from its latest update, so the tolerance is a little more than one
    // frame of 16.7 ms.
    EXPECT_NEAR(global("lastSongPos").toFloat(), Conductor::songPosition, 20);
    // A beat of this song lasts 600 ms, so a position of 9000 would be beat 15. The script's
    // curBeat has a fraction, and the tolerance of 0.05 beats is 30 ms.
    EXPECT_NEAR(global("lastBeat").toFloat(), global("lastSongPos").toFloat() / 600, 0.05);
    EXPECT_EQ(global("curStep"), Value(double(session->curStep)));
    EXPECT_TRUE(alerts.empty());
}

TEST_F(ModchartSessionTest, ScriptsMoveTheGameObjects) {
    // The three sizes test the fitting of sprites into 1280 by 720: one too large in both
    // directions, one that fits, one that is only too tall.
    writePng("wide", 2560, 1440);
    writePng("small", 640, 360);
    writePng("tall", 720, 1440);
    // A readable image beside the data folder, out of the script's reach.
    writePngAt(dataFolder("warmup").parent_path().parent_path().parent_path() / "outside.png", 8,
               8);
    play(callbackLog);
    ASSERT_TRUE(untilSongStarted());
    playTo(3000);

    // Index n of this list is receptor_n in the script.
    const auto& strums = PlayState::strumLineNotes->members();
    // Taken before any row runs, for the row that checks that the ignored defaultY write did not
    // move the receptor.
    const double receptor1Y = strums[1]->y;
    auto afterFrames = [&](int frames) { game->steps(frames); };
    // Holding the pointer keeps the first rival alive after it is replaced, so its address cannot
    // be reused and the later comparisons stay meaningful.
    std::shared_ptr<Character> firstRival = PlayState::rival;

    // One step of a long scenario. The rows share a session and a Lua state and run in order, and
    // later rows use what earlier ones left behind, such as d5, last, bg and name. Moving or
    // removing a row can therefore break another further down.
    struct Row {
        std::string code;
        std::string error; // "" when the snippet must run through
        std::function<void()> check;
    };
    // Properties differ in how they treat a wrong write, and the rows pin down each kind. defaultY
    // and strumTime ignore it, the tween functions raise a read-only error, and most numbers
    // refuse a string. Game.health converts instead: '0.5' becomes 0.5 and true becomes 0, while
    // Game.accuracy rejects '95'.
    const std::vector<Row> rows = {
        // Receptors
        {"receptor_4.x = 300", "",
         [&] {
             EXPECT_EQ(strums[4]->x, 300);
             // Writing x marks the receptor as moved by the script; the angle in the next row goes
             // into modAngle and leaves that mark unset.
             EXPECT_TRUE(strums[4]->modifiedByLua);
         }},
        {"receptor_0.angle = 90", "",
         [&] {
             EXPECT_EQ(strums[0]->modAngle, 90);
             EXPECT_FALSE(strums[0]->modifiedByLua);
         }},
        {"local before = receptor_1.defaultY; receptor_1.defaultY = 5\n"
         "assert(receptor_1.defaultY == before)",
         "", [&] { EXPECT_EQ(strums[1]->y, receptor1Y); }},
        {"receptor_2.x = '5'", "invalid argument #3 (number expected, got string)", nullptr},
        {"receptor_3.tweenAlpha = 1", "tweenAlpha is read-only.", nullptr},
        {"receptor_6.tweenPos(1, 2)", "bad argument", nullptr},
        {"d5 = receptor_5.defaultX\n"
         "receptor_5:tweenPos(100, 200, 0.5); receptor_7:tweenAlpha(0, 1)",
         "",
         [&] {
             // Thirty frames are half a second, so the one-second fade is about halfway; 0.02
             // allows for roughly one frame. The two extra frames let the half-second move finish
             // before its exact end position is compared.
             afterFrames(30);
             EXPECT_NEAR(strums[7]->alpha(), 0.5, 0.02);
             afterFrames(2);
             EXPECT_EQ(strums[5]->x, 100);
             EXPECT_EQ(strums[5]->y, 200);
         }},
        {"assert(receptor_5.defaultX == d5 and d5 ~= 100 and receptor_5.x == 100)", "", nullptr},
        // Notes
        {"for i = 0, 400 do local n = _G['note_' .. i]\n"
         "  if n and n.isParent then parentName = 'note_' .. i break end end\n"
         "local kids = _G[parentName].getChildren\n"
         "assert(kids[0] and kids[1] and kids[2] == nil)\n"
         "local piece = _G[kids[1]]\n"
         "assert(piece.getParent == parentName and piece.getSpotInline == 1)\n"
         "assert(_G[kids[0]].getSpotInline == 0)\n"
         "assert(piece.isSustain == 1 and _G[parentName].isSustain == 0)",
         "", nullptr},
        {"local n = note_0; assert(n.strumTime == 2400 and n.data == 3 and n.mustPress == true)",
         "", nullptr},
        {"for i = 0, 400 do if _G['note_' .. i] then last, lastIndex = _G['note_' .. i], i end "
         "end\n"
         "local time = last.strumTime; last.strumTime = 5; assert(last.strumTime == time)\n"
         "last.alpha = 1",
         "",
         [&] {
             const auto& members = session->notes->members();
             // The note list can hold empty slots, so the pointer is tested before luaID, which is
             // the number in the script's note_ name.
             const auto last = std::find_if(members.begin(), members.end(), [&](auto& n) {
                 return n && n->luaID == global("lastIndex").toInt();
             });
             // Leaves only this lambda, before the end iterator would be dereferenced.
             ASSERT_NE(last, members.end());
             EXPECT_TRUE((*last)->modifiedByLua);
         }},
        {"last.mustPress = 0.5; assert(last.mustPress == false)", "", nullptr},
        {"last.isParent = 1", "isParent is read-only.", nullptr},
        {"last.getSpotInline = 1", "spot in line is read-only.", nullptr},
        {"last:tweenPos(100, 200, 0.25)", "",
         [&] {
             // Twenty frames are a third of a second, enough for the quarter-second tween.
             afterFrames(20);
             EXPECT_EQ(run("assert(last.x == 100 and last.y == 200)"), "");
         }},
        // Cameras
        {"camHUD.alpha = 0.5; camNotes.x = 100; camSustains:tweenAlpha(0.25, 0.25)", "",
         [&] {
             EXPECT_EQ(session->camHUD->alpha, 0.5);
             afterFrames(20);
             // The script's 100 does not last: within these frames the notes' camera takes the
             // HUD's position again. The alpha of camSustains is not overwritten and keeps its
             // tweened 0.25 beside the HUD's 0.5.
             EXPECT_EQ(session->camNotes->x, session->camHUD->x) << "copied from the HUD";
             EXPECT_DOUBLE_EQ(session->camSustains->alpha, 0.25);
         }},
        {"assert(camGame.zoom == nil and camGame.id == 'camGame')", "", nullptr},
        {"camGame.tweenZoom({id = 'camNobody'}, 1, 1)",
         "Failure to tween (couldn't find camera camNobody)", nullptr},
        // Characters
        {"rival.angle = 30", "", [&] { EXPECT_EQ(PlayState::rival->angle, 30); }},
        {"rival.angle = '30'", "invalid argument #3 (number expected, got string)", nullptr},
        {"hero.tweenPos = 1", "tweenPos is read-only.", nullptr},
        {"assert(type(hero.tweenPos) == 'function')", "", nullptr},
        {"rival.tweenAlpha({id = 'nobody'}, 0, 1)",
         "Failure to tween (couldn't find character nobody)", nullptr},
        {"rival:playAnim('singLEFT')", "",
         [&] { EXPECT_EQ(PlayState::rival->animation().name(), "singLEFT"); }},
        {"rival:changeCharacter('rival', 100, 120); rival:changeCharacter('rival', 140, 160)", "",
         [&] {
             // The snippet replaces the rival twice, so the second call works on a character the
             // first one made. The final position comes from the second call, and the original has
             // left the session.
             EXPECT_NE(PlayState::rival, firstRival);
             EXPECT_EQ(PlayState::rival->x, 140);
             EXPECT_EQ(indexIn(*session, firstRival), -1);
             EXPECT_GE(indexIn(*session, PlayState::rival), 0);
             // The Lua object was registered for the first rival and must now reach the current
             // one.
             EXPECT_EQ(run("assert(rival.x == 140)"), "") << "reads follow the replacement";
         }},
        {"pal:changeCharacter('pal', 10, 20); hero:changeCharacter('hero', 30, 40)", "",
         [&] {
             EXPECT_EQ(PlayState::pal->x, 10);
             EXPECT_EQ(PlayState::hero->x, 30);
             EXPECT_EQ(PlayState::rival->x, 140) << "only the rival object replaces the rival";
             EXPECT_GE(indexIn(*session, PlayState::pal), 0);
             EXPECT_GE(indexIn(*session, PlayState::hero), 0);
         }},
        // The script's own sprites
        {"name = makeSprite('wide', 'bg', false)", "",
         [&] {
             EXPECT_EQ(global("name"), Value("bg"));
             const auto& sprite = ModchartState::luaSprites.at("bg");
             // 2560 by 1440 is halved to 1280 by 720.
             EXPECT_EQ(sprite->pixels()->width(), 1280);
             EXPECT_EQ(sprite->pixels()->height(), 720);
             // With false as the third argument the sprite goes to the end of the member list;
             // with true, as in a later row, it goes in front of the characters.
             EXPECT_EQ(indexIn(*session, sprite), int(session->members().size()) - 1);
         }},
        {"makeSprite('small', 'small', false); makeSprite('tall', 'tall', false)", "",
         [&] {
             // The small image is not enlarged. The tall one, 720 by 1440, is halved because of
             // its height alone and becomes 360 by 720.
             EXPECT_EQ(ModchartState::luaSprites.at("small")->pixels()->width(), 640);
             EXPECT_EQ(ModchartState::luaSprites.at("tall")->pixels()->width(), 360);
             EXPECT_EQ(ModchartState::luaSprites.at("tall")->pixels()->height(), 720);
         }},
        {"bg.alpha = 0.5; assert(bg.alpha == 0.5); bg.x = 12", "",
         [&] {
             EXPECT_EQ(ModchartState::luaSprites.at("bg")->alpha(), 0.5);
             EXPECT_EQ(ModchartState::luaSprites.at("bg")->x, 12);
         }},
        {"bg.destroy = 1", "destroy is read-only.", nullptr},
        {"bg:destroy(); assert(bg ~= nil)", "",
         [&] { EXPECT_EQ(indexIn(*session, ModchartState::luaSprites.at("bg")), -1); }},
        {"makeSprite('small', 'behind', true)", "",
         [&] {
             // The characters are compared pairwise as pal, hero, rival, so coming before pal puts
             // the sprite before all three.
             const int sprite = indexIn(*session, ModchartState::luaSprites.at("behind"));
             EXPECT_LT(sprite, indexIn(*session, PlayState::pal));
             EXPECT_LT(indexIn(*session, PlayState::pal), indexIn(*session, PlayState::hero));
             EXPECT_LT(indexIn(*session, PlayState::hero), indexIn(*session, PlayState::rival));
         }},
        {"makeSprite('../../../outside', 'escape', false)", "cannot read the image",
         [&] { EXPECT_EQ(ModchartState::luaSprites.count("escape"), 0u); }},
        {"makeSprite('/etc/passwd', 'escape', false)", "cannot read the image", nullptr},
        // The session
        {"Game.health = '0.5'", "", [&] { EXPECT_EQ(session->health, 0.5); }},
        {"Game.health = true; assert(Game.health == 0); Game.health = 1", "",
         [&] { EXPECT_EQ(session->health, 1); }},
        {"Game.accuracy = 95.5", "", [&] { EXPECT_EQ(session->accuracy, 95.5); }},
        {"Game.accuracy = '95'", "invalid argument #3 (number expected, got string)", nullptr},
        {"Game.changeStage = 1", "changeStage is read-only.", nullptr},
        {"Game:changeStage('sidewalk')", "",
         [&] {
             EXPECT_EQ(PlayState::Stage->curStage, "sidewalk");
             EXPECT_GE(indexIn(*session, PlayState::Stage->toAdd.front()), 0);
         }},
        // Globals read back every frame
        {"downscroll = 0.5; showOnlyStrums = 1; strumLine1Visible = 0", "",
         [&] {
             // Assigning a global changes nothing by itself; the session picks the values up
             // during its next frame.
             afterFrames(1);
             // As a switch, 1 counts as true, while 0 and 0.5 count as false, just like 0.5 for a
             // note's mustPress above.
             EXPECT_FALSE(PlayStateChangeables::useDownscroll);
             EXPECT_FALSE(session->healthBar->visible);
             EXPECT_FALSE(strums[0]->visible);
             EXPECT_TRUE(strums[4]->visible);
         }},
        {"downscroll = 'true'; showOnlyStrums = 0; strumLine1Visible = 1", "",
         [&] {
             afterFrames(1);
             // The text 'true' counts as true. This row also switches the hidden parts back on for
             // the rows that follow.
             EXPECT_TRUE(PlayStateChangeables::useDownscroll);
             EXPECT_TRUE(session->healthBar->visible);
         }},
        {"setStrumlineY(321); n = getNumberOfNotes()", "",
         [&] {
             EXPECT_EQ(session->strumLine->y, 321);
             EXPECT_EQ(global("n"), Value(double(session->notes->length())));
         }},
        {"w = createWiggle(2, 0.01, 1); setNoteWiggle(w); setSustainWiggle(w)", "",
         [&] {
             // The wiggles go to separate cameras, so each one has a single filter.
             EXPECT_EQ(session->camNotes->filters()->size(), 1u);
             EXPECT_EQ(session->camSustains->filters()->size(), 1u);
             // Gone notes: their objects stay, their tweens find nothing.
             playTo(6000);
         }},
        {"assert(note_0.strumTime == 2400); note_0:tweenAlpha(0, 1)",
         "Failure to tween (couldn't find note 2400)", nullptr},
        {"note_0.tweenAlpha({strumTime = 2400, data = 1e300}, 0, 1)",
         "Failure to tween (couldn't find note 2400)", nullptr},
        {"note_0.tweenAlpha({strumTime = 2400, data = 0/0}, 0, 1)",
         "Failure to tween (couldn't find note 2400)", nullptr},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.code);
        const std::string error = run(row.code);
        // A row without an expected error must run through cleanly. For the others a part of the
        // message is enough, because Lua may put a position in front.
        if (row.error.empty()) {
            EXPECT_EQ(error, "");
        } else {
            EXPECT_NE(error.find(row.error), std::string::npos) << error;
        }
        // Runs after expected errors too, so a row can confirm that the refused call left nothing
        // behind.
        if (row.check) {
            row.check();
        }
    }
    EXPECT_TRUE(alerts.empty());
}

TEST_F(ModchartSessionTest, TheWindowObjectMovesTheWindow) {
    // Declared outside the try block so that the window lives until the end of the test.
    std::unique_ptr<engine::Window> window;
    try {
        window = std::make_unique<engine::Window>(engine::WindowAttributes{});
    } catch (const std::exception& error) {
        // Opening a real window can fail on a machine without a display, which is no failure of
        // the script object.
        GTEST_SKIP() << "no window: " << error.what();
    }
    // A plain pointer without ownership, so the window has to stay alive while the session can use
    // it.
    LuaWindow::fallbackWindow = window.get();
    play(callbackLog);
    ASSERT_TRUE(untilSongStarted());
    EXPECT_EQ(run("Window.width = 640; Window.height = 360"), "");
    EXPECT_EQ(window->width(), 640);
    EXPECT_EQ(window->height(), 360);
    EXPECT_EQ(run("assert(Window.width == 640)"), "");
    EXPECT_NE(run("Window.x = 'left'").find("got string)"), std::string::npos);
    EXPECT_EQ(run("Window.tweenPos = 1"), "tweenPos is read-only.");
    EXPECT_EQ(run("Window:tweenPos(0, 0, 0.5)"), "");
    // Forty frames are two thirds of a second, past the end of the half-second tween.
    game->steps(40);
    // Compared with the position the window reports, not with the 0 asked for, since the desktop
    // may place a window elsewhere.
    EXPECT_EQ(run("assert(Window.x == " + std::to_string(window->x()) + ")"), "");
    // Cleared before the window is destroyed at the end of the scope.
    LuaWindow::fallbackWindow = nullptr;
}

TEST_F(ModchartSessionTest, ACompileErrorReturnsToTheFreeplayList) {
    // The parameter list is left open, so the runner appended after it cannot make the file
    // compile.
    play("function update(\n");
    ASSERT_EQ(alerts.size(), 1u);
    EXPECT_EQ(alerts[0].rfind("Tobren Engine Modcharts|LUA COMPILE ERROR:\n", 0), 0u) << alerts[0];
    EXPECT_NE(alerts[0].find("modchart.lua:"), std::string::npos) << alerts[0];
    // The Lua state is gone, but the host object is still there and reports that it is not
    // running.
    EXPECT_EQ(ModchartState::lua, nullptr);
    ASSERT_TRUE(PlayState::luaModchart);
    EXPECT_FALSE(PlayState::luaModchart->running());
    // The change to the song list takes effect only as the game steps on.
    game->steps(2);
    EXPECT_TRUE(std::dynamic_pointer_cast<FreeplayState>(game->game().state()));
}

TEST_F(ModchartSessionTest, ARuntimeErrorOnlyCutsItsCallbackShort) {
    // frames is raised before the error and would drop to -100 after it, so a positive count
    // proves that each call was cut at the error and that the next frame called update again.
    play("frames = 0\n"
         "function update(elapsed) frames = frames + 1; error('every frame'); frames = -100 end\n"
         "function beatHit(beat) beats = beat end\n");
    ASSERT_TRUE(untilSongStarted());
    playTo(2000);
    EXPECT_TRUE(alerts.empty());
    EXPECT_EQ(game->state<PlayState>(), session);
    // Two seconds of song are about 120 frames, so 30 is a low bar that the count passes only if
    // update keeps being called after its first error.
    EXPECT_GT(global("frames").toFloat(), 30);
    // At 600 ms a beat, 2000 ms lie past beat 3. The failing update has not stopped the other
    // callback.
    EXPECT_GE(global("beats").toFloat(), 3);
    // A failed call returns Lua's status code as its value instead of throwing.
    EXPECT_EQ(PlayState::luaModchart->callLua("update", {Value(0.0)}), Value(LUA_ERRRUN));
}

TEST_F(ModchartSessionTest, TheSongEndClosesTheState) {
    play("function start() end");
    ASSERT_TRUE(ModchartState::lua);
    // endSong clears the static pointer, so this copy keeps the host alive and lets the test ask
    // whether it has stopped.
    const auto host = PlayState::luaModchart;
    session->endSong();
    EXPECT_EQ(ModchartState::lua, nullptr);
    EXPECT_FALSE(host->running());
    EXPECT_FALSE(PlayState::luaModchart);
}

TEST_F(ModchartSessionTest, AnEndedSessionLeavesNothingInTheHost) {
    writePng("small", 4, 4);
    const char* script = "function start() makeSprite('small', 'mine', false) "
                         "createWiggle(1, 2, 3) end";
    play(script);
    ASSERT_TRUE(ModchartState::lua);
    // Four cameras (camGame, camHUD, camNotes, camSustains), three characters (hero, rival, pal)
    // and the script's one sprite. These lists are static and outlive a session, so they have to
    // be emptied explicitly.
    EXPECT_EQ(LuaStorage::ListOfCameras.size(), 4u);
    EXPECT_EQ(LuaCharacter::ListOfCharacters.size(), 3u);
    EXPECT_EQ(LuaSprite::ListOfSprites.size(), 1u);
    // Checked before the next line, because operator[] would otherwise add an empty entry under
    // that name.
    ASSERT_EQ(ModchartState::luaSprites.count("mine"), 1u);
    // Weak pointers watch the objects without keeping them alive, which would spoil the checks
    // below.
    const std::weak_ptr<engine::Sprite> firstSprite = ModchartState::luaSprites["mine"];
    const std::weak_ptr<engine::Camera> firstCamera = session->camGame;

    // The session ends when the game moves on from it.
    engine::G::switchState(std::make_shared<FreeplayState>());
    game->steps(2);
    ASSERT_TRUE(std::dynamic_pointer_cast<FreeplayState>(game->game().state()));
    EXPECT_EQ(ModchartState::lua, nullptr);
    EXPECT_FALSE(PlayState::luaModchart);
    EXPECT_TRUE(LuaStorage::ListOfCameras.empty());
    EXPECT_TRUE(LuaStorage::objectProperties.empty());
    EXPECT_TRUE(LuaCharacter::ListOfCharacters.empty());
    EXPECT_TRUE(LuaSprite::ListOfSprites.empty());
    EXPECT_TRUE(ModchartState::luaSprites.empty());
    // The fixture's own pointer still keeps the ended session and its members alive; only after it
    // is dropped can the sprite be expected to be gone.
    session.reset();
    EXPECT_TRUE(firstSprite.expired());

    // The next scripted song holds its own objects only.
    play(script);
    ASSERT_TRUE(ModchartState::lua);
    // The same counts as in the first run; anything left over from it would add to them.
    EXPECT_EQ(LuaStorage::ListOfCameras.size(), 4u);
    EXPECT_EQ(LuaCharacter::ListOfCharacters.size(), 3u);
    EXPECT_EQ(LuaSprite::ListOfSprites.size(), 1u);
    for (const auto& camera : LuaStorage::ListOfCameras) {
        // If the old camera is gone, lock() gives null and the check says that the entry has a
        // camera at all; if something still holds it, the check says that the new list does not
        // refer to it.
        EXPECT_NE(camera->cam, firstCamera.lock());
    }
    EXPECT_NE(ModchartState::luaSprites["mine"], firstSprite.lock());
}
