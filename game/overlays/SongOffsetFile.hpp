#pragma once

#include <optional>
#include <string>

// The empty file whose name carries a song's additive offset ("<value>.offset" in the song's
// offset folder).
namespace song_offset_file {

// "<folder>/<value>.offset", the value in its shortest decimal form.
std::string path(const std::string& folder, double value);
// Moves the file from the old value's name to the new one's. Whatever the folder holds, the
// folder ends with a file of the new name and without the old one: a missing old file means the
// new one is created, a new name already taken means the old file goes. Other failures are
// logged. No folder (a title that names none): nothing happens.
void rename(const std::optional<std::string>& folder, double oldValue, double newValue);

} // namespace song_offset_file
