#pragma once

#include "../../engine/input/input_fixture.hpp"
#include "tests/support/temp_tree.hpp"

#include "engine/assets/assets.hpp"
#include "engine/save/save.hpp"
#include "engine/util/value.hpp"
#include "game/shell/KeyBinds.hpp"
#include "game/shell/Paths.hpp"
#include "game/shell/PlayerSettings.hpp"

#include <string>

// A fresh run of the shell: empty save record, no players, no level, scripted input only.
class ShellTest : public InputTest {
protected:
    void SetUp() override {
        InputTest::SetUp();
        engine::G::save().data() = engine::Value::map();
        PlayerSettings::player1.reset();
        PlayerSettings::player2.reset();
        PlayerSettings::numPlayers = 0;
        KeyBinds::gamepad = false;
        Paths::currentLevel.reset();
    }
    void TearDown() override {
        PlayerSettings::player1.reset();
        PlayerSettings::player2.reset();
        PlayerSettings::numPlayers = 0;
        engine::G::save().data() = engine::Value::map();
        InputTest::TearDown();
    }

    static engine::Value& save() { return engine::G::save().data(); }
};

// The four registered libraries of a small pack in a temp folder, loaded into the global asset
// system, plus a file outside the pack that no id may reach.
class PackTest : public ShellTest {
protected:
    void SetUp() override {
        ShellTest::SetUp();
        for (const char* name : {"songs", "shared", "sm", "default"}) {
            tree.write(std::string("manifest/") + name + ".json",
                       std::string(R"({"name": ")") + name + R"(", "root": "assets/)" +
                           (std::string(name) == "default" ? "" : std::string(name) + "/") +
                           R"("})");
        }
        engine::Assets::reset();
        engine::Assets::setBaseDirectory(tree.root());
    }
    void TearDown() override {
        engine::Assets::reset();
        ShellTest::TearDown();
    }

    void loadLibraries() {
        for (const char* name : {"songs", "shared", "sm", "default"}) {
            engine::Assets::registerLibrary(name, engine::AssetStore::manifestPath("./", name));
            ASSERT_NE(engine::Assets::loadLibraryNow(name), nullptr) << name;
        }
    }

    testing_assets::TempTree tree;
    testing_assets::TempTree outside;
};
