/*
 * Keeps a song's offset as a file name, so changing the offset means renaming, creating or
 * deleting a file. Both paths are built first, and which of them exist on disk then decides the
 * step taken.
 */
#include "game/overlays/SongOffsetFile.hpp"

#include "engine/util/fs.hpp"
#include "engine/util/fs_path.hpp"
#include "engine/util/log.hpp"
#include "engine/util/str.hpp"

#include <filesystem>
#include <system_error>

namespace song_offset_file {

std::string path(const std::string& folder, double value) {
    return engine::fs::joinPath(folder, engine::str::toString(value) + ".offset");
}

void rename(const std::optional<std::string>& folder, double oldValue, double newValue) {
    if (!folder) {
        return;
    }
    const std::string from = path(*folder, oldValue);
    const std::string to = path(*folder, newValue);
    // Values that print alike share one path. Without this return the file would count as its own
    // taken target and be deleted below.
    if (from == to) {
        return;
    }
    // Offset folders are below the game's folder; one that links elsewhere is left alone.
    const std::string root = ".";
    try {
        if (!engine::fs::exists(from)) {
            if (!engine::fs::exists(to)) {
                engine::fs::saveContentInside(root, to, "");
            }
            return;
        }
        if (engine::fs::exists(to)) {
            std::string reason;
            // The plain remove below does not check the root itself, so the target is checked here
            // first.
            if (!engine::fs::writeTargetInside(root, from, &reason)) {
                engine::logWarn("the old offset file " + from + " is kept: " + reason);
                return;
            }
            // The error code keeps a failed removal out of the catch below, whose message speaks
            // of a move.
            std::error_code error;
            std::filesystem::remove(from, error);
            if (error) {
                engine::logWarn("could not remove the old offset file " + from + ": " +
                                error.message());
            }
            return;
        }
        engine::fs::renameInside(root, from, to);
    } catch (const std::exception& e) {
        engine::logWarn("could not move the offset file to " + to + ": " + e.what());
    }
}

} // namespace song_offset_file
