#include "game/overlays/stepmania/SMFile.hpp"

#include "engine/util/fs.hpp"
#include "engine/util/str.hpp"
#include "game/menus/WindowAlert.hpp"

#include <exception>

namespace str = engine::str;

namespace smTools {

namespace {

bool contains(const std::string& text, std::string_view part) {
    return text.find(part) != std::string::npos;
}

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

SMMeasure::SMMeasure(std::vector<std::string> lines) : _measure(std::move(lines)) {
    for (const std::string& row : _measure) {
        for (size_t column = 0; column < row.size(); ++column) {
            notes.emplace_back(std::string(1, row[column]), int32_t(column));
        }
    }
}

SMFile::SMFile(std::vector<std::string> lines) : _fileData(std::move(lines)) {
    try {
        read();
    } catch (const std::exception& e) {
        windowAlert(std::string("Failure to load file.\n") + e.what(), "SM File loading");
        isValid = false;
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
    // The header runs up to the line before the comment line that opens the notes.
    size_t i = 0;
    std::string headerText;
    while (i + 1 < lines.size() && !contains(lines[i + 1], "//")) {
        headerText += lines[i];
        ++i;
    }
    if (i + 1 >= lines.size()) {
        header = SMHeader(str::split(headerText, ";"));
        reject("The file has no notes section: no line after the header holds \"//\"");
        return;
    }
    header = SMHeader(str::split(headerText, ";"));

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
    const std::string stepsType = i + 3 < lines.size() ? lines[i + 3] : std::string();
    if (!contains(stepsType, "dance-double:") && !contains(stepsType, "dance-single")) {
        reject("The file you are loading is neither a Dance Double chart or a Dance Single chart");
        return;
    }
    isDouble = contains(stepsType, "dance-double:");

    // Description, difficulty, meter and radar lines are skipped; rows start after them.
    std::string rows;
    for (size_t line = i + 8; line < lines.size(); ++line) {
        if (contains(lines[line], ",") || contains(lines[line], ";")) {
            measures.emplace_back(str::split(rows, "\n"));
            rows.clear();
        } else {
            rows += lines[line] + "\n";
        }
    }
}

} // namespace smTools
