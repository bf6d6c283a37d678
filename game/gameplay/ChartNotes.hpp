#pragma once

#include <deque>
#include <memory>
#include <string>

class Note;
struct SongData;
namespace engine {
class GraphicsShader;
}

// What building a chart's notes needs from the session.
struct ChartNoteSettings {
    // Subtracted from every strum time, in this order.
    double savedOffsetMs = 0;
    double songOffsetMs = 0;
    double musicEndMs = 0; // no sustain lasts past it; 0 or less when the length is unknown
    double halfWidth = 0;  // the player's notes move right by this much
    std::string playerSkin = "normal";
    std::string opponentSkin = "normal";
    bool optimize = false; // the opponent's notes are built but not queued
    std::shared_ptr<engine::GraphicsShader> shader;
};

struct ChartNotes {
    // In strum-time order; equal strum times keep their chart order.
    std::deque<std::shared_ptr<Note>> queue;
    std::shared_ptr<Note> lastHead;
    bool lastLucky = false;
};

// Every chart entry as a head note with one sustain piece per step of its hold. A hold ends at
// the end of the music (at the chart's last note when the music's length is unknown), so a
// hold of any length costs no more pieces than the song has steps.
ChartNotes buildChartNotes(const SongData& song, const ChartNoteSettings& settings);
