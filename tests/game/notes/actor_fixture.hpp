#pragma once

#include "engine/assets/assets.hpp"
#include "engine/save/save.hpp"
#include "engine/scene/g.hpp"
#include "engine/util/value.hpp"
#include "game/gameplay/PlayState.hpp"
#include "game/shell/Conductor.hpp"
#include "game/shell/Paths.hpp"
#include "game/shell/PlayStateChangeables.hpp"
#include "game/shell/SongData.hpp"

#include <gtest/gtest.h>

#include <memory>

namespace notes_test {

// The generated content pack's four libraries, registered and loaded as the start-up does.
inline void loadContentPack() {
    static bool loaded = false;
    if (loaded && engine::Assets::hasLibrary("shared")) {
        return;
    }
    engine::Assets::reset();
    engine::Assets::setBaseDirectory(ZESTREL_ROOT_DIR);
    for (const char* name : {"songs", "shared", "sm", "default"}) {
        engine::Assets::registerLibrary(name, engine::AssetStore::manifestPath("./", name));
        engine::Assets::loadLibraryNow(name);
    }
    loaded = true;
}

// Session statics and settings as at program start, with the save defaults the actors read.
inline void resetSession() {
    engine::Value& data = engine::G::save().data();
    data = engine::Value::map();
    data.set("antialiasing", true);
    data.set("downscroll", false);
    data.set("stepMania", false);
    data.set("offset", 0);
    PlayState::SONG.reset();
    PlayState::storyWeek = 0;
    PlayState::songOffset = 0;
    PlayState::instance = nullptr;
    PlayStateChangeables::scrollSpeed = 1;
    Conductor::changeBPM(100);
    Conductor::songPosition = 0;
    Conductor::applySafeFrames(10);
    Paths::currentLevel.reset();
}

// A chart in play with the given speed, stage and note style.
inline std::shared_ptr<SongData> chart(double speed, std::optional<std::string> stage = {},
                                       std::optional<std::string> noteStyle = {}) {
    auto song = std::make_shared<SongData>();
    song->song = "Test";
    song->speed = speed;
    song->stage = std::move(stage);
    song->noteStyle = std::move(noteStyle);
    return song;
}

class ActorTest : public ::testing::Test {
protected:
    void SetUp() override {
        loadContentPack();
        resetSession();
    }
    void TearDown() override { resetSession(); }

    static engine::Value& save() { return engine::G::save().data(); }
};

} // namespace notes_test
