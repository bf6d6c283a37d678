#pragma once

#include "game/overlays/stepmania/SMHeader.hpp"
#include "game/overlays/stepmania/SMMeasure.hpp"

#include <memory>
#include <string>
#include <vector>

namespace smTools {

// A StepMania chart file in the narrow form the game imports: one single or double chart and
// OGG music. A file that breaks those rules is reported in an alert and marked not valid.
class SMFile {
public:
    explicit SMFile(std::vector<std::string> lines);

    std::vector<std::string> _fileData;
    bool isDouble = false;
    bool isValid = true;
    SMHeader header;
    std::vector<SMMeasure> measures;

    // Reads the file from disk; raises engine::fs::Error when it cannot be read.
    static std::shared_ptr<SMFile> loadFile(const std::string& path);

    // Writes the game's chart for this file to `saveTo` (replacing any file) and returns its
    // JSON text. Times come from the tempo segments this file's header built, so call it right
    // after loadFile.
    std::string convertToZestrel(const std::string& saveTo) const;

private:
    void read();
    void reject(const std::string& message);
};

} // namespace smTools
