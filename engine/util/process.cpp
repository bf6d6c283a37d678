#include "engine/util/process.hpp"

#include "engine/util/str.hpp"

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <mutex>
#include <system_error>
#include <unordered_set>

namespace engine {
namespace {

constexpr size_t maxProcesses = 4096;
constexpr size_t maxCommandBytes = 4096;
constexpr auto timeBudget = std::chrono::milliseconds(250);

std::mutex& hookMutex() {
    static std::mutex mutex;
    return mutex;
}

std::function<std::vector<std::string>()>& hook() {
    static std::function<std::vector<std::string>()> current;
    return current;
}

std::string readSmall(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    std::string data(maxCommandBytes, '\0');
    in.read(data.data(), static_cast<std::streamsize>(data.size()));
    data.resize(static_cast<size_t>(std::max<std::streamsize>(0, in.gcount())));
    return data;
}

bool isPid(const std::string& name) {
    return !name.empty() &&
           std::all_of(name.begin(), name.end(), [](char c) { return c >= '0' && c <= '9'; });
}

struct NameList {
    std::vector<std::string> names;
    std::unordered_set<std::string> seen;

    void add(std::string name) {
        name = str::toLowerCase(str::trim(name));
        if (!name.empty() && seen.insert(name).second) {
            names.push_back(std::move(name));
        }
    }
};

} // namespace

std::vector<std::string> processNamesFrom(const std::string& procRoot) {
    NameList list;
    auto deadline = std::chrono::steady_clock::now() + timeBudget;
    std::error_code ec;
    std::filesystem::directory_iterator it(procRoot, ec);
    size_t seen = 0;
    for (; !ec && it != std::filesystem::directory_iterator(); it.increment(ec)) {
        if (++seen > maxProcesses || std::chrono::steady_clock::now() > deadline) {
            break;
        }
        std::string pid = it->path().filename().string();
        if (!isPid(pid)) {
            continue;
        }
        // A process may end while it is read; its files then read empty.
        list.add(readSmall(it->path() / "comm"));
        std::string command = readSmall(it->path() / "cmdline");
        std::string program = command.substr(0, command.find('\0'));
        list.add(std::filesystem::path(program).filename().string());
    }
    return std::move(list.names);
}

std::vector<std::string> processNames() {
    std::function<std::vector<std::string>()> current;
    {
        std::lock_guard lock(hookMutex());
        current = hook();
    }
    if (current) {
        return current();
    }
    try {
        return processNamesFrom("/proc");
    } catch (const std::exception&) {
        return {};
    }
}

void setProcessNamesHook(std::function<std::vector<std::string>()> hook_) {
    std::lock_guard lock(hookMutex());
    hook() = std::move(hook_);
}

} // namespace engine
