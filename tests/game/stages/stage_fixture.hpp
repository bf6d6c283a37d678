#pragma once

#include "engine/assets/assets.hpp"
#include "engine/audio/sound_front_end.hpp"
#include "engine/save/save.hpp"
#include "engine/scene/g.hpp"
#include "engine/util/value.hpp"
#include "game/actors/Stage.hpp"
#include "game/gameplay/PlayState.hpp"
#include "game/shell/Paths.hpp"

#include <gtest/gtest.h>

#include <memory>
#include <string>

// The generated content pack with its four libraries loaded as at start-up, a null audio device,
// and a save record holding only the two settings that stages read.
class StagePackTest : public ::testing::Test {
protected:
    void SetUp() override {
        engine::Assets::reset();
        engine::Assets::setBaseDirectory(ZESTREL_ROOT_DIR);
        for (const char* name : {"songs", "shared", "sm", "default"}) {
            engine::Assets::registerLibrary(name, engine::AssetStore::manifestPath("./", name));
            ASSERT_NE(engine::Assets::loadLibraryNow(name), nullptr) << name;
        }
        engine::G::sound().useNullDevice();
        engine::G::bitmap().clear();
        // Every song starts after the level switch, which names a library no manifest registers.
        Paths::setCurrentLevel("week1");
        PlayState::SONG.reset();
        PlayState::trainSound.reset();
        setSettings(true, true);
    }
    void TearDown() override {
        PlayState::SONG.reset();
        PlayState::trainSound.reset();
        PlayState::Stage.reset();
        engine::G::sound().reset();
        engine::G::bitmap().clear();
        engine::G::save().data() = engine::Value::map();
        engine::Assets::reset();
        Paths::currentLevel.reset();
    }

    static void setSettings(bool distractions, bool antialiasing) {
        engine::Value& data = engine::G::save().data();
        data = engine::Value::map();
        data.set("distractions", distractions);
        data.set("antialiasing", antialiasing);
    }
};
