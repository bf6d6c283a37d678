#pragma once

#include <filesystem>
#include <mutex>
#include <set>
#include <string>
#include <string_view>
#include <vector>

namespace content {

// The output tree. Every generated file goes through here so that the manifests and the stamp
// know the whole pack. Safe to call from several threads.
class Pack {
public:
    explicit Pack(std::filesystem::path root) : root_(std::move(root)) {}

    const std::filesystem::path& root() const { return root_; }

    // Writes a file under the root; `rel` uses "/" and never leaves the root. A file whose bytes
    // are unchanged is left alone, so its time stamp stays too.
    void write(const std::string& rel, std::string_view bytes);
    void write(const std::string& rel, const std::vector<unsigned char>& bytes) {
        write(rel, std::string_view(reinterpret_cast<const char*>(bytes.data()), bytes.size()));
    }

    // Every file written so far, sorted.
    std::set<std::string> files() const;

    // Writes the library manifests, removes files an earlier run made that this run did not, and
    // writes the stamp last.
    void finish();

private:
    std::filesystem::path root_;
    mutable std::mutex mutex_;
    std::set<std::string> files_;
};

} // namespace content
