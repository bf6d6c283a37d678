/*
 * Fixtures that give each text test its own temporary folder of fonts, made the working directory
 * for the length of the test. SetUp and TearDown must stay paired, because both the working
 * directory and the log sink belong to the whole process. A derived SetUp has to call its base
 * first, then stop if the base skipped the test.
 */
#pragma once

#include "engine/text/fonts.hpp"
#include "engine/text/text_style.hpp"
#include "engine/util/log.hpp"

#include <gtest/gtest.h>

#include <unistd.h>

#include <filesystem>
#include <string>
#include <vector>

namespace engine::testing {

// Inline lets several test sources include this header and share one definition.
inline const char* kSansFile = "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf";
inline const char* kMonoFile = "/usr/share/fonts/truetype/dejavu/DejaVuSansMono.ttf";
inline const char* kSerifFile = "/usr/share/fonts/truetype/dejavu/DejaVuSerif.ttf";

// Runs each test inside a fresh folder holding a small font set, so relative asset paths resolve
// the way they do for the game:
//   assets/fonts/retro.ttf   (DejaVu Sans Mono)
//   assets/fonts/CASUAL.TTF  (DejaVu Serif)
// Log lines are captured in `logs`.
class FontFolderTest : public ::testing::Test {
protected:
    void SetUp() override {
        for (const char* file : {kSansFile, kMonoFile, kSerifFile}) {
            if (!std::filesystem::exists(file)) {
                // Returns from this function only, before previousDir_ is set. TearDown uses the
                // empty path to tell that no folder was made.
                GTEST_SKIP() << file << " is missing (scripts/setup installs fonts-dejavu-core)";
            }
        }
        previousDir_ = std::filesystem::current_path();
        // The process id keeps parallel runs apart, and the test name separates tests within one
        // run.
        dir_ = std::filesystem::temp_directory_path() /
               ("zestrel-text-" + std::to_string(::getpid()) + "-" +
                ::testing::UnitTest::GetInstance()->current_test_info()->name());
        // Clears what an interrupted run with the same id and name may have left.
        std::filesystem::remove_all(dir_);
        std::filesystem::create_directories(dir_ / "assets/fonts");
        std::filesystem::current_path(dir_);
        copyFont(kMonoFile, "assets/fonts/retro.ttf");
        copyFont(kSerifFile, "assets/fonts/CASUAL.TTF");
        setLogSink([this](LogLevel level, std::string_view text) {
            logs.push_back({level, std::string(text)});
        });
    }

    void TearDown() override {
        // The sink holds a pointer to this fixture, so it must go before the fixture does.
        setLogSink({});
        if (!previousDir_.empty()) {
            // Leaves the folder before deleting it, so the process is not left in a directory that
            // no longer exists.
            std::filesystem::current_path(previousDir_);
            std::filesystem::remove_all(dir_);
        }
    }

    static void copyFont(const char* from, const std::string& to) {
        // Creates missing folders, so a test can copy into a new one such as assets/Extra.
        std::filesystem::create_directories(std::filesystem::path(to).parent_path());
        std::filesystem::copy_file(from, to, std::filesystem::copy_options::overwrite_existing);
    }

    int warningsMentioning(const std::string& word) const {
        int count = 0;
        for (const auto& [level, text] : logs) {
            if (level == LogLevel::Warn && text.find(word) != std::string::npos) {
                ++count;
            }
        }
        return count;
    }

    struct LogLine {
        LogLevel level;
        std::string text;
    };
    std::vector<LogLine> logs;

private:
    std::filesystem::path previousDir_;
    std::filesystem::path dir_;
};

// The folder above with retro.ttf registered in `fonts` and selected by `style` at 20 pixels.
class RetroFontTest : public FontFolderTest {
protected:
    void SetUp() override {
        FontFolderTest::SetUp();
        // A skip in the base does not end this function. Without the check, registration would be
        // tried with no font folder in place.
        if (IsSkipped()) {
            return;
        }
        ASSERT_TRUE(fonts.registerFont("assets/fonts/retro.ttf"));
        style.font = "assets/fonts/retro.ttf";
        style.size = 20;
    }

    FontLibrary fonts;
    TextStyle style;
};

} // namespace engine::testing
