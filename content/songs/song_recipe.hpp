#pragma once

#include <string>
#include <vector>

namespace content {

struct TempoChange {
    int section; // first section at the new tempo
    double bpm;
};

// One song of the pack: its chart settings and how long it runs.
struct SongRecipe {
    std::string folder; // lower-case folder and file key
    std::string title;  // the chart's `song`
    double bpm;
    int sections;
    double speed;
    std::string player1, player2, stage, noteStyle;
    std::vector<std::string> difficulties; // file suffixes: "-easy", "", "-hard"
    std::vector<TempoChange> tempoChanges;
    bool luckyNotes = false; // a few status-effect notes on the player's side
    int rootNote = 57;       // MIDI note of the song's key
    bool jukeboxMix = true;  // also write juke.ogg
};

// Section start times from the tempo of every section (16 steps each).
class TempoMap {
public:
    explicit TempoMap(const SongRecipe& song);
    double bpmOf(int section) const { return bpms_[static_cast<std::size_t>(section)]; }
    double sectionStartMs(int section) const { return starts_[static_cast<std::size_t>(section)]; }
    double stepMs(int section) const { return 15000.0 / bpmOf(section); }
    double timeOfStep(int section, double step) const {
        return sectionStartMs(section) + step * stepMs(section);
    }
    double lengthMs() const { return starts_.back(); }
    int sections() const { return static_cast<int>(bpms_.size()); }

private:
    std::vector<double> bpms_;
    std::vector<double> starts_; // sections + 1 entries
};

// One note of a generated chart, in song terms.
struct ChartNote {
    int section;
    int step; // 0–15 within the section
    int lane; // 0–7 as written in the chart
    int sustainSteps;
    bool lucky;
    bool playerSide; // who sings it
};

std::vector<ChartNote> generateNotes(const SongRecipe& song, const std::string& difficulty);
bool sectionIsPlayers(int section);
// Chart file text for one difficulty.
std::string chartJson(const SongRecipe& song, const std::string& difficulty);

const std::vector<SongRecipe>& songTable();

} // namespace content
