#include "engine/util/log.hpp"

#include <cstdio>
#include <mutex>
#include <string>
#include <unordered_set>

namespace engine {
namespace {

std::mutex& logMutex() {
    static std::mutex mutex;
    return mutex;
}

LogSink& sink() {
    static LogSink current;
    return current;
}

const char* levelName(LogLevel level) {
    switch (level) {
    case LogLevel::Debug:
        return "debug";
    case LogLevel::Info:
        return "info";
    case LogLevel::Warn:
        return "warning";
    case LogLevel::Error:
        return "error";
    }
    return "log";
}

} // namespace

void log(LogLevel level, std::string_view text) {
    std::lock_guard lock(logMutex());
    if (sink()) {
        sink()(level, text);
        return;
    }
    std::fprintf(stderr, "[%s] %.*s\n", levelName(level), static_cast<int>(text.size()),
                 text.data());
}

void warnOnce(std::string_view key, std::string_view text) {
    static std::mutex seenMutex;
    static std::unordered_set<std::string> seen;
    {
        std::lock_guard lock(seenMutex);
        if (!seen.insert(std::string(key)).second) {
            return;
        }
    }
    log(LogLevel::Warn, text);
}

void setLogSink(LogSink newSink) {
    std::lock_guard lock(logMutex());
    sink() = std::move(newSink);
}

} // namespace engine
