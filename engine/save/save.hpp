#pragma once

#include "engine/util/value.hpp"

#include <functional>
#include <optional>
#include <string>
#include <string_view>

namespace engine {

// The persistent record of one save slot: an ordered map of dynamic values kept in memory and
// written to `<base>[folder/]name.json` only by flush(). The base folder is the user's
// application storage (SDL_GetPrefPath), unless the environment variable ZESTREL_SAVE_DIR or
// setBaseFolder() names another. Int and Float, Bool and null come back as they were written.
// Main thread only.
class Save {
public:
    // The organisation and application names of the storage folder; set before bind().
    void setAppIdentity(std::string org, std::string app);
    // A base folder that replaces the user storage (tests, CI); empty goes back to the
    // environment variable or the user storage.
    void setBaseFolder(std::string folder);

    // Binds the slot and reads its file. A file that cannot be read or parsed is moved aside to
    // `<name>.json.corrupt-<unix time>` and logged, and the record starts empty. Binding again
    // drops the previous slot's unflushed changes. False (and unbound) for a name or folder
    // that would leave the storage folder, or when there is no storage folder.
    bool bind(std::string_view name, std::string_view folder = "");
    bool isBound() const { return bound_; }
    // Runs after every successful bind, when the record has been read (the sound system reads
    // its volume back this way).
    void setBindListener(std::function<void(Save&)> listener) {
        bindListener_ = std::move(listener);
    }
    // Runs when a flush fails to write the file, with the reason, once per distinct failure
    // until a flush succeeds again (as the log line); the record stays in memory.
    void setWriteFailureListener(std::function<void(const std::string& reason)> listener) {
        writeFailureListener_ = std::move(listener);
    }
    // The slot's file; empty when unbound.
    const std::string& path() const { return path_; }

    // The record. An absent key reads as null; a key set to null is kept as null.
    Value& data() { return data_; }
    const Value& data() const { return data_; }

    // Writes the record when its text differs from what was last written; the file is replaced
    // atomically; a link that would carry it out of the storage folder fails the write. True
    // when the file now holds the record. A failed write is logged (once until
    // the next success) and the record stays in memory for the next try.
    bool flush();
    // The text flush() writes.
    std::string serialize() const;

private:
    bool bindSlot(std::string_view name, std::string_view folder);
    std::string resolveBaseFolder() const;
    void reportWriteError(const std::string& message);

    std::string org_;
    std::string app_ = "zestrel";
    std::string baseOverride_;
    bool bound_ = false;
    std::string path_;
    std::string base_;
    Value data_ = Value::map();
    std::optional<std::string> lastWritten_;
    std::string lastError_;
    std::function<void(Save&)> bindListener_;
    std::function<void(const std::string&)> writeFailureListener_;
};

namespace G {
// The application's save slot.
Save& save();
} // namespace G

} // namespace engine
