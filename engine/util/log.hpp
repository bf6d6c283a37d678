#pragma once

#include <functional>
#include <string>
#include <string_view>

namespace engine {

enum class LogLevel { Debug, Info, Warn, Error };

// Diagnostics go to stderr; standard output is left to the game.
void log(LogLevel level, std::string_view text);
inline void logWarn(std::string_view text) {
    log(LogLevel::Warn, text);
}
inline void logError(std::string_view text) {
    log(LogLevel::Error, text);
}
inline void logInfo(std::string_view text) {
    log(LogLevel::Info, text);
}

// Logs a warning the first time `key` is seen during the run, and stays quiet afterwards.
void warnOnce(std::string_view key, std::string_view text);

// Tests capture log lines through a sink; an empty function restores stderr.
using LogSink = std::function<void(LogLevel, std::string_view)>;
void setLogSink(LogSink sink);

} // namespace engine
