#pragma once

#include <filesystem>
#include <string>
#include <vector>

namespace pack_test {

std::filesystem::path root();
std::filesystem::path assets(const std::string& rel); // root()/assets/rel
std::string readText(const std::filesystem::path& path);

struct Frame {
    std::string name;
    int x = 0, y = 0, w = 0, h = 0;
    // A trimmed Sparrow frame: its region lies at (-frameX, -frameY) in a frame of full size.
    int frameX = 0, frameY = 0, fullW = 0, fullH = 0;
};

// Frames of a Sparrow XML (empty when missing or unreadable).
std::vector<Frame> sparrowFrames(const std::filesystem::path& xml);
// Frames of a packer text (`name = x y w h`).
std::vector<Frame> packerFrames(const std::filesystem::path& txt);

// Every file under the pack's assets folder, relative to root() with "/".
std::vector<std::string> packFiles();

} // namespace pack_test
