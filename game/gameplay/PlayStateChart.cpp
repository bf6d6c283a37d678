// Chart to notes: the song's audio, tempo and offset, and every chart entry as a head note with
// its sustain pieces, queued by strum time until the frame update spawns them.
#include "game/gameplay/PlayState.hpp"

#include "engine/audio/sound.hpp"
#include "engine/audio/sound_front_end.hpp"
#include "engine/audio/sound_list.hpp"
#include "engine/save/save.hpp"
#include "engine/scene/g.hpp"
#include "engine/util/fs.hpp"
#include "engine/util/log.hpp"
#include "engine/util/str.hpp"
#include "game/actors/Character.hpp"
#include "game/actors/Hero.hpp"
#include "game/actors/Note.hpp"
#include "game/actors/WiggleEffect.hpp"
#include "game/gameplay/ChartNotes.hpp"
#include "game/shell/Conductor.hpp"
#include "game/shell/Paths.hpp"
#include "game/shell/PlayStateChangeables.hpp"
#include "game/shell/SongData.hpp"
#include "game/shell/TimingStruct.hpp"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <system_error>

namespace fs = std::filesystem;

namespace {

// The leading decimal number of a text; NaN when it starts with none.
double parseLeadingFloat(const std::string& text) {
    // Scans an optional sign, digits, a fraction and an exponent, then converts just that prefix:
    // "-12.5abc" gives -12.5 and ".5" gives 0.5.
    size_t i = 0;
    if (i < text.size() && (text[i] == '-' || text[i] == '+')) {
        ++i;
    }
    const size_t digitsStart = i;
    while (i < text.size() && std::isdigit(static_cast<unsigned char>(text[i]))) {
        ++i;
    }
    if (i < text.size() && text[i] == '.') {
        ++i;
        while (i < text.size() && std::isdigit(static_cast<unsigned char>(text[i]))) {
            ++i;
        }
    }
    // Catches text without a digit, such as "-", "." or an empty string. A single digit also moves
    // one place but is not a dot, so "5" passes.
    if (i == digitsStart || (i == digitsStart + 1 && text[digitsStart] == '.')) {
        return std::nan("");
    }
    // The exponent joins the number only when a digit follows it: "3e2" gives 300, while "3e"
    // stops before the letter and gives 3.
    size_t end = i;
    if (i < text.size() && (text[i] == 'e' || text[i] == 'E')) {
        size_t j = i + 1;
        if (j < text.size() && (text[j] == '-' || text[j] == '+')) {
            ++j;
        }
        if (j < text.size() && std::isdigit(static_cast<unsigned char>(text[j]))) {
            while (j < text.size() && std::isdigit(static_cast<unsigned char>(text[j]))) {
                ++j;
            }
            end = j;
        }
    }
    // Cutting first keeps strtod from reading more than was scanned, such as the hexadecimal form
    // "0x10", which gives 0 here.
    return std::strtod(text.substr(0, end).c_str(), nullptr);
}

// Prints up to 15 significant digits without trailing zeros, so 0 becomes "0" and 12.50 becomes
// "12.5".
std::string numberText(double value) {
    char text[40];
    std::snprintf(text, sizeof text, "%.15g", value);
    return text;
}

// A song key that stays one plain folder below the data folder.
bool plainFolderName(const std::string& key) {
    return !key.empty() && key != "." && key != ".." &&
           key.find_first_of("/\\:") == std::string::npos && key.find('\0') == std::string::npos;
}

} // namespace

// An SM chart outside story mode uses its own folder; everything else gets a folder named after
// the title. An empty result means the song has no place for an offset file.
std::optional<std::string> PlayState::offsetFolder() {
    if (isSM && !isStoryMode) {
        if (!pathToSm || pathToSm->empty()) {
            return std::nullopt;
        }
        return *pathToSm;
    }
    if (!SONG) {
        return std::nullopt;
    }
    // "Metro Nice" becomes "metro-nice" here and then "metro" below, since some titles differ from
    // their folder names.
    std::string key = engine::str::toLowerCase(engine::str::replace(SONG->song, " ", "-"));
    if (key == "duel-time") {
        key = "dueltime";
    } else if (key == "metro-nice") {
        key = "metro";
    }
    // A title that would reach outside the data folder has no offset file.
    if (!plainFolderName(key)) {
        return std::nullopt;
    }
    return "assets/data/" + key;
}

// The offset is stored in the file's name, not its contents: "12.5.offset" means 12.5 ms. The
// first matching name in sorted order decides, and a folder with none gets a new file for offset
// 0.
void PlayState::loadSongOffset() {
    songOffset = 0;
    const auto folder = offsetFolder();
    if (!folder) {
        engine::logWarn("this song's title names no data folder; it plays without an offset");
        return;
    }
    std::vector<std::string> names;
    std::error_code error;
    // The error_code forms report failure without throwing; a folder that cannot be opened ends
    // the loop at once with error set.
    for (fs::directory_iterator it(*folder, error), end; !error && it != end; it.increment(error)) {
        std::error_code kindError;
        if (!it->is_directory(kindError)) {
            names.push_back(it->path().filename().string());
        }
    }
    // Leaves before the write below, so a folder that could not be fully listed gets no new offset
    // file.
    if (error) {
        engine::logWarn("could not list the offset folder " + *folder + ": " + error.message());
        return;
    }
    // Directory order is unspecified; sorting makes the choice repeatable when several offset
    // files exist. The order is by text, so "10.offset" comes before "9.offset".
    std::sort(names.begin(), names.end());
    for (const auto& name : names) {
        if (!engine::str::endsWith(name, ".offset")) {
            continue;
        }
        const double value = parseLeadingFloat(name.substr(0, name.find(".off")));
        // A name that is not a finite number would make every strum time NaN.
        songOffset = std::isfinite(value) ? value : 0;
        return;
    }
    // Reached only when no offset file was found, so songOffset is still 0 and the name is
    // "0.offset".
    const std::string file = (fs::path(*folder) / (numberText(songOffset) + ".offset")).string();
    try {
        // The folder is below the game's own; one that links elsewhere gets no file.
        engine::fs::saveContentInside(".", file, "");
    } catch (const engine::fs::Error& e) {
        engine::logWarn(std::string("could not write the offset file: ") + e.what());
    }
}

// SONG, hero, rival and wiggle must be set before the call. The audio and the offset are loaded
// before the notes are built, because the note settings take the music length and songOffset.
void PlayState::generateSong(const std::string&) {
    // 1. Tempo and title.
    Conductor::changeBPM(SONG->bpm);
    curSong = SONG->song;

    // 2-4. Vocals (whatever the chart says about them) and the paused instrumental.
    auto& sound = engine::G::sound();
    const std::string vocalsPath = Paths::vocalsPath(SONG->song);
    const std::string instPath = Paths::instrumentalPath(SONG->song);
    vocals = std::make_shared<engine::Sound>();
    vocals->loadEmbedded(vocalsPath, false, false);
    sound.list().add(vocals);
    sound.playMusic(instPath, 1, false);
    const auto& music = sound.music();
    if (music) {
        music->onComplete = [this] { checkfortrophy(); };
        // playMusic has already started the track; it is held here until startSong plays it.
        music->pause();
    }
    sound.cache(vocalsPath);
    sound.cache(instPath);

    // 5. Length and beat lengths.
    songLength = music ? music->length() / 1000 : 0;
    // At 120 BPM a beat lasts 60 / 120 * 1000 = 500 ms and a step, a quarter of it, 125 ms.
    Conductor::crochet = 60 / SONG->bpm * 1000;
    Conductor::stepCrochet = Conductor::crochet * 0.25;

    // 6-7. Position bar and the live note group.
    if (engine::G::save().data()["songPosition"].toBool()) {
        buildSongPositionBar(true);
    }
    notes = std::make_shared<NoteGroup>();
    add(notes);

    // 8. Offset file.
    loadSongOffset();

    // 9-10. Notes, queued by strum time.
    const auto& offsetSetting = engine::G::save().data()["offset"];
    ChartNoteSettings settings;
    // A missing or non-numeric setting counts as 0 ms.
    settings.savedOffsetMs = offsetSetting.isNumber() ? offsetSetting.toFloat() : 0;
    settings.songOffsetMs = songOffset;
    settings.musicEndMs = music ? music->length() : 0;
    settings.halfWidth = engine::G::width() / 2.0;
    settings.playerSkin = hero->noteSkin;
    settings.opponentSkin = rival->noteSkin;
    settings.optimize = PlayStateChangeables::Optimize;
    settings.shader = wiggle->shader;
    ChartNotes built = buildChartNotes(*SONG, settings);
    unspawnNotes = std::move(built.queue);
    // A chart without any head note leaves swagNote and noteluckyAnim as they were.
    if (built.lastHead) {
        swagNote = built.lastHead;
        noteluckyAnim = built.lastLucky;
    }
    generatedMusic = true;
}

// Section i starts at beat 4 * i, converted through the tempo segment that holds it. For section
// 3, beat 12 in a 120 BPM segment starting at beat 8 and 4 s gives (12 - 8) / 2 + 4 = 6 s, stored
// as 6000 ms.
void PlayState::recalculateAllSectionTimes() {
    if (!SONG) {
        return;
    }
    auto& sections = SONG->notes;
    SectionData* previous = nullptr;
    for (size_t i = 0; i < sections.size(); ++i) {
        const double beat = 4.0 * static_cast<double>(i);
        const auto segment = TimingStruct::getTimingAtBeat(beat);
        // A section outside every tempo segment keeps its times; the later ones still get theirs.
        if (!segment) {
            continue;
        }
        auto& section = sections[i];
        section.startTime =
            ((beat - segment->startBeat) / (segment->bpm / 60) + segment->startTime) * 1000;
        // Each timed section ends where the next timed one starts. The newest keeps an infinite
        // end until a later one closes it, so the last section stays open.
        if (previous) {
            previous->endTime = section.startTime;
        }
        section.endTime = std::numeric_limits<double>::infinity();
        previous = &section;
    }
}

// The start belongs to the section and the end to the next one. The result points into
// SONG->notes, so adding or removing sections makes it invalid; null means no section covers the
// time.
SectionData* PlayState::getSectionByTime(double ms) {
    if (!SONG) {
        return nullptr;
    }
    for (auto& section : SONG->notes) {
        if (section.startTime <= ms && ms < section.endTime) {
            return &section;
        }
    }
    return nullptr;
}

// Moves notes to the section that covers their strum time: the first pass takes out the misplaced
// ones, the second hands them out. It relies on the start and end times set by
// recalculateAllSectionTimes.
void PlayState::poggers(bool cleanTheSong) {
    if (!SONG) {
        return;
    }
    if (cleanTheSong) {
        cleanedSong = std::make_shared<SongData>(*SONG);
    }
    std::vector<NoteEntry> strays;
    for (auto& section : SONG->notes) {
        auto& entries = section.sectionNotes;
        for (auto it = entries.begin(); it != entries.end();) {
            if (it->strumTime < section.startTime || it->strumTime > section.endTime) {
                strays.push_back(*it);
                // erase returns the next entry, so the iterator is advanced only in the other
                // branch.
                it = entries.erase(it);
            } else {
                ++it;
            }
        }
    }
    for (auto& section : SONG->notes) {
        // A stray leaves the list with the first section that accepts it, so it is placed once. It
        // is appended, so a section's entries may no longer be in time order.
        std::erase_if(strays, [&](const NoteEntry& entry) {
            if (section.startTime <= entry.strumTime && entry.strumTime < section.endTime) {
                section.sectionNotes.push_back(entry);
                return true;
            }
            return false;
        });
    }
}

// A three-way result of -1, 0 or 1, not the true/false "less than" that std::sort expects.
int PlayState::sortByTime(const std::shared_ptr<Note>& a, const std::shared_ptr<Note>& b) {
    if (a->strumTime < b->strumTime) {
        return -1;
    }
    if (a->strumTime > b->strumTime) {
        return 1;
    }
    return 0;
}

// Truncates toward zero, so notes 0.9 ms apart in either direction count as simultaneous.
int PlayState::strumTimeDifference(const std::shared_ptr<Note>& a, const std::shared_ptr<Note>& b) {
    return static_cast<int>(std::trunc(a->strumTime - b->strumTime));
}

void PlayState::sortByStrumDifference(std::vector<std::shared_ptr<Note>>& list) {
    // Insertion sort: stable and sound even though "under 1 ms apart" is not transitive. The
    // lists sorted this way hold the few notes near the receptors.
    for (size_t i = 1; i < list.size(); ++i) {
        auto note = list[i];
        size_t j = i;
        // Only a strictly negative difference shifts a note. 102 then 100 swap, while 100.6 then
        // 100.0 differ by 0 after truncation and keep their order.
        while (j > 0 && strumTimeDifference(note, list[j - 1]) < 0) {
            list[j] = list[j - 1];
            --j;
        }
        list[j] = std::move(note);
    }
}
