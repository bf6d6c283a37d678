/*
 * Checks a web address, then hands it either to an installed hook or to SDL. The hook is one
 * process-wide function guarded by a mutex, and it sees only addresses that passed the check.
 */
#include "engine/util/url.hpp"

#include "engine/util/log.hpp"
#include "engine/util/str.hpp"

#include <SDL.h>

#include <mutex>

namespace engine {
namespace {

std::mutex& hookMutex() {
    static std::mutex mutex;
    return mutex;
}

std::function<bool(const std::string&)>& hook() {
    static std::function<bool(const std::string&)> current;
    return current;
}

} // namespace

bool isOpenableURL(std::string_view url) {
    std::string lower = str::toLowerCase(url);
    std::string_view rest;
    if (str::startsWith(lower, "https://")) {
        rest = url.substr(8);
    } else if (str::startsWith(lower, "http://")) {
        rest = url.substr(7);
    } else {
        return false;
    }
    if (rest.empty()) {
        return false;
    }
    for (char c : url) {
        auto code = static_cast<unsigned char>(c);
        if (code <= 0x20 || code == 0x7F) {
            return false;
        }
    }
    return true;
}

bool openURL(std::string_view url) {
    if (!isOpenableURL(url)) {
        logWarn("Refused to open a non-web address: " + std::string(url));
        return false;
    }
    std::function<bool(const std::string&)> current;
    {
        std::lock_guard lock(hookMutex());
        // Copied so that the call below runs without the lock; a hook that itself calls
        // setOpenURLHook would otherwise deadlock.
        current = hook();
    }
    std::string address(url);
    if (current) {
        return current(address);
    }
    if (SDL_OpenURL(address.c_str()) != 0) {
        logWarn("Could not open " + address + ": " + SDL_GetError());
        return false;
    }
    return true;
}

void setOpenURLHook(std::function<bool(const std::string&)> hook_) {
    std::lock_guard lock(hookMutex());
    hook() = std::move(hook_);
}

} // namespace engine
