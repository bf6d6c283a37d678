/*
 * Keeps one save slot in memory and moves it between a map value and a JSON file. bind checks the
 * names, works out the path, reads the file and then calls the listener; flush serializes the map
 * and writes it only when the text differs from lastWritten_. The path and base folder found by
 * bind are the ones flush uses later, so a slot has to be bound first. Failures are logged and
 * returned as false, while the record stays in memory.
 */
#include "engine/save/save.hpp"

#include "engine/save/atomic_file.hpp"
#include "engine/util/fs.hpp"
#include "engine/util/json.hpp"
#include "engine/util/log.hpp"

#include <SDL.h>

#include <cstdlib>
#include <ctime>
#include <filesystem>

namespace engine {
namespace {

constexpr const char* saveDirVariable = "ZESTREL_SAVE_DIR";
// Tab-indented so that a player or developer can read and edit the file.
constexpr std::string_view indent = "\t";

// A name or folder that stays inside the storage folder: relative, without "." or ".."
// components, backslashes or control characters.
bool isSafeRelative(std::string_view path, bool allowSubfolders) {
    // A leading slash has to be refused because joining an absolute path to the base with
    // operator/ would discard the base.
    if (path.empty() || path.front() == '/') {
        return false;
    }
    for (char c : path) {
        // Without the cast, bytes of UTF-8 names would be negative where char is signed and would
        // count as control characters.
        if (static_cast<unsigned char>(c) < 0x20 || c == '\\' || (c == '/' && !allowSubfolders)) {
            return false;
        }
    }
    // Whole components are compared, so `a..b` passes while `a/../b` is refused.
    for (const auto& part : std::filesystem::path(path)) {
        if (part == "." || part == "..") {
            return false;
        }
    }
    return true;
}

} // namespace

void Save::setAppIdentity(std::string org, std::string app) {
    org_ = std::move(org);
    app_ = std::move(app);
}

void Save::setBaseFolder(std::string folder) {
    baseOverride_ = std::move(folder);
}

// The first source that is not empty wins: the override, the environment variable, then SDL's
// folder. An empty result means that no folder was found, and bindSlot then fails.
std::string Save::resolveBaseFolder() const {
    if (!baseOverride_.empty()) {
        return baseOverride_;
    }
    if (const char* env = std::getenv(saveDirVariable); env && *env) {
        return env;
    }
    char* pref = SDL_GetPrefPath(org_.c_str(), app_.c_str());
    if (!pref) {
        logError(std::string("No user storage folder for the save data: ") + SDL_GetError());
        return "";
    }
    // SDL allocated the string, so it is copied before SDL_free releases it.
    std::string folder = pref;
    SDL_free(pref);
    return folder;
}

bool Save::bind(std::string_view name, std::string_view folder) {
    bool ok = bindSlot(name, folder);
    if (ok && bindListener_) {
        bindListener_(*this);
    }
    return ok;
}

bool Save::bindSlot(std::string_view name, std::string_view folder) {
    // The old slot is dropped before any check, so a refused bind leaves an empty, unbound record.
    // Clearing lastError_ lets the new slot report a failure that the old one had already
    // reported.
    bound_ = false;
    path_.clear();
    data_ = Value::map();
    lastWritten_.reset();
    lastError_.clear();

    if (!isSafeRelative(name, false) || (!folder.empty() && !isSafeRelative(folder, true))) {
        logError("Refused save slot name \"" + std::string(name) + "\" in folder \"" +
                 std::string(folder) + "\"");
        return false;
    }
    std::string base = resolveBaseFolder();
    if (base.empty()) {
        return false;
    }
    std::filesystem::path file(base);
    if (!folder.empty()) {
        file /= std::filesystem::path(folder);
    }
    file /= std::string(name) + ".json";
    path_ = file.string();
    // Kept for flush, so that a later change of the override or the environment does not alter the
    // folder the target is checked against.
    base_ = base;
    bound_ = true;

    std::string readError;
    std::optional<std::string> text = save_file::readWhole(path_, readError);
    // lastWritten_ stays unset, so the first flush creates the file even when the record is still
    // empty.
    if (!text && readError.empty()) {
        return true; // a new slot
    }
    std::string problem = readError;
    if (text) {
        try {
            Value parsed = json::parse(*text, json::Numbers::Typed);
            if (parsed.isMap()) {
                data_ = std::move(parsed);
                // The text is kept as read, not serialized again; a hand-edited file with other
                // spacing is therefore rewritten by the next flush even if its values are
                // unchanged.
                lastWritten_ = std::move(*text);
                return true;
            }
            problem = "the save data is not a record";
        } catch (const json::ParseError& e) {
            problem = e.what();
        }
    }
    // The slot stays bound whether or not the move succeeds, and lastWritten_ is unset, so the
    // next flush tries to write the path afresh.
    auto moved = save_file::moveAside(path_, static_cast<long long>(std::time(nullptr)));
    logError("Damaged save file " + path_ + " (" + problem + "); " +
             (moved ? "kept as " + *moved : std::string("it could not be moved aside")) +
             ", starting with empty save data");
    return true;
}

std::string Save::serialize() const {
    return json::stringify(data_, indent, json::Numbers::Typed);
}

void Save::reportWriteError(const std::string& message) {
    if (message != lastError_) {
        logError("Save data not written: " + message);
        // Stored before the listener runs, so a listener that flushes again and meets the same
        // failure does not call itself without end. Failures A, A, B, A are reported as A, B, A.
        lastError_ = message;
        if (writeFailureListener_) {
            writeFailureListener_(message);
        }
    }
}

bool Save::flush() {
    if (!bound_) {
        warnOnce("save-unbound-flush", "Save data flushed before a slot was bound; not written");
        return false;
    }
    // data() hands out a mutable reference, so a caller can assign something other than a map.
    // Written out, it would be treated as damaged by the next bind.
    if (!data_.isMap()) {
        reportWriteError(std::string("the record was replaced by a value of type ") +
                         std::string(data_.typeName()));
        return false;
    }
    std::string text = serialize();
    if (lastWritten_ && *lastWritten_ == text) {
        return true;
    }
    // A link inside the storage folder must not carry the save elsewhere.
    std::string reason;
    std::optional<std::string> target = fs::writeTargetInside(base_, path_, &reason);
    if (!target) {
        reportWriteError("Refused to write " + path_ + ": " + reason);
        return false;
    }
    if (auto error = save_file::writeAtomically(*target, text)) {
        reportWriteError(*error);
        return false;
    }
    // Updated only after a successful write; after a failure the texts still differ and the next
    // flush tries again.
    lastWritten_ = std::move(text);
    lastError_.clear();
    return true;
}

namespace G {

Save& save() {
    static Save slot;
    return slot;
}

} // namespace G
} // namespace engine
