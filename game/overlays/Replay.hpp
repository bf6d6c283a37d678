#pragma once

#include "game/overlays/ReplayData.hpp"

#include <array>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

// One replay: its file name below "assets/replays/" and its record. The song session makes one
// when a song starts and saves it when the song ends; the file is read straight back, so the
// current replay is what the file holds, plus the song's analysis.
class Replay {
public:
    using NoteEntry = std::array<double, 4>;

    // A holder for that file name with the default record.
    explicit Replay(std::string path);

    // File name relative to the replays folder.
    std::string path;
    ReplayData replay;

    // The format version written into every record.
    static inline const std::string version = "1.2";

    // A holder for the name with the file's record, or the default record when it cannot be
    // read.
    static std::shared_ptr<Replay> LoadReplay(const std::string& path);

    // Writes the song's record to a new file and makes what the file holds the current record,
    // with `analysis` as its key presses. When the file cannot be written or read back, the
    // record just built stays the current one.
    void SaveReplay(const std::vector<NoteEntry>& notes, const std::vector<std::string>& judgements,
                    std::shared_ptr<Analysis> analysis);

    // Replaces the record with the parsed file; any failure keeps the record (false).
    bool LoadFromJSON();

    // The replays folder below the working directory, ending in "/".
    static std::string folder();
    // "replay-<song>-time<ms>.tobrenReplay". The song keeps its spaces and case; characters that
    // would leave the folder or break the name ("/", "\", NUL, control characters) become "_".
    static std::string fileName(std::string_view song, double epochMs);
    // The replay file's text: every member on its own line, no indentation.
    static std::string toJson(const ReplayData& data);

private:
    // The record of the song just played.
    static ReplayData songEndRecord(const std::vector<NoteEntry>& notes,
                                    const std::vector<std::string>& judgements,
                                    const std::shared_ptr<Analysis>& analysis);
};
