/*
 * Gives the content tests access to the asset pack as paths, raw text, frame lists and a file
 * listing. Every path starts at root(), which is fixed at build time, so the working directory is
 * not consulted. Both atlas parsers fill the same Frame type in file order, letting tests treat
 * the formats alike. Unreadable files yield empty results instead of errors, so callers must check
 * for emptiness.
 */
#include "pack_files.hpp"

#include <pugixml.hpp>

#include <algorithm>
#include <fstream>
#include <iterator>
#include <sstream>

namespace pack_test {

namespace fs = std::filesystem;

fs::path root() {
    return fs::path(ZESTREL_ROOT_DIR);
}

fs::path assets(const std::string& rel) {
    return root() / "assets" / rel;
}

std::string readText(const fs::path& path) {
    // Binary mode keeps '\r' visible to the tests that look for it and leaves font and video bytes
    // unchanged.
    std::ifstream in(path, std::ios::binary);
    return std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
}

std::vector<Frame> sparrowFrames(const fs::path& xml) {
    std::vector<Frame> out;
    pugi::xml_document doc;
    if (!doc.load_file(xml.c_str())) {
        return out;
    }
    for (auto sub : doc.child("TextureAtlas").children("SubTexture")) {
        Frame frame{sub.attribute("name").as_string(), sub.attribute("x").as_int(),
                    sub.attribute("y").as_int(), sub.attribute("width").as_int(),
                    sub.attribute("height").as_int()};
        frame.frameX = sub.attribute("frameX").as_int();
        frame.frameY = sub.attribute("frameY").as_int();
        // Untrimmed frames may omit these attributes; the full size then falls back to the
        // region's own.
        frame.fullW = sub.attribute("frameWidth").as_int(frame.w);
        frame.fullH = sub.attribute("frameHeight").as_int(frame.h);
        out.push_back(frame);
    }
    return out;
}

std::vector<Frame> packerFrames(const fs::path& txt) {
    std::vector<Frame> out;
    std::istringstream lines(readText(txt));
    std::string line;
    while (std::getline(lines, line)) {
        auto eq = line.find(" = ");
        if (eq == std::string::npos) {
            continue;
        }
        Frame f;
        f.name = line.substr(0, eq);
        std::istringstream nums(line.substr(eq + 3));
        nums >> f.x >> f.y >> f.w >> f.h;
        f.fullW = f.w;
        f.fullH = f.h;
        out.push_back(f);
    }
    return out;
}

std::vector<std::string> packFiles() {
    std::vector<std::string> out;
    // Throws if the assets folder does not exist.
    for (const auto& e : fs::recursive_directory_iterator(root() / "assets")) {
        if (e.is_regular_file()) {
            out.push_back(fs::relative(e.path(), root()).generic_string());
        }
    }
    // Directory iteration order is unspecified, so sorting makes the result repeatable.
    std::sort(out.begin(), out.end());
    return out;
}

} // namespace pack_test
