/*
 * Covers the helpers that touch the operating system: listing processes, opening web addresses and
 * reading the clock. Each can be redirected, by a fake directory tree, a hook or a manual clock,
 * so the tests need no particular programs, browser or waiting time. These replacements are
 * process-wide, so each test must undo its own before it ends or later tests would see them.
 */
#include "engine/util/clock.hpp"
#include "engine/util/log.hpp"
#include "engine/util/process.hpp"
#include "engine/util/url.hpp"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <regex>
#include <unistd.h>

namespace {

namespace fs = std::filesystem;

bool containsName(const std::vector<std::string>& names, const std::string& name) {
    return std::find(names.begin(), names.end(), name) != names.end();
}

// Creates the parent directories first, because ofstream does not. The temporary stream closes at
// the end of the statement, so the content is on disk before the caller goes on.
void writeFile(const fs::path& path, const std::string& content) {
    fs::create_directories(path.parent_path());
    std::ofstream(path, std::ios::binary) << content;
}

TEST(ProcessNames, ReadsCommAndProgramNamesLowerCased) {
    fs::path root = fs::path(ZESTREL_TEST_OUTPUT_DIR) / "fake-proc";
    fs::remove_all(root);
    writeFile(root / "12" / "comm", "OBS64.exe\n");
    // The explicit length of 36 keeps the embedded NUL bytes that separate arguments; without it
    // the string would end at the first one. The expected name drops the directory but keeps the
    // space in the file name.
    writeFile(root / "12" / "cmdline", std::string("C:/Tools/Streamlabs OBS.exe\0--flag\0", 36));
    writeFile(root / "13" / "comm", "bash\n");
    writeFile(root / "13" / "cmdline", "");
    writeFile(root / "self" / "comm", "not-a-pid\n");
    fs::create_directories(root / "14"); // a process that ended while listing
    auto names = engine::processNamesFrom(root.string());
    EXPECT_TRUE(containsName(names, "obs64.exe"));
    EXPECT_TRUE(containsName(names, "streamlabs obs.exe"));
    EXPECT_TRUE(containsName(names, "bash"));
    EXPECT_FALSE(containsName(names, "not-a-pid"));
    EXPECT_TRUE(engine::processNamesFrom((root / "missing").string()).empty());
}

TEST(ProcessNames, TheRealListHoldsThisTestAndTheHookReplacesIt) {
    auto names = engine::processNames();
    std::string self = fs::read_symlink("/proc/self/exe").filename().string();
    // Linux cuts comm to 15 characters, so a longer test binary may be listed under its shortened
    // name.
    EXPECT_TRUE(containsName(names, self.substr(0, 15)) || containsName(names, self)) << self;

    engine::setProcessNamesHook([] { return std::vector<std::string>{"obs64.exe"}; });
    EXPECT_EQ(engine::processNames(), std::vector<std::string>{"obs64.exe"});
    engine::setProcessNamesHook({});
}

TEST(OpenURL, OnlyWebAddressesReachTheOpener) {
    std::vector<std::string> opened;
    engine::setOpenURLHook([&](const std::string& url) {
        opened.push_back(url);
        return true;
    });
    std::vector<std::string> warnings;
    engine::setLogSink(
        [&](engine::LogLevel, std::string_view text) { warnings.emplace_back(text); });
    EXPECT_TRUE(engine::openURL("https://example.org/page?a=1&b=$(x)"));
    EXPECT_TRUE(engine::openURL("HTTP://example.org"));
    // The refused inputs cover other schemes, a leading dash that a command could read as an
    // option, a missing host, whitespace inside the address and empty text.
    for (const char* bad : {"file:///etc/passwd", "javascript:alert(1)", "-https://x", "https://",
                            "https://a b", "https://a\nb", "ftp://host", ""}) {
        EXPECT_FALSE(engine::openURL(bad)) << bad;
    }
    // Both callbacks hold references to locals of this test and must be removed before those go
    // out of scope. The checks above use EXPECT, which continues after a failure, so this cleanup
    // is still reached.
    engine::setLogSink({});
    engine::setOpenURLHook({});
    EXPECT_EQ(opened, (std::vector<std::string>{"https://example.org/page?a=1&b=$(x)",
                                                "HTTP://example.org"}));
    EXPECT_EQ(warnings.size(), 8u);
}

TEST(Clock, RealClockIsWallTimeAndFormatsLocalTime) {
    double before = engine::clock::nowMs();
    // 1.6e12 ms falls in September 2020, so a clock counting seconds or time since boot would
    // fail.
    EXPECT_GT(before, 1.6e12) << "milliseconds since 1970";
    engine::clock::sleep(0.01);
    EXPECT_GE(engine::clock::nowMs() - before, 9.0);
    // Negative and NaN durations must simply return; a hang or an exception would fail the test.
    engine::clock::sleep(-1);
    engine::clock::sleep(std::nan(""));
    EXPECT_TRUE(std::regex_match(engine::clock::localDateTime(),
                                 std::regex(R"(\d{4}-\d\d-\d\d \d\d:\d\d:\d\d)")));
}

TEST(Clock, ManualClockReplacesTimeAndSleep) {
    // localDateTime uses the local zone, so the zone is fixed to get a predictable text, and tzset
    // makes the C library take up the change.
    setenv("TZ", "UTC", 1);
    tzset();
    {
        engine::clock::ManualClock fake(1637517909000.0); // 2021-11-21 18:05:09 UTC
        EXPECT_EQ(engine::clock::nowMs(), 1637517909000.0);
        EXPECT_EQ(engine::clock::localDateTime(), "2021-11-21 18:05:09");
        engine::clock::sleep(2.5);
        EXPECT_EQ(fake.sleptSeconds(), 2.5);
        // Sleeping on the manual clock moves its time forward: 2.5 s adds 2500 ms to
        // 1637517909000.
        EXPECT_EQ(engine::clock::nowMs(), 1637517911500.0);
        fake.advanceMs(60000);
        // 18:05:09 plus 2.5 s and 60 s is 18:06:11.5, and the half second is dropped.
        EXPECT_EQ(engine::clock::localDateTime(), "2021-11-21 18:06:11");
    }
    EXPECT_GT(engine::clock::nowMs(), 1637517911500.0 + 1e9) << "the real clock is back";
    unsetenv("TZ");
    tzset();
}

} // namespace
