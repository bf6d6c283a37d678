#pragma once

#include "game/overlays/stepmania/SMHeader.hpp"
#include "game/overlays/stepmania/SMMeasure.hpp"

#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace smTools {

// A StepMania chart file in the narrow form the game imports: one "dance-single" or
// "dance-double" chart, OGG music and a tempo list that can be played. A file that breaks those
// rules is reported in an alert and marked not valid; the caller still gets it.
class SMFile {
public:
    // Reads the file from the lines of its text split at "\n". Raises nothing: a failure is
    // reported in an alert and leaves the file not valid.
    explicit SMFile(std::vector<std::string> lines);

    std::vector<std::string> _fileData;
    bool isDouble = false;
    bool isValid = true;
    SMHeader header;
    // In file order; empty for a rejected file.
    std::vector<SMMeasure> measures;

    // Reads the file from disk; raises engine::fs::Error when it cannot be read.
    static std::shared_ptr<SMFile> loadFile(const std::string& path);

    // Writes the game's chart for this file to `saveTo` (replacing any file) and returns its
    // JSON text; a file that is not valid gives a chart without sections. Times come from the
    // tempo segments this file's header built, so call it right after loadFile. A failed write
    // raises engine::fs::Error, and so does a `saveTo` that links out of `root` (the game's
    // folder; by default the folder `saveTo` is in).
    std::string convertToZestrel(const std::string& saveTo,
                                 const std::optional<std::string>& root = std::nullopt) const;
    // The chart text alone, written nowhere.
    std::string chartText() const;

private:
    void read();
    void reject(const std::string& message);
};

} // namespace smTools
