/*
 * Checks the small helpers for text, difficulty names and number ranges. Text is split by
 * splitLines, and coolTextFile gives the same kind of trimmed lines for an asset, which needs
 * loadLibraries() to run after the file is written.
 */
#include "shell_fixture.hpp"

#include "game/shell/CoolUtil.hpp"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using Lines = std::vector<std::string>;

TEST(CoolUtilTest, SplitsAndTrimsLines) {
    // Blank lines at the ends vanish while inner ones stay as empty strings. Carriage returns,
    // tabs, vertical tabs and form feeds are trimmed as well. Empty text still gives one empty
    // line, unlike a missing asset, which gives none.
    const std::pair<std::string, Lines> cases[] = {
        {"a\r\n b \r\n\r\nc\r\n", {"a", "b", "", "c"}},
        {"\n\n  first\nsecond  \n\n", {"first", "second"}},
        {"one", {"one"}},
        {"", {""}},
        {"x\n\n\ny", {"x", "", "", "y"}},
        {"\tleft\x0B\n\x0Cright\r", {"left", "right"}},
    };
    for (const auto& [text, lines] : cases) {
        EXPECT_EQ(CoolUtil::splitLines(text), lines) << text;
    }
}

class CoolUtilAssetTest : public PackTest {};

TEST_F(CoolUtilAssetTest, ReadsTextAssetsAndGivesNoLinesForMissingOnes) {
    // The leading byte order mark must not end up in the first line.
    tree.write("assets/data/introText.txt", "\xEF\xBB\xBFhello--world\r\nbye--now\r\n");
    loadLibraries();
    EXPECT_EQ(CoolUtil::coolTextFile("assets/data/introText.txt"),
              (Lines{"hello--world", "bye--now"}));
    testing_assets::LogCapture logs;
    EXPECT_TRUE(CoolUtil::coolTextFile("assets/data/missing.txt").empty());
}

TEST(CoolUtilTest, DifficultyNames) {
    EXPECT_EQ(CoolUtil::difficultyFromInt(0), "Easy");
    EXPECT_EQ(CoolUtil::difficultyFromInt(1), "Normal");
    EXPECT_EQ(CoolUtil::difficultyFromInt(2), "Hard");
    EXPECT_EQ(CoolUtil::difficultyFromInt(3), std::nullopt);
    EXPECT_EQ(CoolUtil::difficultyFromInt(-1), std::nullopt);
}

TEST(CoolUtilTest, NumberRanges) {
    EXPECT_EQ(CoolUtil::numberArray(4), (std::vector<int>{0, 1, 2, 3}));
    EXPECT_EQ(CoolUtil::numberArray(4, std::nullopt), (std::vector<int>{0, 1, 2, 3}));
    std::vector<int> fifteenTo29;
    for (int n = 15; n < 30; ++n) {
        fifteenTo29.push_back(n);
    }
    // The upper bound comes first and is left out: (30, 15) runs from 15 to 29. A lower bound at
    // or above it gives an empty list.
    EXPECT_EQ(CoolUtil::numberArray(30, 15), fifteenTo29);
    EXPECT_TRUE(CoolUtil::numberArray(3, 5).empty());
    EXPECT_TRUE(CoolUtil::numberArray(5, 5).empty());
    EXPECT_EQ(CoolUtil::numberArray(0, -2), (std::vector<int>{-2, -1}));
}

} // namespace
