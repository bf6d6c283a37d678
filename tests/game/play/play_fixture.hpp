#pragma once

// A song session on a headless game without the full setup: receptors, characters, the note
// group and the HUD's score line are built directly, and the tests put notes in front of the
// frame themselves and drive the song clock. The content pack is loaded so that the pop-ups and
// the characters find their images.
#include "engine/app/event.hpp"
#include "engine/assets/assets.hpp"
#include "engine/audio/sound_front_end.hpp"
#include "engine/input/input.hpp"
#include "engine/input/keys.hpp"
#include "engine/input/scripted.hpp"
#include "engine/save/save.hpp"
#include "engine/scene/camera.hpp"
#include "engine/scene/g.hpp"
#include "engine/text/text.hpp"
#include "engine/util/random.hpp"
#include "engine/util/value.hpp"
#include "game/actors/Character.hpp"
#include "game/actors/Hero.hpp"
#include "game/actors/Note.hpp"
#include "game/actors/StaticArrow.hpp"
#include "game/gameplay/PlayState.hpp"
#include "game/shell/Conductor.hpp"
#include "game/shell/KeyBinds.hpp"
#include "game/shell/Paths.hpp"
#include "game/shell/PlayStateChangeables.hpp"
#include "game/shell/PlayerSettings.hpp"
#include "game/shell/SongData.hpp"
#include "game/shell/TimingStruct.hpp"
#include "tests/support/headless_game.hpp"

#include <gtest/gtest.h>

#include <limits>
#include <memory>
#include <string>
#include <vector>

namespace play_test {

constexpr int arrowKeys[4] = {engine::Key::LEFT, engine::Key::DOWN, engine::Key::UP,
                              engine::Key::RIGHT};

inline void loadContentPack() {
    if (engine::Assets::hasLibrary("shared")) {
        return;
    }
    engine::Assets::reset();
    engine::Assets::setBaseDirectory(ZESTREL_ROOT_DIR);
    for (const char* name : {"songs", "shared", "sm", "default"}) {
        engine::Assets::registerLibrary(name, std::string(ZESTREL_ROOT_DIR "/manifest/") + name +
                                                  ".json");
        engine::Assets::loadLibraryNow(name);
    }
}

// Program-start values of everything a session reads or counts.
inline void resetSessionStatics() {
    engine::Value& data = engine::G::save().data();
    data = engine::Value::map();
    data.set("antialiasing", true);
    data.set("ghost", true);
    data.set("accuracyMod", 0);
    data.set("leftBind", "A");
    data.set("downBind", "S");
    data.set("upBind", "W");
    data.set("rightBind", "D");
    PlayState::SONG.reset();
    PlayState::instance = nullptr;
    PlayState::loadRep = false;
    PlayState::rep.reset();
    PlayState::sicks = PlayState::goods = PlayState::bads = PlayState::shits = 0;
    PlayState::misses = PlayState::highestCombo = PlayState::storydeaths = 0;
    PlayState::offsetTesting = false;
    PlayState::theFunne = true;
    PlayState::strumLineNotes.reset();
    PlayState::playerStrums.reset();
    PlayState::cpuStrums.reset();
    PlayState::hero.reset();
    PlayState::pal.reset();
    PlayState::rival.reset();
    PlayState::luaModchart.reset();
    PlayState::Stage.reset();
    PlayStateChangeables::botPlay = false;
    PlayStateChangeables::useDownscroll = false;
    PlayStateChangeables::scrollSpeed = 1;
    PlayStateChangeables::Optimize = false;
    PlayStateChangeables::safeFrames = 10;
    KeyBinds::gamepad = false;
    PlayerSettings::player1.reset();
    PlayerSettings::player2.reset();
    PlayerSettings::numPlayers = 0;
    Conductor::changeBPM(100);
    Conductor::songPosition = 0;
    Conductor::lastSongPos = 0;
    Conductor::bpmChangeMap.clear();
    Conductor::applySafeFrames(10);
    TimingStruct::clearTimings();
    Paths::currentLevel.reset();
}

// The chart every test plays: 100 BPM, its own speed 1.
inline std::shared_ptr<SongData> smallChart(std::string title = "Test") {
    auto song = std::make_shared<SongData>();
    song->song = std::move(title);
    song->bpm = 100;
    song->speed = 1;
    song->needsVoices = true;
    song->player1 = "hero";
    song->player2 = "rival";
    // One section over the whole song, the player's.
    SectionData section;
    section.mustHitSection = true;
    section.startTime = -1e9;
    section.endTime = std::numeric_limits<double>::infinity();
    song->notes.push_back(section);
    return song;
}

// The session with a playfield built by hand and the song already running.
class Session : public PlayState {
public:
    void create() override {
        instance = this;
        camGame = std::make_shared<engine::Camera>();
        camHUD = std::make_shared<engine::Camera>();
        camNotes = std::make_shared<engine::Camera>();
        camSustains = std::make_shared<engine::Camera>();
        strumLine = std::make_shared<engine::Sprite>(0, 50);
        strumLine->makeGraphic(1280, 10);
        rival = std::make_shared<Character>(100, 100, "rival");
        pal = std::make_shared<Character>(400, 100, "pal");
        hero = std::make_shared<Hero>(770, 450, "hero");
        add(rival);
        add(pal);
        add(hero);
        strumLineNotes = std::make_shared<ArrowGroup>();
        cpuStrums = std::make_shared<ArrowGroup>();
        playerStrums = std::make_shared<ArrowGroup>();
        add(strumLineNotes);
        generateStaticArrows(0);
        generateStaticArrows(1);
        notes = std::make_shared<NoteGroup>();
        add(notes);
        scoreTxt = std::make_shared<engine::Text>(0, 0, 0, "", 20);
        add(scoreTxt);
        // The player's controls exist from start-up on.
        controls();
        MusicBeatState::create();
        generatedMusic = true;
        startingSong = false;
        songStarted = true;
        startedCountdown = true;
        persistentUpdate = true;
    }
};

class PlayTest : public ::testing::Test {
public:
    void SetUp() override {
        loadContentPack();
        resetSessionStatics();
        engine::G::sound().useNullDevice(48000, false);
        engine::G::random().setSeed(11);
        engine::Input::install();
        // As the level switch before a song does.
        Paths::setCurrentLevel("week1");
        PlayState::SONG = smallChart();
    }
    void TearDown() override {
        game.reset();
        engine::Input::uninstall();
        engine::Input::shutdown();
        engine::G::sound().reset();
        resetSessionStatics();
    }

    Session& start() {
        game = zestrel::test::HeadlessGame::with<Session>();
        session = game->state<Session>();
        return *session;
    }

    // A note as the chart pass builds it, queued for spawning; sustain pieces follow it.
    std::shared_ptr<Note> queue(double strumTime, int lane, bool player = true,
                                double sustainLength = 0, bool lucky = false) {
        auto& unspawn = session->unspawnNotes;
        std::shared_ptr<Note> prev = unspawn.empty() ? nullptr : unspawn.back();
        auto head = std::make_shared<Note>(strumTime, lane, prev, false, false, false, 0,
                                           std::nullopt, lucky && player);
        head->luckyAnim = lucky;
        head->sustainLength = sustainLength;
        head->mustPress = player;
        if (player) {
            head->x += 640;
        }
        unspawn.push_back(head);
        const int pieces = int(sustainLength / Conductor::stepCrochet);
        head->isParent = sustainLength / Conductor::stepCrochet > 0;
        for (int k = 0; k < pieces; ++k) {
            auto piece = std::make_shared<Note>(strumTime + Conductor::stepCrochet * (k + 1), lane,
                                                unspawn.back(), true);
            piece->mustPress = player;
            piece->parent = head;
            piece->spotInLine = k;
            head->children.push_back(piece);
            unspawn.push_back(piece);
        }
        session->swagNote = head;
        return head;
    }

    // Every queued note onto the playfield now, as if the frames had spawned them.
    void spawnAll() {
        for (auto& note : session->unspawnNotes) {
            session->notes->add(note);
        }
        session->unspawnNotes.clear();
    }

    // One frame at the given song position.
    void frameAt(double songPositionMs, double elapsed = 1.0 / 60) {
        Conductor::songPosition = songPositionMs;
        game->step(elapsed);
    }

    static engine::KeyboardEvent keyEvent(const char* type, int keyCode, bool repeat = false) {
        engine::KeyboardEvent event(type);
        event.keyCode = keyCode;
        event.repeat = repeat;
        return event;
    }
    void press(int lane, bool repeat = false) {
        session->handleInput(keyEvent(engine::KeyboardEvent::KEY_DOWN, arrowKeys[lane], repeat));
    }
    void release(int lane) {
        session->releaseInput(keyEvent(engine::KeyboardEvent::KEY_UP, arrowKeys[lane]));
    }

    static engine::Value& save() { return engine::G::save().data(); }

    // Events for the next frame's input update.
    static void inject(std::initializer_list<SDL_Event> events) {
        for (const SDL_Event& e : events) {
            engine::Input::inject(e);
        }
        engine::Input::feedInjected();
    }

    // A note on the playfield at once, as the spawn step leaves it.
    std::shared_ptr<Note> live(double strumTime, int lane, bool player = true) {
        auto note = queue(strumTime, lane, player);
        spawnAll();
        return note;
    }

    std::unique_ptr<zestrel::test::HeadlessGame> game;
    std::shared_ptr<Session> session;
};

} // namespace play_test
