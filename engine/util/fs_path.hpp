#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

// Paths built from outside input (chart titles, replay records, StepMania headers, scripts) must
// not address files outside the folder they are meant for.
namespace engine::fs {

// An untrusted relative path with empty and "." segments dropped ("a//./b" → "a/b"). Refused
// (nullopt, with the reason) when it is empty, absolute, or holds a ".." segment, a backslash, a
// NUL or another control character.
std::optional<std::string> normaliseRelative(std::string_view path, std::string* reason = nullptr);

// The text with control characters shown as \xNN, for log lines about refused names.
std::string printablePath(std::string_view text);

// The non-empty components between slashes ("/a//b/" → "a", "b"), views into `path`.
std::vector<std::string_view> pathComponents(std::string_view path);

// `folder` + "/" (when it does not already end in one) + `name`; an empty folder gives `name`.
std::string joinPath(std::string_view folder, std::string_view name);

// The absolute path with every symbolic link followed; nullopt when it does not exist.
std::optional<std::string> realPath(const std::string& path);

// Like realPath, for a path that may not exist yet: the real path of its deepest existing
// ancestor, with the remaining components appended.
std::optional<std::string> realPathForWrite(const std::string& path);

// Whether `realChild` is `realFolder` or lies below it (both real, absolute paths).
bool isInsideFolder(std::string_view realChild, std::string_view realFolder);

// `folder` joined with the untrusted relative path, letter case resolved as for reads, when the
// result (symlinks followed) stays inside the folder; nullopt and a log line otherwise. Works for
// files that do not exist yet, so writers can use it too.
std::optional<std::string> resolveInside(const std::string& folder, std::string_view untrusted);

} // namespace engine::fs
