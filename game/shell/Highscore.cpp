/*
 * Keeps the best score and combo per song and difficulty in two maps, and copies the whole map
 * into the save data on each change. The save methods skip results made with botplay on and
 * results that are no better. load has to run before the other methods use the maps: even a getter
 * adds a missing entry and writes its map back, which would replace the saved one.
 */
#include "game/shell/Highscore.hpp"

#include "engine/save/save.hpp"
#include "engine/util/log.hpp"
#include "engine/util/str.hpp"

#include <optional>

std::map<std::string, int32_t> Highscore::songScores;
std::map<std::string, std::string> Highscore::songCombos;

namespace {

engine::Value& saveData() {
    return engine::G::save().data();
}

bool botPlaySaved() {
    return saveData()["botplay"].toBool();
}

// Weeks share songScores with the songs and are told apart by the prefix: week 3 on hard is
// "week3-hard".
std::string weekKey(int32_t week, int32_t diff) {
    return Highscore::formatSong("week" + engine::str::toString(week), diff);
}

// A first result is stored whatever its value; after that only a higher one is, so an equal score
// causes no write.
void saveBest(const std::string& key, int32_t score) {
    if (botPlaySaved()) {
        return;
    }
    auto stored = Highscore::songScores.find(key);
    if (stored != Highscore::songScores.end() && score <= stored->second) {
        return;
    }
    Highscore::setScore(key, score);
}

template <class T>
void mirrorIntoSave(std::string_view saveKey, const std::map<std::string, T>& entries) {
    // Built anew from the entries, so a saved key that is not among them disappears from the save.
    engine::Value map = engine::Value::map();
    for (const auto& [key, value] : entries) {
        map.set(key, value);
    }
    saveData().set(saveKey, std::move(map));
    engine::G::save().flush();
}

// Replaces the map when the save holds one. Entries of the wrong type (a null from a damaged or
// hand-edited save) are left out, so they never stand in the way of a new best.
template <class T, class Read>
void loadFromSave(std::string_view saveKey, std::map<std::string, T>& entries,
                  std::string_view expected, Read read) {
    const engine::Value& saved = saveData()[saveKey];
    if (saved.isNull()) {
        return;
    }
    if (!saved.isMap()) {
        engine::logWarn("Saved " + std::string(saveKey) + " is not a map; ignored");
        return;
    }
    // Cleared only after both checks, so an absent or unusable saved value leaves the current
    // entries as they are.
    entries.clear();
    for (const auto& [key, value] : saved.entries()) {
        if (auto entry = read(value)) {
            entries[key] = *entry;
        } else {
            engine::logWarn("Saved " + std::string(saveKey) + " entry \"" + key + "\" is not " +
                            std::string(expected) + "; ignored");
        }
    }
}

} // namespace

std::string Highscore::formatSong(std::string_view song, int32_t diff) {
    std::string key(song);
    // Difficulty 1 and numbers outside 0 to 2 give the bare name.
    if (diff == 0) {
        key += "-easy";
    } else if (diff == 2) {
        key += "-hard";
    }
    return key;
}

void Highscore::saveScore(std::string_view song, int32_t score, int32_t diff) {
    saveBest(formatSong(song, diff), score);
}

void Highscore::saveWeekScore(int32_t week, int32_t score, int32_t diff) {
    saveBest(weekKey(week, diff), score);
}

void Highscore::saveCombo(std::string_view song, std::string_view letterRank, int32_t diff) {
    const std::string key = formatSong(song, diff);
    // Keeps the text before the first ')' without its '(': "(MFC) A" becomes "MFC". With no ')'
    // find returns npos and substr keeps the whole text.
    const std::string combo =
        engine::str::replace(letterRank.substr(0, letterRank.find(')')), "(", "");
    if (botPlaySaved()) {
        return;
    }
    auto stored = songCombos.find(key);
    // Unknown combo text ranks 0, like the empty placeholder, so it does not replace one that
    // getCombo stored.
    if (stored != songCombos.end() && getComboInt(stored->second) >= getComboInt(combo)) {
        return;
    }
    setCombo(key, combo);
}

int32_t Highscore::getScore(std::string_view song, int32_t diff) {
    const std::string key = formatSong(song, diff);
    // Asking for a score that was never set stores 0 and writes the save; a later result must then
    // be above 0 to be kept.
    if (!songScores.contains(key)) {
        setScore(key, 0);
    }
    return songScores[key];
}

int32_t Highscore::getWeekScore(int32_t week, int32_t diff) {
    const std::string key = weekKey(week, diff);
    if (!songScores.contains(key)) {
        setScore(key, 0);
    }
    return songScores[key];
}

std::string Highscore::getCombo(std::string_view song, int32_t diff) {
    const std::string key = formatSong(song, diff);
    if (!songCombos.contains(key)) {
        setCombo(key, "");
    }
    return songCombos[key];
}

int32_t Highscore::getComboInt(std::string_view combo) {
    if (combo == "MFC") {
        return 4;
    }
    if (combo == "GFC") {
        return 3;
    }
    if (combo == "FC") {
        return 2;
    }
    if (combo == "SDCB") {
        return 1;
    }
    return 0;
}

// Writes without a botplay or best-score test; saveBest makes those before calling it.
void Highscore::setScore(const std::string& key, int32_t score) {
    songScores[key] = score;
    mirrorIntoSave("songScores", songScores);
}

void Highscore::setCombo(const std::string& key, const std::string& combo) {
    songCombos[key] = combo;
    mirrorIntoSave("songCombos", songCombos);
}

void Highscore::load() {
    loadFromSave("songScores", songScores, "a number", [](const engine::Value& v) {
        return v.isNumber() ? std::optional<int32_t>(v.toInt()) : std::nullopt;
    });
    loadFromSave("songCombos", songCombos, "a text", [](const engine::Value& v) {
        return v.isString() ? std::optional<std::string>(v.asString()) : std::nullopt;
    });
}
