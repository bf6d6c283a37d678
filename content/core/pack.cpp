/*
 * Writes generated files under one root and records their names. write claims a name, skips the
 * disk when the bytes match, and otherwise replaces the file through a temporary one. finish
 * belongs after the last recipe write: it adds the manifests through write, deletes leftovers
 * named in the old stamp and then stores the new list.
 */
#include "core/pack.hpp"

#include "core/manifest.hpp"

#include <fstream>
#include <iterator>
#include <sstream>
#include <stdexcept>

namespace content {

namespace fs = std::filesystem;

namespace {

constexpr std::string_view kStampName = "content.stamp";
constexpr std::string_view kStampHeader = "zestrel content pack v1";

bool sameBytes(const fs::path& path, std::string_view bytes) {
    std::error_code ec;
    // Comparing sizes first avoids reading a file that cannot match.
    if (!fs::is_regular_file(path, ec) || fs::file_size(path, ec) != bytes.size()) {
        return false;
    }
    std::ifstream in(path, std::ios::binary);
    std::string existing((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    return existing == bytes;
}

// Works on whole path components, so "a/../b" is refused while "a..b" passes.
bool safeRelative(const std::string& rel) {
    if (rel.empty() || rel.front() == '/' || rel.find('\\') != std::string::npos ||
        rel.find('\0') != std::string::npos) {
        return false;
    }
    for (const auto& part : fs::path(rel)) {
        if (part == ".." || part == ".") {
            return false;
        }
    }
    return true;
}

} // namespace

void Pack::write(const std::string& rel, std::string_view bytes) {
    if (!safeRelative(rel)) {
        throw std::runtime_error("refusing to write outside the pack: " + rel);
    }
    {
        // The lock covers only the claim, so threads do not wait for each other's disk work. A
        // name stays claimed even if its write fails later.
        std::lock_guard lock(mutex_);
        if (!files_.insert(rel).second) {
            throw std::runtime_error("two recipes write the same file: " + rel);
        }
    }
    fs::path path = root_ / rel;
    fs::create_directories(path.parent_path());
    if (sameBytes(path, bytes)) {
        return;
    }
    // Write beside and rename, so an interrupted run never leaves a half file behind a valid name.
    fs::path temp = path;
    temp += ".part";
    {
        std::ofstream out(temp, std::ios::binary | std::ios::trunc);
        out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
        if (!out) {
            throw std::runtime_error("cannot write " + path.string());
        }
    }
    fs::rename(temp, path);
}

std::set<std::string> Pack::files() const {
    std::lock_guard lock(mutex_);
    return files_;
}

void Pack::finish() {
    // files() returns a copy, so the mutex is free again when write takes it. A second finish
    // would throw here, as the manifest names are already claimed.
    for (const auto& [rel, text] : buildManifests(files())) {
        write(rel, text);
    }
    // Taken after the manifests are written, so they count as current and enter the stamp.
    const std::set<std::string> current = files();

    // The previous stamp lists what the last run made; drop what this run no longer makes.
    fs::path stampPath = root_ / std::string(kStampName);
    std::ifstream oldStamp(stampPath);
    std::string line;
    // With a missing stamp or another header, nothing is deleted.
    if (std::getline(oldStamp, line) && line == kStampHeader) {
        while (std::getline(oldStamp, line)) {
            if (!line.empty() && safeRelative(line) && !current.count(line)) {
                // The error code keeps a file that is already gone from stopping the run.
                std::error_code ec;
                fs::remove(root_ / line, ec);
            }
        }
    }
    oldStamp.close();

    std::ostringstream stamp;
    stamp << kStampHeader << "\n";
    for (const auto& rel : current) {
        stamp << rel << "\n";
    }
    fs::create_directories(root_);
    std::ofstream out(stampPath, std::ios::binary | std::ios::trunc);
    out << stamp.str();
    if (!out) {
        throw std::runtime_error("cannot write " + stampPath.string());
    }
}

} // namespace content
