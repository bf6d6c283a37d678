#pragma once

#include "tests/support/temp_tree.hpp"

#include "engine/assets/assets.hpp"
#include "engine/save/save.hpp"
#include "engine/util/log.hpp"
#include "engine/util/value.hpp"
#include "game/menus/Caching.hpp"
#include "game/shell/Conductor.hpp"
#include "game/shell/Paths.hpp"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

// Characters built against an asset tree: fresh settings (smoothing on, no preloaded images),
// no level, 100 beats per minute, and every log line kept for the test to look at.
class CharacterTest : public ::testing::Test {
protected:
    void SetUp() override {
        engine::G::save().data() =
            engine::Value::map({{"antialiasing", true}, {"cacheImages", false}});
        Paths::currentLevel.reset();
        Caching::bitmapData.clear();
        Conductor::changeBPM(100);
        engine::setLogSink(
            [this](engine::LogLevel, std::string_view line) { logLines.emplace_back(line); });
        engine::Assets::reset();
    }
    void TearDown() override {
        engine::setLogSink({});
        engine::Assets::reset();
        Caching::bitmapData.clear();
        Paths::currentLevel.reset();
        engine::G::save().data() = engine::Value::map();
        Conductor::changeBPM(100);
    }

    // Registers and loads the four libraries of the tree at `root`, as start-up does.
    static void loadLibraries(const std::string& root) {
        engine::Assets::setBaseDirectory(root);
        for (const char* name : {"songs", "shared", "sm", "default"}) {
            engine::Assets::registerLibrary(name, engine::AssetStore::manifestPath("./", name));
            ASSERT_NE(engine::Assets::loadLibraryNow(name), nullptr) << name;
        }
    }

    bool logged(std::string_view part) const {
        for (const std::string& line : logLines) {
            if (line.find(part) != std::string::npos) {
                return true;
            }
        }
        return false;
    }

    // Lines about characters (the engine's own warnings left out).
    std::vector<std::string> characterLog() const {
        std::vector<std::string> lines;
        for (const std::string& line : logLines) {
            if (line.find("Character \"") != std::string::npos) {
                lines.push_back(line);
            }
        }
        return lines;
    }

    static void setSetting(const char* key, engine::Value value) {
        engine::G::save().data().set(key, std::move(value));
    }

    std::vector<std::string> logLines;
};

// The generated content pack of the build tree.
class PackCharacterTest : public CharacterTest {
protected:
    void SetUp() override {
        CharacterTest::SetUp();
        loadLibraries(ZESTREL_ROOT_DIR);
    }

    static std::filesystem::path characterFolder() {
        return std::filesystem::path(ZESTREL_ROOT_DIR) / "assets/shared/images/characters";
    }
};

// A small pack in a temp folder, filled by the test from pieces of the generated one.
class SmallPackCharacterTest : public CharacterTest {
protected:
    void SetUp() override {
        CharacterTest::SetUp();
        for (const char* name : {"songs", "shared", "sm", "default"}) {
            const std::string lib(name);
            tree.write("manifest/" + lib + ".json",
                       R"({"name": ")" + lib + R"(", "root": "assets/)" +
                           (lib == "default" ? "" : lib + "/") + R"("})");
        }
        tree.mkdir("assets/shared/images/characters");
    }

    static std::string packFile(const std::string& name) {
        std::ifstream in(std::filesystem::path(ZESTREL_ROOT_DIR) /
                             "assets/shared/images/characters" / name,
                         std::ios::binary);
        EXPECT_TRUE(in) << name;
        return std::string(std::istreambuf_iterator<char>(in), {});
    }
    void copyFromPack(const std::string& name) {
        tree.write("assets/shared/images/characters/" + name, packFile(name));
    }
    void writeCharacterFile(const std::string& name, const std::string& content) {
        tree.write("assets/shared/images/characters/" + name, content);
    }
    void load() { loadLibraries(tree.root()); }

    testing_assets::TempTree tree;
};
