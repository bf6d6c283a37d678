#pragma once

#include <memory>
#include <optional>
#include <string>
#include <vector>

struct lua_State;

// How the objects' native functions find what they act on: by the "id" field of the value the
// script passes first, among every object of that kind ever built, the last match winning.
namespace lua_lookup {

// The "id" field of the value at stack position 1, read through its index handler; absent when
// it is neither a string nor a number.
std::optional<std::string> idOf(lua_State* L);

template <class Entry>
std::shared_ptr<Entry> lastNamed(const std::vector<std::shared_ptr<Entry>>& list,
                                 const std::optional<std::string>& id) {
    std::shared_ptr<Entry> found;
    if (!id) {
        return found;
    }
    for (const auto& entry : list) {
        if (entry && entry->className == *id) {
            found = entry;
        }
    }
    return found;
}

// Raises "Failure to tween (couldn't find <kind> <id>)", an absent id written as "null".
[[noreturn]] void notFound(lua_State* L, const std::string& kind,
                           const std::optional<std::string>& id);

} // namespace lua_lookup
