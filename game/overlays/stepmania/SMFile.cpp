#include "game/overlays/stepmania/SMFile.hpp"

#include "engine/util/fs.hpp"
#include "engine/util/str.hpp"
#include "game/menus/WindowAlert.hpp"

#include <exception>
#include <string_view>

namespace str = engine::str;

namespace smTools {

namespace {

bool contains(const std::string& text, std::string_view part) {
    return text.find(part) != std::string::npos;
}

// Occurrences in the whole text; a marker never spans a line break.
size_t countOf(const std::vector<std::string>& lines, std::string_view part) {
    size_t count = 0;
    for (const std::string& line : lines) {
        for (size_t at = line.find(part); at != std::string::npos;
             at = line.find(part, at + part.size())) {
            ++count;
        }
    }
    return count;
}

} // namespace

SMFile::SMFile(std::vector<std::string> lines) : _fileData(std::move(lines)) {
    try {
        read();
    } catch (const std::exception& e) {
        windowAlert(std::string("Failure to load file.\n") + e.what(), "SM File loading");
        isValid = false;
        measures.clear();
    }
}

std::shared_ptr<SMFile> SMFile::loadFile(const std::string& path) {
    return std::make_shared<SMFile>(str::split(engine::fs::getContent(path), "\n"));
}

void SMFile::reject(const std::string& message) {
    windowAlert(message, "SM File loading (" + header.TITLE + ")");
    isValid = false;
}

void SMFile::read() {
    const std::vector<std::string>& lines = _fileData;
    // The header runs up to the line before the comment line that opens the notes; lines are
    // joined as they are, so a value may span lines.
    size_t i = 0;
    std::string headerText;
    while (i + 1 < lines.size() && !contains(lines[i + 1], "//")) {
        headerText += lines[i];
        ++i;
    }
    header = SMHeader(str::split(headerText, ";"));
    if (i + 1 >= lines.size()) {
        reject("The file has no notes: no line after the header starts them with a \"//\" "
               "comment line.");
        return;
    }

    const size_t charts = countOf(lines, "#NOTES");
    if (charts > 1) {
        reject("The chart must only have 1 difficulty, this one has " + std::to_string(charts));
        return;
    }
    if (!contains(str::toLowerCase(header.MUSIC), "ogg")) {
        reject("The music MUST be an OGG File, make sure the sm file has the right music "
               "property.");
        return;
    }
    // The comment line is i + 1 and "#NOTES:" is expected at i + 2.
    const std::string stepsType = i + 3 < lines.size() ? lines[i + 3] : std::string();
    if (!contains(stepsType, "dance-double:") && !contains(stepsType, "dance-single")) {
        reject("The file you are loading is neither a Dance Double chart or a Dance Single chart");
        return;
    }
    if (!header.hasPlayableTempo()) {
        reject("The tempo list (#BPMS) must hold beat=tempo pairs of numbers, every tempo above "
               "0, so that the notes can be timed.");
        return;
    }
    isDouble = contains(stepsType, "dance-double:");

    // Description, difficulty, meter and radar lines are skipped; rows start after them. Rows
    // after the last closing line are dropped.
    std::string rows;
    for (size_t line = i + 8; line < lines.size(); ++line) {
        if (contains(lines[line], ",") || contains(lines[line], ";")) {
            measures.emplace_back(str::split(rows, "\n"));
            rows.clear();
        } else {
            rows += lines[line];
            rows += '\n';
        }
    }
}

} // namespace smTools
