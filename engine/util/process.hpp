#pragma once

#include <functional>
#include <string>
#include <vector>

namespace engine {

// Lower-cased names of the running processes: for each process its short name
// (/proc/<pid>/comm) and the file name of the program it runs (from /proc/<pid>/cmdline) when
// that differs. Never runs a program; takes bounded time (at most `maxProcesses` entries read
// and a time budget); any failure gives what was read so far, or an empty list.
std::vector<std::string> processNames();

// The same from another folder laid out like /proc (tests).
std::vector<std::string> processNamesFrom(const std::string& procRoot);

// Tests replace the source of the list; an empty function restores /proc.
void setProcessNamesHook(std::function<std::vector<std::string>()> hook);

} // namespace engine
