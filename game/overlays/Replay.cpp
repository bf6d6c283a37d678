/*
 * Turns the song just played into a JSON replay file and reads such files back into a record.
 * Saving builds the record, names the file after the song and the current time, writes it, then
 * runs the same load that opens an older replay. `path` links the two halves: loading reads the
 * file it names, so saving sets it first.
 */
#include "game/overlays/Replay.hpp"

#include "engine/save/save.hpp"
#include "engine/util/clock.hpp"
#include "engine/util/fs.hpp"
#include "engine/util/fs_path.hpp"
#include "engine/util/json.hpp"
#include "engine/util/log.hpp"
#include "engine/util/str.hpp"
#include "game/gameplay/PlayState.hpp"
#include "game/shell/Conductor.hpp"
#include "game/shell/SongData.hpp"

#include <cmath>

namespace {

constexpr std::string_view replaysFolder = "assets/replays/";

engine::Value noteList(const std::vector<Replay::NoteEntry>& notes) {
    engine::Value list = engine::Value::list();
    for (const auto& n : notes) {
        // Readers rely on these positions: the results screen takes 0 as the note's time, -1 in 1
        // as a sustain piece and 3 as the hit offset.
        list.push(engine::Value::list({n[0], n[1], n[2], n[3]}));
    }
    return list;
}

engine::Value textList(const std::vector<std::string>& texts) {
    engine::Value list = engine::Value::list();
    for (const auto& t : texts) {
        list.push(t);
    }
    return list;
}

} // namespace

Replay::Replay(std::string path) : path(std::move(path)), replay(ReplayData::defaults()) {}

std::shared_ptr<Replay> Replay::LoadReplay(const std::string& path) {
    auto rep = std::make_shared<Replay>(path);
    rep->LoadFromJSON();
    return rep;
}

std::string Replay::folder() {
    std::string cwd = engine::fs::cwd();
    // File names are appended straight to the folder, so the separators must be in place. An empty
    // working directory gets no slash and yields a relative path, not one at the root.
    if (!cwd.empty() && cwd.back() != '/' && cwd.back() != '\\') {
        cwd += '/';
    }
    return cwd + std::string(replaysFolder);
}

std::string Replay::fileName(std::string_view song, double epochMs) {
    std::string safe;
    safe.reserve(song.size());
    for (char c : song) {
        // Unsigned, so that bytes from 0x80 up, as in UTF-8 letters, cannot turn negative and pass
        // for control characters.
        const auto u = static_cast<unsigned char>(c);
        safe += (c == '/' || c == '\\' || u < 0x20 || u == 0x7F) ? '_' : c;
    }
    const double ms = std::floor(epochMs);
    // Epoch milliseconds need 64 bits, and NaN or infinity has no valid integer cast, hence "0".
    // "A/B" at 1500.9 gives "replay-A_B-time1500.tobrenReplay"; the replay list sorts by the
    // number after the last "-time".
    const std::string time = std::isfinite(ms) ? engine::str::toString(int64_t(ms)) : "0";
    return "replay-" + safe + "-time" + time + ".tobrenReplay";
}

std::string Replay::toJson(const ReplayData& data) {
    return engine::json::stringify(data.toValue(), "");
}

ReplayData Replay::songEndRecord(const std::vector<NoteEntry>& notes,
                                 const std::vector<std::string>& judgements,
                                 const std::shared_ptr<Analysis>& analysis) {
    const engine::Value& save = engine::G::save().data();
    const auto& song = PlayState::SONG;
    // The saved scroll speed counts only above 1: a saved 1 with a chart speed of 2.4 records 2.4,
    // or 1.5 when there is no song.
    const engine::Value& scrollSpeed = save.get("scrollSpeed");
    const double chartSpeed = song ? song->speed : 1.5;

    ReplayData data;
    // An empty analysis stands in for a null one, because toValue() is called on it below.
    data.ana = analysis ? analysis : std::make_shared<Analysis>();
    data.fields = engine::Value::map({
        {"timestamp", engine::clock::localDateTime()},
        {"noteSpeed",
         !scrollSpeed.isNull() && scrollSpeed.toFloat() > 1 ? scrollSpeed.toFloat() : chartSpeed},
        {"replayGameVer", version},
        {"songNotes", noteList(notes)},
        {"sf", Conductor::safeFrames},
        {"sm", PlayState::isSM},
        {"ana", data.ana->toValue()},
        {"isDownscroll", save.get("downscroll")},
        {"chartPath",
         PlayState::isSM ? PlayState::pathToSm.value_or("") + "/converted.json" : std::string()},
        {"songDiff", PlayState::storyDifficulty},
        {"songName", song ? song->song : std::string("No Song Found")},
        {"songJudgements", textList(judgements)},
    });
    return data;
}

void Replay::SaveReplay(const std::vector<NoteEntry>& notes,
                        const std::vector<std::string>& judgements,
                        std::shared_ptr<Analysis> analysis) {
    ReplayData built = songEndRecord(notes, judgements, analysis);
    const std::string text = toJson(built);
    const std::string name = fileName(built.get("songName").toString(), engine::clock::nowMs());
    bool written = false;
    try {
        // A replays folder that links elsewhere gets nothing written through it.
        engine::fs::saveContentInside(engine::fs::cwd(), folder() + name, text);
        written = true;
    } catch (const std::exception& e) {
        engine::logError("could not write the replay " + name + ": " + e.what());
    }
    // Set even after a failed write; LoadFromJSON() finds the file by this name.
    path = name;
    if (!written || !LoadFromJSON()) {
        // Keep the song just played as the current replay.
        replay = std::move(built);
        return;
    }
    // Loading cleared `ana`, so the recorded key presses are put back as an object.
    replay.ana = built.ana;
}

bool Replay::LoadFromJSON() {
    auto file = engine::fs::resolveInside(folder(), path);
    if (!file) {
        return false;
    }
    try {
        engine::Value parsed = engine::json::parse(engine::fs::getContent(*file));
        // Valid JSON that is not a map, such as a list, is refused too, since the record is looked
        // up by key.
        if (!parsed.isMap()) {
            return false;
        }
        replay.fields = std::move(parsed);
        // Left in place, the previous record's presses would win over the file's own "ana" field
        // in analysis() and toValue().
        replay.ana.reset();
        return true;
    } catch (const std::exception&) {
        // A missing, unreadable or damaged file leaves the record as it was.
        return false;
    }
}
