/*
 * Decides before a song session starts whether its chart and music can be played, and swaps in a
 * menu when they cannot. checked() is the gate: it runs problem() on the chart in PlayState::SONG
 * and hands any reason to refuse(), which logs it, alerts the player and picks the menu. The
 * reasons are complete sentences built here, ready to be shown. PlayState's statics are shared
 * with the session, so refuse() also clears what the refused song would leave behind.
 */
#include "game/menus/SongRefusal.hpp"

#include "engine/assets/assets.hpp"
#include "engine/audio/sound_data.hpp"
#include "engine/audio/sound_source.hpp"
#include "engine/util/fs.hpp"
#include "engine/util/log.hpp"
#include "engine/util/str.hpp"
#include "game/gameplay/PlayState.hpp"
#include "game/gameplay/SessionLinks.hpp"
#include "game/menus/GameFiles.hpp"
#include "game/menus/WindowAlert.hpp"
#include "game/overlays/LoadReplayState.hpp"
#include "game/overlays/Replay.hpp"
#include "game/shell/Paths.hpp"
#include "game/shell/SongData.hpp"

#include <cmath>

namespace song_refusal {
namespace {

// A tempo the clock would take (others are ignored where they are read) that is still too slow.
bool tooSlow(double bpm) {
    // With minBpm at 10, 9.9 is too slow and 10 is accepted; 0, negative, infinite and NaN tempos
    // give false.
    return std::isfinite(bpm) && bpm > 0 && bpm < minBpm;
}

std::string tempoText(double bpm) {
    return engine::str::toString(bpm) + " bpm";
}

// Why the file behind a sound id that did not decode cannot be played.
std::string undecodedReason(const std::string& id, const std::string& shown) {
    std::optional<std::string> disk = engine::Assets::getPath(id);
    if (!disk) {
        return engine::fs::isDirectory(gameFile(shown)) ? "it is a folder, not a sound file"
                                                        : "the file is missing";
    }
    std::optional<std::vector<uint8_t>> bytes = engine::Assets::getBytes(id);
    // An empty file gets its own message; bytes that could not be read at all fall through to the
    // general one below.
    if (bytes && bytes->empty()) {
        return "the file is empty";
    }
    return "it is not an OGG Vorbis or WAV file that can be decoded";
}

} // namespace

std::optional<std::string> musicProblem(const SongData& song) {
    const std::string id = Paths::instrumentalPath(song.song);
    // The id names a library before ":"; the player knows the file by its path.
    const size_t colon = id.find(':');
    // An id such as "lib:a/b.ogg" is shown as "a/b.ogg"; one without a colon is shown whole.
    const std::string shown = colon == std::string::npos ? id : id.substr(colon + 1);
    const std::string named =
        "The music of \"" + song.song + "\" (" + shown + ") cannot be played: ";

    std::shared_ptr<const engine::SoundData> data = engine::loadSoundById(id);
    if (!data) {
        return named + undecodedReason(id, shown) + ".";
    }
    if (data->sampleRate() < minSampleRate) {
        return named + "it claims a sample rate of " + std::to_string(data->sampleRate()) +
               " Hz (at least " + std::to_string(minSampleRate) + " Hz is needed).";
    }
    if (data->lengthFrames() <= 0) {
        return named + "it holds no sound.";
    }
    return std::nullopt;
}

std::optional<std::string> tempoProblem(const SongData& song) {
    const std::string named = "\"" + song.song + "\" cannot be played: ";
    const std::string floor = " (at least " + tempoText(minBpm) + " is needed).";
    if (tooSlow(song.bpm)) {
        return named + "its tempo is " + tempoText(song.bpm) + floor;
    }
    // The list of events may be absent. The first slow tempo found is reported: the starting one,
    // then events, then sections.
    if (song.eventObjects) {
        for (const Event& event : *song.eventObjects) {
            if (event.isTempoChange() && tooSlow(event.value)) {
                return named + "it changes tempo to " + tempoText(event.value) + " at beat " +
                       engine::str::toString(event.position) + floor;
            }
        }
    }
    for (size_t i = 0; i < song.notes.size(); ++i) {
        const SectionData& section = song.notes[i];
        // A section's bpm counts when its change flag is set and a value is present. Sections are
        // numbered from 0 in the message.
        if (section.changeBPM && section.bpm && tooSlow(*section.bpm)) {
            return named + "section " + std::to_string(i) + " changes tempo to " +
                   tempoText(*section.bpm) + floor;
        }
    }
    return std::nullopt;
}

std::optional<std::string> problem(const SongData& song) {
    // Tempo goes first because it needs nothing but the chart, while the music check has to load
    // the sound.
    if (auto tempo = tempoProblem(song)) {
        return tempo;
    }
    return musicProblem(song);
}

std::shared_ptr<engine::State> refuse(const std::string& reason) {
    engine::logError("Song refused: " + reason);
    windowAlert(reason, "Song not started");
    // Read before the playback is ended, because the choice of menu below still depends on it.
    const bool replay = PlayState::loadRep;
    PlayState::endReplayPlayback();
    // A camera the week's previous song handed to this one would reach the next song played.
    PlayState::prevCamFollow.reset();
    if (PlayState::isStoryMode) {
        return session_links::makeStoryMenuState();
    }
    if (replay) {
        return std::make_shared<LoadReplayState>();
    }
    return session_links::makeFreeplayState();
}

std::shared_ptr<engine::State> checked(std::shared_ptr<engine::State> session) {
    // Any state other than a PlayState passes through unchecked, as does a null one, and so does a
    // session with no chart set.
    if (!PlayState::SONG || !std::dynamic_pointer_cast<PlayState>(session)) {
        return session;
    }
    if (auto reason = problem(*PlayState::SONG)) {
        return refuse(*reason);
    }
    return session;
}

} // namespace song_refusal
