/*
 * Gives tests a private folder on disk and a record of what the engine logs, each tied to the
 * lifetime of a local object. The folder helper builds its paths by appending to one root string
 * set in the constructor. The log helper registers a callback that appends to a list, and a mutex
 * guards that list between the logging code and the test reading it.
 */
#pragma once

#include "engine/util/log.hpp"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <mutex>
#include <stdexcept>
#include <string>
#include <vector>

namespace testing_assets {

// A fresh folder under the system temp directory, removed again by the destructor.
class TempTree {
public:
    TempTree() {
        std::string pattern = (std::filesystem::temp_directory_path() / "zestrel-assets-XXXXXX");
        // mkdtemp replaces the X characters in place, so it needs a writable, null-terminated
        // copy.
        std::vector<char> buffer(pattern.begin(), pattern.end());
        buffer.push_back('\0');
        // Without a folder of its own the test cannot go on: falling back to a shared folder
        // would let the destructor remove other tests' files.
        const char* made = ::mkdtemp(buffer.data());
        if (made == nullptr) {
            throw std::runtime_error("no temporary folder could be made from " + pattern);
        }
        root_ = std::string(made) + "/";
    }
    ~TempTree() {
        // The error_code overload keeps a failed removal from throwing out of the destructor.
        std::error_code ignored;
        std::filesystem::remove_all(root_, ignored);
    }
    // A copy would share root_, and the first destructor to run would delete the other's folder.
    TempTree(const TempTree&) = delete;
    TempTree& operator=(const TempTree&) = delete;

    // Ends in "/".
    const std::string& root() const { return root_; }
    std::string path(const std::string& relative) const { return root_ + relative; }

    void write(const std::string& relative, const std::string& content) const {
        std::filesystem::path full = root_ + relative;
        std::filesystem::create_directories(full.parent_path());
        std::ofstream out(full, std::ios::binary);
        out << content;
    }
    void mkdir(const std::string& relative) const {
        std::filesystem::create_directories(root_ + relative);
    }
    // The target is stored as given, without root_ in front; a relative one resolves from the
    // link's own folder and need not exist.
    void symlink(const std::string& target, const std::string& relativeLink) const {
        std::filesystem::path link = root_ + relativeLink;
        std::filesystem::create_directories(link.parent_path());
        std::filesystem::create_symlink(target, link);
    }
    // A file that can't be opened reads as an empty string; has() tells the two apart.
    std::string read(const std::string& relative) const {
        std::ifstream in(root_ + relative, std::ios::binary);
        return std::string(std::istreambuf_iterator<char>(in), {});
    }
    // symlink_status doesn't follow links, so a dangling link still counts as present.
    bool has(const std::string& relative) const {
        return std::filesystem::exists(std::filesystem::symlink_status(root_ + relative));
    }

private:
    std::string root_;
};

// Collects log lines for the lifetime of the object.
class LogCapture {
public:
    LogCapture() {
        // The callback holds this, so the destructor must replace it before the members go away.
        engine::setLogSink([this](engine::LogLevel, std::string_view text) {
            std::lock_guard lock(mutex_);
            lines_.emplace_back(text);
        });
    }
    ~LogCapture() { engine::setLogSink({}); }

    std::vector<std::string> lines() const {
        std::lock_guard lock(mutex_);
        return lines_;
    }
    // Counts matching lines, not occurrences: "a" in the single line "a a" gives 1.
    size_t count(const std::string& fragment) const {
        std::lock_guard lock(mutex_);
        return size_t(std::count_if(lines_.begin(), lines_.end(), [&](const std::string& line) {
            return line.find(fragment) != std::string::npos;
        }));
    }
    void clear() {
        std::lock_guard lock(mutex_);
        lines_.clear();
    }

private:
    mutable std::mutex mutex_;
    std::vector<std::string> lines_;
};

} // namespace testing_assets
