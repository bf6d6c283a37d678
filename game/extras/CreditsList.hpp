#pragma once

#include "engine/util/color.hpp"

#include <array>
#include <string>
#include <vector>

// The contributors shown by the credits screen, one per screen, in order.
namespace credits_list {

struct Entry {
    // Shown in bold letters, which draw letters and spaces only.
    std::string name;
    engine::Color color;
    // Two or three lines.
    std::vector<std::string> roles;
    std::string link;
};

constexpr int count = 12;
const std::array<Entry, count>& entries();

// The portrait of entry `index`: "credicon/cred" + index.
std::string portraitKey(int index);

} // namespace credits_list
