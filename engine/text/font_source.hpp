#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace engine::text {

// The bytes of a font file and where they were found.
struct FontFileData {
    std::string resolvedPath;
    std::vector<uint8_t> bytes;
};

// Reads a font file (a path relative to the working directory, or absolute) through the file
// layer, so a name whose letter case differs from the file's still finds it when only one file
// matches. Missing, unreadable or oversized files give nullopt; the caller decides what to log.
std::optional<FontFileData> readFontFile(const std::string& path);

// The existing file a path names, trying the exact name first and then a unique match ignoring
// ASCII case per component. nullopt when there is none or it is ambiguous.
std::optional<std::string> findFileIgnoringCase(const std::string& path);

} // namespace engine::text
