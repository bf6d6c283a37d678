#pragma once

#include <functional>
#include <string>
#include <string_view>

namespace engine {

// Opens a web address in the user's browser through SDL, never through a shell. Only http and
// https addresses without spaces or control characters are accepted; anything else is refused
// and logged. Returns whether the address was handed over.
bool openURL(std::string_view url);

// Whether openURL would accept the address.
bool isOpenableURL(std::string_view url);

// Tests receive the accepted addresses instead of a browser opening; an empty function restores
// SDL. The hook's result is openURL's.
void setOpenURLHook(std::function<bool(const std::string&)> hook);

} // namespace engine
