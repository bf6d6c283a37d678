/*
 * Turns an escaped exception into an error box and exit code 255, by way of runGuarded for a body
 * of code, or the terminate handler for whatever gets past that.
 */
#include "engine/app/fatal.hpp"

#include "engine/app/message_box.hpp"

#include <cstdlib>
#include <unistd.h>

namespace engine {

std::string describeException(std::exception_ptr error) {
    try {
        // Rethrowing a null exception_ptr is undefined, so null skips to the final "null", as do
        // unknown types.
        if (error) {
            std::rethrow_exception(error);
        }
    } catch (const std::exception& e) {
        std::string text = e.what();
        return text.empty() ? "null" : text;
    } catch (const std::string& s) {
        return s;
    } catch (const char* s) {
        return s ? s : "null";
    } catch (...) {
    }
    return "null";
}

void reportFatal(const std::string& text) {
    showMessageBox(MessageBoxKind::Error, "Error", text);
}

int runGuarded(const std::function<int()>& body) {
    try {
        return body();
    } catch (...) {
        reportFatal(describeException(std::current_exception()));
        return kFatalExitCode;
    }
}

namespace {

// Exceptions that escape everything else, static initialisation included, take the same path.
[[noreturn]] void onTerminate() {
    auto error = std::current_exception();
    reportFatal(error ? describeException(error) : "terminated");
    // Leaves at once, running no static destructors or atexit handlers.
    _exit(kFatalExitCode);
}

struct InstallTerminateHandler {
    InstallTerminateHandler() { std::set_terminate(onTerminate); }
};
// 101 is the earliest priority open to programs, so the handler is set before globals of default
// priority are constructed.
__attribute__((init_priority(101))) InstallTerminateHandler installTerminateHandler;

} // namespace

} // namespace engine
