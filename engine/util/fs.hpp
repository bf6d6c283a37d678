#pragma once

#include "engine/util/error.hpp"

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

// File-system access with the runtime's semantics. Paths are relative to the working directory
// unless absolute. Every read first tries the exact path, then a unique ASCII-case-insensitive
// match per path component (see fs_case.hpp), because content names mix cases ("Inst.ogg",
// "CASUAL.TTF") and Linux compares names exactly. Writes keep the last component's exact name.
namespace engine::fs {

class Error : public engine::Error {
public:
    using engine::Error::Error;
};

// The working directory, always ending in "/".
std::string cwd();

bool exists(const std::string& path);
bool isDirectory(const std::string& path);

// Creates the folder and any missing parents; an existing folder is fine. Raises fs::Error.
void createDirectory(const std::string& path);

// Entry names without "." and "..", sorted ASCII case-insensitively, then by bytes, so listing
// order is the same on every machine. A missing or unreadable folder raises fs::Error.
std::vector<std::string> readDirectory(const std::string& path);

// The entry names of exactly this folder (no letter-case fallback), unsorted, without "." and
// ".."; nullopt when it cannot be read.
std::optional<std::vector<std::string>> listFolder(const std::string& exactPath);

// Whole file as bytes, no line-end translation. Raises fs::Error when it cannot be read.
std::string getContent(const std::string& path);
std::vector<uint8_t> getBytes(const std::string& path);

// Creates or replaces the file. Atomic: written to a temporary file beside it, flushed to disk,
// then renamed over the target, so a crash leaves either the old or the new content.
void saveContent(const std::string& path, std::string_view text, bool atomic = false);

// The program's own files (records, converted charts, settings) must land in the folder they
// belong to even when a link placed inside it points elsewhere. `writeTargetInside` gives the
// path a write to `path` would reach with every link followed (letter case resolved as for
// saveContent), when that lies inside `root` (its links followed too); nullopt and the reason
// otherwise, also for a link that leads nowhere.
std::optional<std::string> writeTargetInside(const std::string& root, const std::string& path,
                                             std::string* reason = nullptr);
// saveContent to that target; raises fs::Error, writing nothing, when there is none.
void saveContentInside(const std::string& root, const std::string& path, std::string_view text,
                       bool atomic = false);
// rename() when both folders lie inside `root` (the entry itself is moved, not what it links to).
void renameInside(const std::string& root, const std::string& from, const std::string& to);

// Fails with "Could not rename" when `from` is missing or `to` already exists: an existing file
// is never replaced.
void rename(const std::string& from, const std::string& to);

// Lexicographic ASCII-case-insensitive order, ties broken by bytes (the listing order above).
bool listingLess(std::string_view a, std::string_view b);

} // namespace engine::fs
