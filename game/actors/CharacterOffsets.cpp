/*
 * Finds a character's offsets file and turns its lines into name and number entries, leaving file
 * reading and storing to the caller.
 */
#include "game/actors/CharacterOffsets.hpp"

#include "engine/assets/asset_type.hpp"
#include "engine/util/str.hpp"
#include "game/shell/Paths.hpp"

namespace {

double wholeNumber(const std::vector<std::string>& fields, size_t index) {
    if (index >= fields.size()) {
        return 0;
    }
    return engine::str::parseInt(fields[index]).value_or(0);
}

} // namespace

std::string CharacterOffsets::path(std::string_view character, std::string_view library) {
    return Paths::getPath("images/characters/" + std::string(character) + "Offsets.txt",
                          engine::AssetType::Text, library);
}

std::vector<CharacterOffset> CharacterOffsets::parse(const std::vector<std::string>& lines) {
    std::vector<CharacterOffset> offsets;
    offsets.reserve(lines.size());
    for (const std::string& line : lines) {
        // "singUP -6 50" gives -6 and 50. A doubled space adds an empty field: "idle  5 0" splits
        // into "idle", "", "5", "0", so x is 0 and y is 5.
        std::vector<std::string> fields = engine::str::split(line, " ");
        offsets.push_back({fields.empty() ? std::string() : fields[0], wholeNumber(fields, 1),
                           wholeNumber(fields, 2)});
    }
    return offsets;
}
