/*
 * Kills child processes while they write saves and checks that the file left behind is one
 * complete save, either the one being written or the one before it. A first child runs to its end
 * to time an average flush; then each round forks a child, follows its reports on a pipe, kills it
 * and loads the file in the parent. Each child carries on from the count found on disk, so all
 * rounds form one growing sequence and the result of one is the base of the next. The test relies
 * on POSIX fork, pipes and signals.
 */
#include "engine/save/save.hpp"
#include "engine/util/log.hpp"

#include <gtest/gtest.h>

#include <chrono>
#include <csignal>
#include <cstdio>
#include <filesystem>
#include <optional>
#include <random>
#include <string>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>

namespace {

namespace fs = std::filesystem;
using engine::Save;
using engine::Value;

// This also bounds the size of a save: the first run and 40 rounds add at most 200 items each, so
// the list stays within 8200.
constexpr int flushesPerChild = 200;
constexpr int kills = 40;

// The padding varies in length so that saves differ in size and span several pages.
std::string padFor(int count) {
    // Length and letter follow from the count alone, so the checker can rebuild the expected text.
    // Count 8 gives 4096 + 1 * 1500 = 5596 bytes of 'i'; the longest padding is 13096 bytes.
    return std::string(4096 + static_cast<size_t>(count % 7) * 1500,
                       static_cast<char>('a' + count % 26));
}

// Runs in the forked child: continues the saved sequence, reporting "B n" before and "E n" after
// each flush on the pipe.
[[noreturn]] void childFlushes(const fs::path& dir, int pipeFd) {
    Save save;
    save.setBaseFolder(dir.string());
    save.bind("crash");
    Value& data = save.data();
    // Picks up where the file on disk stops, so the count goes on rising from child to child.
    int count = data["count"].toInt();
    for (int i = 0; i < flushesPerChild; ++i) {
        ++count;
        data.set("count", count);
        data.field("items").push(count);
        data.set("pad", padFor(count));
        data.set("ratio", count / 3.0);
        // Reporting on both sides of the flush tells the parent which saves may be on disk: after
        // "B 5" with "E 4" as the last end line, the file may hold 4 or 5. The lines go out with a
        // plain write, so no buffer in the child is lost with the kill.
        std::string begin = "B " + std::to_string(count) + "\n";
        (void)!::write(pipeFd, begin.data(), begin.size());
        // _exit skips the exit handlers and the stdio buffers inherited through fork, which belong
        // to the parent's test run. The status 2 makes a failed flush visible there.
        if (!save.flush()) {
            ::_exit(2);
        }
        std::string end = "E " + std::to_string(count) + "\n";
        (void)!::write(pipeFd, end.data(), end.size());
    }
    ::_exit(0);
}

struct Progress {
    int begun = 0;
    int ended = 0;
};

void parseProgress(const std::string& all, Progress& p) {
    size_t pos = 0;
    while (pos < all.size()) {
        size_t end = all.find('\n', pos);
        if (end == std::string::npos) {
            break; // a line cut by the kill
        }
        std::string line = all.substr(pos, end - pos);
        // The number starts after the letter and the space, so "B 201" gives 201. Counts only
        // rise, so the last line of each kind is the one to keep.
        int value = std::stoi(line.substr(2));
        (line[0] == 'B' ? p.begun : p.ended) = value;
        pos = end + 1;
    }
}

// Reads the child's reports until it has begun flush number `begunAtLeast` (or closed the pipe);
// returns what was read so far.
std::string readUntilBegun(int fd, int begunAtLeast) {
    std::string all;
    char buffer[4096];
    ssize_t n;
    Progress p;
    // A read can stop in the middle of a line, so the whole text is parsed afresh each time and
    // the next read completes the line. The count is tested before reading, so the parent does not
    // block once the target is reached.
    while (p.begun < begunAtLeast && (n = ::read(fd, buffer, sizeof buffer)) > 0) {
        all.append(buffer, static_cast<size_t>(n));
        p = {};
        parseProgress(all, p);
    }
    return all;
}

// Bytes leave the pipe when read, so the text gathered earlier is passed in and extended. The loop
// ends when the write end is closed everywhere, which the child's death brings about.
std::string readAll(int fd, std::string all = {}) {
    char buffer[4096];
    ssize_t n;
    while ((n = ::read(fd, buffer, sizeof buffer)) > 0) {
        all.append(buffer, static_cast<size_t>(n));
    }
    return all;
}

// Checks that the file holds one complete save of the sequence and returns its count.
int verifyComplete(const fs::path& dir, std::vector<std::string>& problems) {
    Save save;
    save.setBaseFolder(dir.string());
    save.bind("crash");
    const Value& data = save.data();
    int count = data["count"].toInt();
    // A count of 0 means there is no save to check; the caller still compares the 0 with the
    // counts it expects.
    if (count == 0) {
        return 0;
    }
    // The items must read 1, 2, 3 up to the count, one for each flush. Together with the padding
    // and the ratio they tie the whole content to the count, so a mixture of two saves is noticed.
    const Value& items = data["items"];
    bool itemsOk = items.size() == static_cast<size_t>(count);
    for (size_t i = 0; itemsOk && i < items.size(); ++i) {
        itemsOk = items[i] == Value(static_cast<int>(i) + 1);
    }
    if (!itemsOk || data["pad"].asString() != padFor(count) ||
        data["ratio"] != Value(count / 3.0)) {
        problems.push_back("inconsistent save at count " + std::to_string(count));
    }
    return count;
}

TEST(SaveCrashSafety, AKilledWriterLeavesTheLastOrPreviousCompleteSave) {
    fs::path dir = fs::path(ZESTREL_TEST_OUTPUT_DIR) / "save-crash";
    fs::remove_all(dir);
    fs::create_directories(dir);
    std::vector<std::string> logged;
    // Gathers warnings and errors logged in the parent, for instance while it loads a save; each
    // one becomes a failure at the end. A forked child fills its own copy of the vector, so its
    // messages do not arrive here.
    engine::setLogSink([&](engine::LogLevel level, std::string_view text) {
        if (level >= engine::LogLevel::Warn) {
            logged.emplace_back(text);
        }
    });

    // The seed is printed at the end, so the random choices of a run can be repeated, though its
    // timing cannot.
    unsigned seed = static_cast<unsigned>(std::random_device{}());
    std::mt19937 rng(seed);

    // The kill is placed by the child's own progress (a random flush, then a random moment within
    // roughly one flush), so it lands mid-run however loaded the machine is.
    struct KillPoint {
        // A count in the running sequence, base included, and not a number of flushes within this
        // child.
        int afterBegun;
        std::chrono::microseconds delay;
    };
    auto runChild = [&](std::optional<KillPoint> kill, Progress& progress) {
        int fds[2];
        EXPECT_EQ(::pipe(fds), 0);
        pid_t pid = ::fork();
        if (pid == 0) {
            ::close(fds[0]);
            // This never returns, so the child cannot run on into the parent's half of the
            // function.
            childFlushes(dir, fds[1]);
        }
        ::close(fds[1]);
        std::string reports;
        if (kill) {
            reports = readUntilBegun(fds[0], kill->afterBegun);
            // The child may finish during the sleep. It has not been waited for yet, so its pid
            // cannot have passed to another process when the signal is sent.
            std::this_thread::sleep_for(kill->delay);
            ::kill(pid, SIGKILL);
        }
        // The child is waited for before the rest of its reports is read, so they have to fit in
        // the pipe's buffer: 400 lines of at most 7 bytes are under 3 KB. A far higher
        // flushesPerChild could fill the pipe and leave both processes waiting.
        int status = 0;
        ::waitpid(pid, &status, 0);
        progress = {};
        parseProgress(readAll(fds[0], reports), progress);
        ::close(fds[0]);
        return status;
    };

    Progress progress;
    auto start = std::chrono::steady_clock::now();
    // The run without a kill gives the timing and also leaves the save with count 200 that the
    // first round builds on.
    int status = runChild(std::nullopt, progress);
    auto fullRun = std::chrono::duration_cast<std::chrono::microseconds>(
        std::chrono::steady_clock::now() - start);
    ASSERT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
    ASSERT_EQ(progress.ended, flushesPerChild);
    // The average sets the range of the random delay; at least 1 keeps it from being cut to 0 by
    // the integer division.
    const long flushMicros = std::max<long>(1, fullRun.count() / flushesPerChild);

    int killed = 0;
    int sawLast = 0;     // the save whose flush was under way had landed
    int sawPrevious = 0; // the last save reported complete
    int finished = 0;    // the child was done before the kill
    std::vector<std::string> problems;
    int expectedBase = flushesPerChild;
    for (int round = 0; round < kills; ++round) {
        // With base 200 a draw of 37 waits for "B 237". The child begins 201 to 400, so the target
        // is always within its reach.
        KillPoint point{
            std::uniform_int_distribution<int>(1, flushesPerChild)(rng) + expectedBase,
            std::chrono::microseconds(std::uniform_int_distribution<long>(0, flushMicros)(rng))};
        status = runChild(point, progress);
        // A kill during the child's first flush leaves no end line, and the last complete save is
        // then the base: with base 237 and only "B 238" read, the file may hold 237 or 238.
        int ended = progress.ended ? progress.ended : expectedBase;
        int begun = std::max(progress.begun, ended);
        int count = verifyComplete(dir, problems);
        if (WIFSIGNALED(status)) {
            ++killed;
        } else {
            ++finished;
        }
        // When both numbers are equal, because the child had finished or was between flushes, the
        // round is counted here.
        if (count == ended) {
            ++sawPrevious;
        } else if (count == begun) {
            ++sawLast;
        } else {
            problems.push_back("round " + std::to_string(round) + ": file holds " +
                               std::to_string(count) + ", expected " + std::to_string(ended) +
                               " or " + std::to_string(begun));
        }
        // Taken from the file and not from the reports, since a save can land without its end line
        // having been sent.
        expectedBase = count;
    }
    engine::setLogSink({});

    for (const auto& entry : fs::directory_iterator(dir)) {
        EXPECT_EQ(entry.path().filename().string().find(".corrupt-"), std::string::npos)
            << "a damaged file was found: " << entry.path();
    }
    EXPECT_TRUE(problems.empty()) << problems.front();
    for (const auto& line : logged) {
        ADD_FAILURE() << "logged: " << line;
    }
    std::printf("crash safety (seed %u): %d kills, %d children finished first; the file held the "
                "save being written %d times and the previous complete save %d times; one run "
                "of %d flushes took %lld us\n",
                seed, killed, finished, sawLast, sawPrevious, flushesPerChild,
                static_cast<long long>(fullRun.count()));
    // If most children finished before their kill, the rounds would say little about interrupted
    // writes, so at least 20 of the 40 must have died by the signal.
    EXPECT_GE(killed, kills / 2);
}

} // namespace
