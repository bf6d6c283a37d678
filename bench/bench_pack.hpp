// What the session benchmarks share: a chart whose every note is the player's and the playfield
// of a running song without its scenery; the pack's libraries load as in the tests.
#pragma once

#include "engine/input/input.hpp"
#include "engine/save/save.hpp"
#include "engine/scene/camera.hpp"
#include "engine/scene/g.hpp"
#include "engine/text/text.hpp"
#include "game/actors/Character.hpp"
#include "game/actors/Hero.hpp"
#include "game/gameplay/PlayState.hpp"
#include "game/shell/Conductor.hpp"
#include "game/shell/Paths.hpp"
#include "game/shell/SectionData.hpp"
#include "game/shell/SongData.hpp"
#include "tests/support/pack_libraries.hpp"

#include <limits>
#include <memory>

namespace bench_pack {

// The pack, the input layer and the settings a played song reads, at `bpm`: smoothing, ghost
// tapping and the accuracy curve on, the default safe frames.
inline void preparePlay(double bpm) {
    zestrel::test::loadPackLibraries();
    engine::Input::install();
    Paths::setCurrentLevel("week1");
    engine::Value& data = engine::G::save().data();
    data.set("antialiasing", true);
    data.set("ghost", true);
    data.set("accuracyMod", 1);
    Conductor::changeBPM(bpm);
    Conductor::applySafeFrames(10);
}

// One endless section the player sings, at `bpm`, scrolling at `speed`.
inline std::shared_ptr<SongData> playerChart(double bpm, double speed) {
    auto song = std::make_shared<SongData>();
    song->song = "Bench";
    song->bpm = bpm;
    song->speed = speed;
    song->player1 = "hero";
    song->player2 = "rival";
    SectionData section;
    section.mustHitSection = true;
    section.startTime = -1e9;
    section.endTime = std::numeric_limits<double>::infinity();
    song->notes.push_back(section);
    return song;
}

// The playfield of a running song: singers, receptors, the note group and the score line, with
// the song already started; no chart loading, stage or HUD beyond that.
class PlayfieldSession : public PlayState {
public:
    void create() override {
        instance = this;
        camGame = std::make_shared<engine::Camera>();
        camHUD = std::make_shared<engine::Camera>();
        strumLine = std::make_shared<engine::Sprite>(0, 50);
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
        controls();
        MusicBeatState::create();
        generatedMusic = true;
        songStarted = true;
        persistentUpdate = true;
    }
};

} // namespace bench_pack
