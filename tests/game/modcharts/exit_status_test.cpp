// The whole program plays a scripted song and is asked to quit (SIGTERM, as a session logout
// asks). It ends with status 0: the script host closes at the exit event, before anything it
// refers to is gone, and also when the script is stuck in a loop at that moment.
#include <gtest/gtest.h>

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

extern char** environ;

namespace {

namespace fs = std::filesystem;
using Clock = std::chrono::steady_clock;

// The script prints this once it runs: longer than the stdout buffer, so it arrives at once.
const std::string marker(9000, 'u');

// The built game (files hard-linked where the file system allows) whose warmup song runs
// `script`.
fs::path gameWithScript(const std::string& name, const std::string& script) {
    const fs::path root = ZESTREL_ROOT_DIR;
    const fs::path copy = fs::path(ZESTREL_TEST_OUTPUT_DIR) / ("exit-" + name);
    fs::remove_all(copy);
    for (const auto& entry : fs::recursive_directory_iterator(root)) {
        const fs::path target = copy / fs::relative(entry.path(), root);
        if (entry.is_directory()) {
            fs::create_directories(target);
            continue;
        }
        fs::create_directories(target.parent_path());
        std::error_code linked;
        fs::create_hard_link(entry.path(), target, linked);
        if (linked) {
            fs::copy_file(entry.path(), target);
        }
    }
    const fs::path file = copy / "assets/data/warmup/modchart.lua";
    fs::remove(file);
    std::ofstream(file) << script;
    fs::create_directories(copy / "saves");
    return copy;
}

struct Outcome {
    bool markerSeen = false;
    bool exited = false;
    int status = -1;
    double secondsAfterQuit = 0;
};

// Runs the game on the song, sends SIGTERM once the script has printed the marker, and waits for
// the end (killing the game when it does not come).
Outcome playAndQuit(const fs::path& game, double limitSeconds) {
    Outcome outcome;
    int out[2];
    if (pipe(out) != 0) {
        return outcome;
    }
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, out[1], STDOUT_FILENO);
    posix_spawn_file_actions_addclose(&actions, out[0]);
    posix_spawn_file_actions_addopen(&actions, STDERR_FILENO, (game / "stderr.log").c_str(),
                                     O_WRONLY | O_CREAT | O_TRUNC, 0644);
    std::vector<std::string> environment = {"SDL_VIDEODRIVER=offscreen", "SDL_AUDIODRIVER=dummy",
                                            "ZESTREL_SAVE_DIR=" + (game / "saves").string()};
    for (char** entry = environ; *entry; ++entry) {
        const std::string variable = *entry;
        if (!variable.starts_with("SDL_VIDEODRIVER=") &&
            !variable.starts_with("SDL_AUDIODRIVER=") &&
            !variable.starts_with("ZESTREL_SAVE_DIR=")) {
            environment.push_back(variable);
        }
    }
    std::vector<char*> envp;
    for (auto& variable : environment) {
        envp.push_back(variable.data());
    }
    envp.push_back(nullptr);
    std::string program = (game / "zestrel").string();
    std::string song = "--song=warmup";
    char* argv[] = {program.data(), song.data(), nullptr};
    pid_t pid = -1;
    const int spawned = posix_spawn(&pid, program.c_str(), &actions, nullptr, argv, envp.data());
    posix_spawn_file_actions_destroy(&actions);
    close(out[1]);
    if (spawned != 0) {
        close(out[0]);
        return outcome;
    }

    const auto began = Clock::now();
    Clock::time_point quitAt;
    std::string seen;
    bool open = true;
    while (open && Clock::now() - began < std::chrono::duration<double>(limitSeconds)) {
        pollfd reader{out[0], POLLIN, 0};
        if (poll(&reader, 1, 100) > 0) {
            char buffer[4096];
            const ssize_t got = read(out[0], buffer, sizeof(buffer));
            if (got <= 0) {
                open = false;
            } else if (!outcome.markerSeen) {
                seen.append(buffer, size_t(got));
                if (seen.find(marker.substr(0, 4000)) != std::string::npos) {
                    outcome.markerSeen = true;
                    quitAt = Clock::now();
                    kill(pid, SIGTERM);
                }
                if (seen.size() > 65536) {
                    seen.erase(0, seen.size() - 8192);
                }
            }
        }
    }
    close(out[0]);
    int status = 0;
    while (Clock::now() - began < std::chrono::duration<double>(limitSeconds)) {
        if (waitpid(pid, &status, WNOHANG) == pid) {
            outcome.exited = true;
            break;
        }
        usleep(50 * 1000);
    }
    if (!outcome.exited) {
        kill(pid, SIGKILL);
        waitpid(pid, &status, 0);
        return outcome;
    }
    outcome.status = WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
    if (outcome.markerSeen) {
        outcome.secondsAfterQuit = std::chrono::duration<double>(Clock::now() - quitAt).count();
    }
    return outcome;
}

TEST(ModchartExit, TheGameQuitsCleanlyAfterAScriptedSong) {
    ASSERT_TRUE(fs::exists(fs::path(ZESTREL_ROOT_DIR) / "zestrel"));
    struct Case {
        const char* name;
        std::string script;
    };
    const Case cases[] = {
        {"empty-update", "function update(elapsed) if not shown then shown = true print('" +
                             marker + "') end end\n"},
        // Asked to quit while stuck: the frame's budget ends the loop and the quit goes through.
        {"looping-update",
         "function update(elapsed) print('" + marker + "') while true do end end\n"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const fs::path game = gameWithScript(c.name, c.script);
        const Outcome outcome = playAndQuit(game, 240);
        EXPECT_TRUE(outcome.markerSeen) << "the script never ran; see " << game / "stderr.log";
        ASSERT_TRUE(outcome.exited) << "the game did not end; see " << game / "stderr.log";
        EXPECT_EQ(outcome.status, 0) << "see " << game / "stderr.log";
        EXPECT_LT(outcome.secondsAfterQuit, 30.0);
        if (outcome.status == 0) {
            fs::remove_all(game);
        }
    }
}

} // namespace
