#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace engine::save_file {

// Replaces the file at `path` with `text` so that, whatever happens (crash, power loss, full
// disk), the file holds either its old or its new content in full: a temporary file in the same
// folder is written and synced, renamed over the target, and the folder is synced. Missing
// folders are created. Returns an error message on failure, nothing on success.
std::optional<std::string> writeAtomically(const std::string& path, std::string_view text);

// The whole file, or nothing when it is missing; `error` is set when it exists but cannot be read.
std::optional<std::string> readWhole(const std::string& path, std::string& error);

// Moves a damaged file aside to `<path>.corrupt-<unix time>` (with a counter if taken); returns
// the new path, or nothing when the move failed.
std::optional<std::string> moveAside(const std::string& path, long long unixTime);

} // namespace engine::save_file
