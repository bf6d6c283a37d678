// Session setup: turns the statics a menu set into a playable scene, in a fixed order (later
// steps read what earlier ones built).
#include "game/gameplay/PlayState.hpp"

#include "engine/audio/sound.hpp"
#include "engine/audio/sound_front_end.hpp"
#include "engine/fx/timer.hpp"
#include "engine/fx/trail.hpp"
#include "engine/fx/tween.hpp"
#include "engine/input/input.hpp"
#include "engine/input/mouse.hpp"
#include "engine/save/save.hpp"
#include "engine/scene/camera.hpp"
#include "engine/scene/g.hpp"
#include "engine/scene/game.hpp"
#include "engine/scene/sprite.hpp"
#include "engine/util/log.hpp"
#include "engine/util/random.hpp"
#include "engine/util/str.hpp"
#include "game/actors/Character.hpp"
#include "game/actors/Hero.hpp"
#include "game/actors/Lehandeler.hpp"
#include "game/actors/Note.hpp"
#include "game/actors/Stage.hpp"
#include "game/gameplay/SessionLinks.hpp"
#include "game/gameplay/SessionPresence.hpp"
#include "game/modcharts/LuaCamera.hpp"
#include "game/modcharts/LuaCharacter.hpp"
#include "game/modcharts/ModchartState.hpp"
#include "game/shell/Conductor.hpp"
#include "game/shell/CoolUtil.hpp"
#include "game/shell/Paths.hpp"
#include "game/shell/PlayStateChangeables.hpp"
#include "game/shell/Song.hpp"
#include "game/shell/SongData.hpp"
#include "game/shell/TimingStruct.hpp"

namespace {

// Returns a reference, so set() on the result changes the live save data and not a copy.
engine::Value& saveData() {
    return engine::G::save().data();
}

// "duel-time" and "metro-nice" keep their old data folders.
std::string renamedKey(std::string key) {
    if (key == "duel-time") {
        return "dueltime";
    }
    if (key == "metro-nice") {
        return "metro";
    }
    return key;
}

// "Metro Nice" becomes "metro-nice" and then "metro". The rename comes last because it compares
// finished keys.
std::string keyOfTitle(const std::string& title) {
    return renamedKey(engine::str::toLowerCase(engine::str::replace(title, " ", "-")));
}

// Variants of a character share the icon of the base character. Names without a variant pass
// through unchanged.
std::string presenceIcon(const std::string& player2) {
    if (player2 == "diva-car") {
        return "diva";
    }
    if (player2 == "ghoul-winter") {
        return "ghoul";
    }
    if (player2 == "idol-angry") {
        return "idol";
    }
    return player2;
}

} // namespace

void PlayState::create() {
    // 1. Session flags.
    engine::G::mouse().setVisible(false);
    alreadyskip = false;
    // Set before anything is built, so code that reaches the session through instance finds this
    // one. destroy() compares against it too.
    instance = this;
    // Cleared before copySessionSettings reads the save, so the session starts with it off. A
    // replay switches botPlay on again further down.
    saveData().set("botplay", false);

    // 2-3. Frame-rate cap and the menu's music.
    const auto& fpsCap = saveData()["fpsCap"];
    // The comparison is strict: a saved cap of 500 is left alone, while 501 is replaced by 800.
    if (fpsCap.isNumber() && fpsCap.toFloat() > 500) {
        session_links::setFrameRateCap(800);
    }
    if (engine::G::sound().music()) {
        engine::G::sound().music()->stop();
    }

    // 4-5. Per-song counters and the session's copies of the settings.
    resetSongCounters();
    copySessionSettings();

    // A session started without a chart plays the warm-up song.
    ensureChart();

    // 6-9. Song key, per-song flags and the modchart test.
    songLowercase = renamedKey(songLowercase);
    if (songLowercase == "skirmish") {
        saveData().set("seenjester", true);
        if (SONG) {
            SONG->noteStyle = "pixel";
        }
    }
    PlayStateChangeables::Optimize = false;
    removedVideo = false;
    // Looks the script up by the renamed key, so it must follow renamedKey. The result decides
    // whether buildLua creates a modchart at all.
    executeModchart = ModchartState::scriptExists(songLowercase);
    if (executeModchart) {
        PlayStateChangeables::Optimize = false;
    }

    // 10. Presence texts.
    storyDifficultyText = CoolUtil::difficultyFromInt(storyDifficulty).value_or("");
    iconRPC = presenceIcon(SONG->player2);
    detailsText = isStoryMode ? "Story Mode: Week " + std::to_string(storyWeek) : "Freeplay";
    detailsPausedText = "Paused - " + detailsText;
    session_presence::show(*this,
                           detailsText + " " + SONG->song + " (" + storyDifficultyText + ") " +
                               session_presence::rank(*this),
                           presenceScoreState());

    // 11-14. Game filters, cameras, the chart's tempo.
    buildCameras();
    // The song's timing has to be in place before generateSong builds the notes further down.
    loadChartAndTempo();

    // 15-16. Speed and dialogue per song.
    applySongSpeed();
    loadDialogue();

    // 17-20. Characters, battle heart, stage and scenery.
    buildCharacters();
    // The steps around this one depend on each other: the characters must exist before buildStage
    // adds them between its layers, and the scenery for "xbeat" adds the singers that buildStage
    // leaves out.
    buildBattleToken();
    buildStage();
    buildSongScenery();
    buildExplosion();

    // 21. Camera start point and stage placement.
    const engine::Point camPos = placeCamera();

    // 22. A replay plays back with the settings it was recorded with.
    if (loadRep) {
        // Replaces the settings copied from the save earlier. It has to come before
        // buildStrumLine, which reads useDownscroll to choose the height.
        session_links::applyReplaySettings();
        PlayStateChangeables::botPlay = true;
    }

    // 23. Dialogue boxes of story mode.
    if (isStoryMode) {
        // The callbacks decide what closing each box leads to: doof starts the countdown and doof2
        // ends the song. Outside story mode neither box is made here.
        doof = session_links::makeDialogueBox(false, dialogue, [this] { startCountdown(); });
        doof2 = session_links::makeDialogueBox(false, dialogue2, [this] { endSong(); });
    }

    // 24-26. Song clock, strum line, receptors and notes.
    Conductor::songPosition = -5000;
    buildStrumLine();
    strumLineNotes = std::make_shared<ArrowGroup>();
    add(strumLineNotes);
    playerStrums = std::make_shared<ArrowGroup>();
    cpuStrums = std::make_shared<ArrowGroup>();
    // Fills the receptor groups for side 0 and then side 1. The strum line and the empty groups
    // are made first so they are there to be used.
    generateStaticArrows(0);
    generateStaticArrows(1);
    generateSong(SONG->song);

    // 27-28. The script host.
    buildLua();

    // 29. A restart part-way drops the notes already behind it.
    dropNotesBeforeStartTime();

    // 30-31. Camera target and HUD.
    buildCameraTarget(camPos);
    buildHud();
    startingSong = true;

    // 32-35. Intro, replay record, key listeners, the last scenery, then the base.
    startIntro();
    // While a replay is playing, rep holds the recording being played, so a new one is made only
    // for a normal session.
    if (!loadRep) {
        rep = session_links::makeReplay("na");
    }
    attachKeyListeners();
    // Added after the HUD, so these sprites come later in the drawing order than what shares their
    // camera.
    buildEffectIcons();
    buildRedOverlay();
    buildHeartSprite();
    MusicBeatState::create();
}

void PlayState::resetSongCounters() {
    sicks = 0;
    bads = 0;
    shits = 0;
    goods = 0;
    storydeaths = 0;
    misses = 0;
    highestCombo = 0;
    repPresses = 0;
    repReleases = 0;
    inResults = false;
}

void PlayState::copySessionSettings() {
    // Reads the settings from the save into PlayStateChangeables. Later changes, such as those of
    // a replay or a script, go to that copy.
    PlayStateChangeables::copyFromSave(saveData());
}

// Makes the session's cameras and stacks them. It runs before the characters and stage, since
// several builders assign sprites to camHUD or camBattle.
void PlayState::buildCameras() {
    auto& game = engine::G::game();
    game.setFilters(filterList);
    game.filtersEnabled = false;

    camGame = std::make_shared<engine::Camera>();
    camHUD = std::make_shared<engine::Camera>();
    camBattle = std::make_shared<engine::Camera>();
    aaasss = std::make_shared<engine::Camera>();
    camSustains = std::make_shared<engine::Camera>();
    camNotes = std::make_shared<engine::Camera>();
    // These cameras lie over camGame, and an opaque background on any of them would hide the
    // world. camGame is left out because it is the bottom layer.
    for (const auto& camera : {camHUD, camBattle, aaasss, camSustains, camNotes}) {
        camera->bgColor = engine::Color(camera->bgColor.rgb()); // alpha 0
    }
    auto& cameras = engine::G::cameras();
    // reset drops the cameras of the previous state and makes camGame the first.
    cameras.reset(camGame);
    // The order is the drawing order: HUD, sustains, notes, battle box, then aaasss on top. It
    // differs from the order in the loop above, where order has no effect.
    for (const auto& camera : {camHUD, camSustains, camNotes, camBattle, aaasss}) {
        cameras.add(camera);
    }
    filterList->push_back(Lehandeler::coolcromaeffect());
    for (const auto& camera : {camGame, camBattle, camHUD}) {
        camera->setFilters(filterList);
        camera->filtersEnabled = true;
    }
    camHUD->zoom = PlayStateChangeables::zoom;
    // Sprites that are given no camera of their own draw in the world only, not once on every
    // layer.
    cameras.setDefaultCameras({camGame});
    // Keeps the state updating and drawing underneath while a substate is open.
    persistentUpdate = true;
    persistentDraw = true;
}

// Guarantees a chart, because the later setup steps read SONG without checking it. A chart that is
// already set is left alone, along with songLowercase.
void PlayState::ensureChart() {
    if (!SONG) {
        try {
            SONG = Song::loadFromJson("warmup", "warmup");
        } catch (const std::exception& e) {
            engine::logError(std::string("the warm-up chart could not be loaded: ") + e.what());
        }
        if (!SONG) {
            SONG = std::make_shared<SongData>();
            SONG->song = "Warmup";
            SONG->bpm = 100;
            SONG->player1 = "hero";
            SONG->player2 = "rival";
        }
        songLowercase = keyOfTitle(SONG->song);
    }
}

// Sets the base tempo and turns the chart's tempo events into timed segments. Events are taken in
// list order, so they must be sorted by beat for the lengths to come out positive.
void PlayState::loadChartAndTempo() {
    // 13-14.
    Conductor::mapBPMChanges(*SONG);
    Conductor::changeBPM(SONG->bpm);

    // 14. Tempo segments from the chart's tempo events.
    if (!SONG->eventObjects) {
        // A chart without events gets one at beat 0 with its own tempo, so there is a segment to
        // look up.
        SONG->eventObjects = std::vector<Event>{Event("Init BPM", 0, SONG->bpm, "BPM Change")};
    }
    TimingStruct::clearTimings();
    bool first = true;
    for (const auto& event : *SONG->eventObjects) {
        if (!event.isTempoChange()) {
            continue;
        }
        // The end is still unknown, so the segment runs to infinity until the next tempo event
        // closes it. The last one stays open.
        TimingStruct::addTiming(event.position, event.value, TimingStruct::infinity, 0);
        // The first segment has no predecessor, and size() - 2 would wrap around with a single
        // entry.
        if (!first) {
            auto& list = TimingStruct::AllTimings;
            auto& previous = *list[list.size() - 2];
            previous.endBeat = event.position;
            // Beats divided by beats per second give seconds. A segment from beat 0 to 32 at 120
            // bpm lasts 32 / 2 = 16, so the next one starts at 16 seconds.
            previous.length = (event.position - previous.startBeat) / (previous.bpm / 60);
            list.back()->startTime = previous.startTime + previous.length;
        }
        first = false;
    }
    // Section times depend on the finished segments, so this comes after the loop.
    recalculateAllSectionTimes();
}

void PlayState::applySongSpeed() {
    // Overrides the speed stored in the chart for these songs. The value is written into the
    // shared SONG, so it stays there as long as that chart object is used. Other songs keep their
    // own speed.
    static const std::pair<const char*, double> speeds[] = {
        {"iron-will", 3}, {"xbeat", 2.5}, {"volatile", 2}, {"relinked", 1.6}};
    for (const auto& [key, value] : speeds) {
        if (songLowercase == key) {
            SONG->speed = value;
        }
    }
}

void PlayState::loadDialogue() {
    // For "xbeat" and "dialouge" this reads data/xbeat/dialouge.txt. The names are asset names, so
    // their spelling has to match the assets.
    auto lines = [this](const char* name) {
        return CoolUtil::coolTextFile(
            Paths::getPath("data/" + songLowercase + "/" + name + ".txt", engine::AssetType::Text));
    };
    // "iron-will" loads lines for the closing box, while the other songs here load lines for the
    // opening one. A song not listed leaves both as they were.
    if (songLowercase == "iron-will") {
        dialogue2 = lines("dialougeend");
    } else if (songLowercase == "xbeat" || songLowercase == "volatile") {
        dialogue = lines("dialouge");
    } else if (songLowercase == "relinked") {
        dialogue = lines(streaming ? "lol" : "dialouge");
    }
}

// Picks pal, hero and rival for the song. Later checks replace earlier choices, so their order
// matters. The frames() checks swap in a standard character when the chosen one has no frames.
void PlayState::buildCharacters() {
    const bool remix = SONG->song == "Warmup-remix";
    if (songLowercase == "iron-will") {
        pal = std::make_shared<Character>(380, 30, "pal3");
    } else {
        // Gives the two looks an even chance at each start.
        const bool older = engine::G::random().real(0, 100) < 50;
        pal = std::make_shared<Character>(380, 30, older ? "pal2" : "pal2.5");
    }
    if (songLowercase == "skirmish") {
        pal = std::make_shared<Character>(380, 30, "pal-pixel");
    }
    if (!pal->frames()) {
        pal = std::make_shared<Character>(770, 450, "pal");
    }

    hero = std::make_shared<Hero>(770, 450, SONG->player1);
    // Applied before the fallback check, so the chosen hero stands at y 460 while a fallback hero
    // stands at 450.
    hero->y += 10;
    if (!hero->frames()) {
        hero = std::make_shared<Hero>(770, 450, "hero");
    }

    // Together the four conditions cover every song: this one takes whatever is not the remix,
    // "skirmish" or "iron-will". That is why rival can be read below without a null check.
    if (!remix && songLowercase != "skirmish" && songLowercase != "iron-will") {
        rival = std::make_shared<Character>(30, 100, "quorvane");
    }
    if (songLowercase == "skirmish") {
        rival = std::make_shared<Character>(30, 100, "drevonna");
    }
    if (remix) {
        rival = std::make_shared<Character>(100, 100, "pal");
    }
    if (songLowercase == "iron-will") {
        rival = std::make_shared<Character>(-50, 200, "qorcrazy");
    }
    if (!rival->frames()) {
        rival = std::make_shared<Character>(100, 100, "rival");
    }
}

// Chooses the stage and adds everything in drawing order: the stage's own objects, then the
// characters between its front layers. The characters must already be built.
void PlayState::buildStage() {
    const bool remix = SONG->song == "Warmup-remix";
    if (songLowercase == "iron-will") {
        // The trail is added before any stage object and so sits behind them all.
        rivaltrail = std::make_shared<engine::Trail>(rival, nullptr, 4, 24, 0.3, 0.069);
        add(rivaltrail);
        Stage = std::make_shared<::Stage>("sidehell");
    } else if (songLowercase == "skirmish") {
        Stage = std::make_shared<::Stage>("jesterbg");
    } else {
        Stage = std::make_shared<::Stage>("sidewalk");
    }
    // Replaces the stage chosen above with the one named in the chart.
    if (remix) {
        Stage = std::make_shared<::Stage>(SONG->stage);
    }
    for (const auto& object : Stage->toAdd) {
        add(object);
    }
    if (songLowercase == "iron-will") {
        buildIronWillBackdrop();
    }
    // pal goes in before layer 0, and the emitters and singers before layer 2. The order is
    // therefore pal, layer 0, layer 1, singers, layer 2. The singers depend on the stage having at
    // least three layers, even if some are empty.
    for (size_t index = 0; index < Stage->layInFront.size(); ++index) {
        if (index == 0) {
            add(pal);
        } else if (index == 2 && SONG->song != "xbeat") {
            buildEffectEmitters();
            // Whoever is added last draws in front: the hero in the remix, the rival elsewhere.
            // The remix gets no shield or tnt sprites.
            if (remix) {
                add(rival);
                add(hero);
            } else {
                add(hero);
                add(rival);
                buildShieldAndTnt();
            }
        }
        for (const auto& object : Stage->layInFront[index]) {
            add(object);
        }
    }
}

// Moves the characters to their places for this opponent and stage, and returns where the camera
// starts. The point is taken before the moves, so shifting "ghoul" down by 100 does not lower the
// camera.
engine::Point PlayState::placeCamera() {
    engine::Point camPos = rival->getGraphicMidpoint();
    const std::string& name = rival->curCharacter;
    // Measures the rival again, so it must be called after the rival has been moved.
    auto besideOpponent = [&] {
        const auto mid = rival->getGraphicMidpoint();
        camPos = {mid.x + 300, mid.y};
    };
    if (name == "rival") {
        camPos.x += 400;
    } else if (name == "pal") {
        // An opponent named "pal" takes the place of the spectator, who is hidden so the figure
        // does not appear twice.
        rival->setPosition(pal->x, pal->y);
        rival->y += 10;
        pal->visible = false;
        if (isStoryMode) {
            camPos.x += 600;
            tweenCamIn();
        }
    } else if (name == "ghoul") {
        rival->y += 100;
    } else if (name == "ghoul-winter") {
        rival->y += 130;
    } else if (name == "duo-winter") {
        rival->x -= 500;
    } else if (name == "ziggy") {
        camPos.x += 600;
        rival->y += 300;
    } else if (name == "idol" || name == "idol-angry") {
        rival->x += 150;
        rival->y += 360;
        besideOpponent();
    } else if (name == "wraith") {
        if (saveData()["distractions"].toBool()) {
            add(std::make_shared<engine::Trail>(rival, nullptr, 4, 24, 0.3, 0.069));
        }
        rival->x -= 150;
        rival->y += 100;
        besideOpponent();
    } else if (name == "imps") {
        rival->y += 200;
    }

    const std::string& stage = Stage->curStage;
    if (stage == "jesterbg") {
        // Absolute positions first, then shifts: pal ends at -154, 92 and hero at -186, 287. The
        // rival is moved relative to where it stood.
        pal->setPosition(-84, 72);
        hero->setPosition(-116, 267);
        rival->x += 760;
        rival->y += 150;
        pal->y += 20;
        hero->y += 20;
        pal->x -= 70;
        hero->x -= 70;
    } else if (stage == "cruiser") {
        hero->y -= 220;
        hero->x += 260;
        if (saveData()["distractions"].toBool()) {
            resetFastCar();
        }
    } else if (stage == "market") {
        hero->x += 200;
    } else if (stage == "marketEvil") {
        hero->x += 320;
        rival->y -= 80;
    } else if (stage == "academy" || stage == "academyEvil") {
        hero->x += 200;
        hero->y += 220;
        pal->x += 180;
        pal->y += 300;
    }
    return camPos;
}

void PlayState::buildStrumLine() {
    strumLine = std::make_shared<engine::Sprite>(0, 50);
    strumLine->makeGraphic(engine::G::width(), 10);
    // Keeps the line fixed on the screen while the camera moves.
    strumLine->scrollFactor = {0, 0};
    if (PlayStateChangeables::useDownscroll) {
        // Downscroll puts the line near the bottom. On a screen 720 high, y is 555 instead of 50.
        strumLine->y = engine::G::height() - 165;
    }
}

// Starts the modchart and gives it the cameras and characters, which must exist by now. The
// "start" function runs before these objects are registered, so it cannot count on them.
void PlayState::buildLua() {
    if (!executeModchart) {
        return;
    }
    const std::string key = keyOfTitle(SONG->song);
    luaModchart = ModchartState::createModchartState(isStoryMode);
    luaModchart->executeState("start", {engine::Value(key)});
    LuaCamera(camGame, "camGame").Register(ModchartState::lua);
    LuaCamera(camHUD, "camHUD").Register(ModchartState::lua);
    LuaCamera(camSustains, "camSustains").Register(ModchartState::lua);
    LuaCamera(camNotes, "camNotes").Register(ModchartState::lua);
    LuaCharacter(rival, "rival").Register(ModchartState::lua);
    LuaCharacter(pal, "pal").Register(ModchartState::lua);
    LuaCharacter(hero, "hero").Register(ModchartState::lua);
}

void PlayState::dropNotesBeforeStartTime() {
    if (startTime == 0 || !notes) {
        return;
    }
    // The notes are collected first and removed afterwards, because removing them during forEach
    // would change the group while it is being walked.
    std::vector<std::shared_ptr<Note>> behind;
    notes->forEach([&](const std::shared_ptr<Note>& note) {
        // A note exactly at the start time is dropped as well. With startTime 5000, a note at 5000
        // goes and one at 5001 stays.
        if (note->strumTime - startTime <= 0) {
            behind.push_back(note);
        }
    });
    for (const auto& note : behind) {
        notes->remove(note, true);
    }
}

void PlayState::buildCameraTarget(engine::Point camPos) {
    camFollow = std::make_shared<engine::Object>(camPos.x, camPos.y, 1, 1);
    // A target handed over from an earlier session replaces the new one, so the camera carries on
    // from there. It is cleared so that it is used only once.
    if (prevCamFollow) {
        camFollow = prevCamFollow;
        prevCamFollow = nullptr;
    }
    if (SONG->song != "Warmup-remix") {
        camFollow->x += 300;
    }
    // Adds to the shift above, making 600 right and 150 up in total. With story dialogue pending,
    // the block below brings this to 400 right and 250 up.
    if (keyOfTitle(SONG->song) == "iron-will") {
        camFollow->x += 300;
        camFollow->y -= 150;
    }
    // dia is still set here because startIntro, which clears it, runs later.
    if (isStoryMode && dia) {
        const std::string song = engine::str::toLowerCase(engine::str::replace(curSong, " ", "-"));
        if (song == "iron-will") {
            camFollow->x -= 200;
            camFollow->y -= 100;
        } else if (song == "xbeat") {
            camFollow->x -= 280;
            camFollow->y += 50;
        } else if (song == "volatile") {
            camFollow->x -= 280;
        }
    }
    add(camFollow);
    auto& camera = *camGame;
    // Dividing by the frame rate keeps the camera's pace about the same at any cap: the factor is
    // 0.02 at 60 frames per second and 0.01 at 120.
    camera.follow(camFollow, engine::FollowStyle::LOCKON,
                  0.04 * 30 / session_links::currentFrameRate());
    camera.zoom = Stage->camZoom;
    // Jumps to the target at once. With follow alone the camera would glide in from its old
    // position.
    camera.focusOn(camFollow->getPosition());
    engine::G::worldBounds().set(0, 0, engine::G::width(), engine::G::height());
    // Updates then use the real time between frames instead of a constant step.
    engine::G::setFixedTimestep(false);
}

// Chooses what happens before the song. Most paths lead to startCountdown, either directly,
// through a timer or by closing doof. The video path leaves for a new PlayState instead.
void PlayState::startIntro() {
    auto countdownAfter = [this](double seconds) {
        engine::Timer::create()->start(seconds, [this](engine::Timer&) { startCountdown(); });
    };
    if (!isStoryMode) {
        countdownAfter(1);
        return;
    }
    const std::string song = engine::str::toLowerCase(engine::str::replace(curSong, " ", "-"));
    if (song == "iron-will") {
        if (aaaaaaaaaaaaaa) {
            engine::State::skipNextTransIn = false;
            engine::State::skipNextTransOut = false;
            const char* video = streaming ? "videos/LMAO.mp4" : "videos/cutscene.mp4";
            // The callback captures nothing, so it does not need this session to be alive when the
            // video ends.
            session_links::playIntroVideo(Paths::getPath(video, engine::AssetType::Binary), [] {
                engine::G::switchState(
                    session_links::nextState(std::make_shared<PlayState>(), false));
            });
            // With the flag cleared, the check above leads to the countdown branch and the video
            // is not played again.
            aaaaaaaaaaaaaa = false;
        } else {
            camHUD->visible = true;
            camGame->visible = true;
            startCountdown();
        }
    } else if (song == "xbeat" || song == "volatile" || song == "relinked") {
        // The dialogue is shown while dia is set, and clearing it makes a later pass go straight
        // to the timed countdown.
        if (dia) {
            academyIntro(doof);
            dia = false;
        } else {
            countdownAfter(1);
        }
    } else if (song == "idol") {
        academyIntro(doof);
    } else if (song == "frost-hollow") {
        auto black =
            std::make_shared<engine::Sprite>(-engine::G::width() * 0.5, -engine::G::height() * 0.5);
        // Twice the screen size, starting half a screen up and left, covers the view with a margin
        // on every side. At 1280 wide it spans -640 to 1920.
        black->makeGraphic(engine::G::width() * 2, engine::G::height() * 2, engine::Color::BLACK);
        black->scrollFactor = {0, 0};
        add(black);
        camHUD->visible = false;
        // The steps are nested so each waits for the one before: 0.1 seconds of black, one second
        // on the raised view, then a zoom of 2.5 seconds. The countdown starts after about 3.6
        // seconds.
        engine::Timer::create()->start(0.1, [this, black](engine::Timer&) {
            remove(black);
            engine::G::sound().play(Paths::sound("Lights_Flicker_On"));
            camFollow->y = -2050;
            camFollow->x += 200;
            camGame->focusOn(camFollow->getPosition());
            camGame->zoom = 1.5;
            engine::Timer::create()->start(1, [this, black](engine::Timer&) {
                camHUD->visible = true;
                remove(black);
                engine::TweenOptions options;
                options.ease = engine::Ease::quadInOut;
                options.onComplete = [this](engine::Tween&) { startCountdown(); };
                // Eases the zoom from 1.5 to the stage's own value, and the countdown waits for it
                // to finish.
                engine::Tween::tween(camGame, {{"zoom", Stage->camZoom}}, 2.5, options);
            });
        });
    } else {
        countdownAfter(1);
    }
}
