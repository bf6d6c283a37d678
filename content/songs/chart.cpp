/*
 * Turns song recipes into the text of chart files. chartJson() takes section times from a TempoMap
 * and notes from generateNotes(), then walks both section by section into JSON. The notes come
 * from a generator seeded by folder and difficulty, so vocals() can ask for the normal chart again
 * and sing the same notes. The number and order of random draws are therefore part of the result:
 * adding or moving one changes what comes after it.
 */
#include "core/rng.hpp"
#include "songs/song_recipe.hpp"

#include <nlohmann/json.hpp>

#include <cmath>

namespace content {

// Adds up section lengths at the tempo in force. For "relinked" a section lasts 2000 ms at 120
// bpm, so section 16 starts at 32000 ms; from there 140 bpm gives about 1714.286 ms each. starts_
// gets one entry more than bpms_, and that last entry is the song's length.
TempoMap::TempoMap(const SongRecipe& song) {
    double bpm = song.bpm;
    starts_.push_back(0);
    for (int s = 0; s < song.sections; ++s) {
        // The changes may be listed in any order. If two name the same section the later entry
        // wins, and one outside the song's sections has no effect.
        for (const auto& change : song.tempoChanges) {
            if (change.section == s) {
                bpm = change.bpm;
            }
        }
        bpms_.push_back(bpm);
        // A step is a quarter of a beat: 60000 / bpm / 4 = 15000 / bpm milliseconds.
        starts_.push_back(starts_.back() + 16 * 15000.0 / bpm);
    }
}

// The opponent opens and the two sides take turns.
bool sectionIsPlayers(int section) {
    return section % 2 == 1;
}

namespace {

// Steps of a section that carry notes, by difficulty.
std::vector<int> rhythm(const std::string& difficulty, Rng& rng) {
    // The steps come out strictly ascending and within 0–15, and step 0 is always among them.
    // generateNotes() relies on the order when it measures the room after a note.
    std::vector<int> steps;
    if (difficulty == "-hard") {
        // Eighths with some sixteenths; now and then a gap that leaves room for a held note.
        for (int step = 0; step < 16;) {
            steps.push_back(step);
            // At step 0 or 8 this jumps straight to 4 or 12, leaving three free steps, and it
            // skips the sixteenth below.
            if (step % 8 == 0 && rng.chance(0.3)) {
                step += 4;
                continue;
            }
            if (rng.chance(0.2)) {
                // The loop's step is even and at most 14, so the extra sixteenth is at most 15 and
                // falls before the next eighth.
                steps.push_back(step + 1);
            }
            step += 2;
        }
        return steps;
    }
    for (int step = 0; step < 16; step += 2) {
        bool onBeat = step % 4 == 0;
        if (difficulty == "-easy") {
            if (step % 8 == 0 || (onBeat && rng.chance(0.3))) {
                steps.push_back(step);
            }
        } else if (onBeat || rng.chance(0.35)) {
            steps.push_back(step);
        }
    }
    return steps;
}

double round3(double v) {
    return std::round(v * 1000.0) / 1000.0;
}

} // namespace

std::vector<ChartNote> generateNotes(const SongRecipe& song, const std::string& difficulty) {
    Rng rng(hashName(song.folder + difficulty));
    std::vector<ChartNote> notes;
    int luckyLeft = song.luckyNotes && difficulty != "-easy" ? 6 : 0;
    // No lane equals -1, so the first note keeps its drawn lane. The value carries over from
    // section to section, so repeats are avoided across the boundary too.
    int lastLane = -1;
    // The first and the last section stay empty: a lead-in and a tail.
    for (int s = 1; s + 1 < song.sections; ++s) {
        const bool players = sectionIsPlayers(s);
        // Every fourth section the other side joins in on the beats, so both sing together.
        const bool duet = s % 4 == 3;
        std::vector<int> steps = rhythm(difficulty, rng);
        for (std::size_t i = 0; i < steps.size(); ++i) {
            int lane = rng.range(0, 3);
            if (lane == lastLane) {
                // The offset is 1 to 3, so the result modulo 4 cannot be the old lane. Lane 2 with
                // a draw of 1 becomes (2 + 1 + 1) % 4 = 0.
                lane = (lane + 1 + rng.range(0, 2)) % 4;
            }
            lastLane = lane;
            // The last note measures its room up to step 16, so a hold never reaches into the next
            // section. Steps 4 and 8 leave 8 - 4 - 1 = 3 free steps, enough for a hold of 2 but
            // not of 4.
            int next = i + 1 < steps.size() ? steps[i + 1] : 16;
            int room = next - steps[i] - 1;
            int sustain = 0;
            if (room >= 2 && rng.chance(0.25)) {
                sustain = room >= 4 && rng.chance(0.5) ? 4 : 2;
                sustain = std::min(sustain, room);
            }
            bool lucky = false;
            // Status-effect notes belong to the player's side and are never sustained.
            if (luckyLeft > 0 && players && sustain == 0 && s > 4 && rng.chance(0.08)) {
                lucky = true;
                --luckyLeft;
            }
            notes.push_back({s, steps[i], lane, sustain, lucky, players});
            if (duet && steps[i] % 4 == 0) {
                // The partner note mirrors the lane into 4–7: lane 0 becomes 7 and lane 3 becomes
                // 4. It uses no random draw, and it follows its lead note directly, so the list
                // stays ordered by section and step.
                notes.push_back({s, steps[i], 4 + (3 - lane), 0, false, !players});
            }
        }
    }
    return notes;
}

std::string chartJson(const SongRecipe& song, const std::string& difficulty) {
    using nlohmann::ordered_json;
    TempoMap tempo(song);
    std::vector<ChartNote> notes = generateNotes(song, difficulty);
    ordered_json sections = ordered_json::array();
    double running = song.bpm;
    std::size_t n = 0;
    for (int s = 0; s < song.sections; ++s) {
        ordered_json entries = ordered_json::array();
        // n carries on from one section to the next, which works because generateNotes() returns
        // notes in ascending section order. Sections without notes get an empty array.
        for (; n < notes.size() && notes[n].section == s; ++n) {
            const ChartNote& note = notes[n];
            double ms = tempo.timeOfStep(s, note.step);
            double beat = s * 4 + note.step / 4.0;
            // Time and hold length are in milliseconds, the last value is the beat counted from
            // the song's start. In "relinked", section 16, step 4 gives 32428.571 ms and beat 65.
            ordered_json e = ordered_json::array(
                {round3(ms), note.lane, round3(note.sustainSteps * tempo.stepMs(s)), false, beat});
            if (note.lucky) {
                e.push_back(0);
                e.push_back(true);
            }
            entries.push_back(e);
        }
        // Compares with the section before, or with the song's own tempo for section 0. In
        // "relinked" the flag is set for section 16 alone.
        bool change = tempo.bpmOf(s) != running;
        running = tempo.bpmOf(s);
        ordered_json section;
        section["sectionNotes"] = entries;
        section["lengthInSteps"] = 16;
        section["typeOfSection"] = 0;
        section["mustHitSection"] = sectionIsPlayers(s);
        section["bpm"] = tempo.bpmOf(s);
        section["changeBPM"] = change;
        section["altAnim"] = false;
        sections.push_back(section);
    }
    ordered_json data;
    data["song"] = song.title;
    data["notes"] = sections;
    data["eventObjects"] = ordered_json::array(
        {{{"name", "Init BPM"}, {"position", 0}, {"value", song.bpm}, {"type", "BPM Change"}}});
    data["bpm"] = song.bpm;
    data["needsVoices"] = true;
    data["speed"] = song.speed;
    data["player1"] = song.player1;
    data["player2"] = song.player2;
    data["palVersion"] = "pal";
    data["noteStyle"] = song.noteStyle;
    data["stage"] = song.stage;
    data["validScore"] = true;
    data["chartVersion"] = "VX1";
    ordered_json file;
    file["song"] = data;
    return file.dump() + "\n";
}

// Rows are filled by position, so they must follow the field order of SongRecipe; a field inserted
// in the middle would shift the values after it. Rows that stop at rootNote keep jukeboxMix at
// true, and "warmup" turns it off.
const std::vector<SongRecipe>& songTable() {
    const std::vector<std::string> all = {"-easy", "", "-hard"};
    // Lengths cover every scripted step of each song with a little room; the tempo change in
    // "relinked" exercises tempo segments from sections.
    static const std::vector<SongRecipe> table = {
        {"warmup-remix",
         "Warmup-remix",
         100,
         24,
         1.5,
         "hero",
         "pal",
         "stage",
         "normal",
         all,
         {},
         false,
         55},
        {"relinked",
         "relinked",
         120,
         34,
         1.6,
         "hero",
         "quorvane",
         "sidewalk",
         "normal",
         all,
         {{16, 140}},
         true,
         57},
        {"volatile",
         "volatile",
         140,
         140,
         2,
         "hero",
         "quorvane",
         "sidewalk",
         "normal",
         all,
         {},
         false,
         52},
        {"xbeat",
         "xbeat",
         150,
         136,
         2.5,
         "hero",
         "quorvane",
         "sidewalk",
         "normal",
         all,
         {},
         true,
         54},
        {"iron-will",
         "iron-will",
         117.5,
         112,
         3,
         "hero",
         "qorcrazy",
         "sidehell",
         "normal",
         all,
         {},
         false,
         50},
        {"skirmish",
         "skirmish",
         140,
         102,
         2.2,
         "hero-pixel",
         "drevonna",
         "jesterbg",
         "pixel",
         all,
         {},
         false,
         59},
        {"warmup",
         "Warmup",
         100,
         16,
         1.5,
         "hero",
         "quorvane",
         "stage",
         "normal",
         {""},
         {},
         false,
         60,
         false},
    };
    return table;
}

} // namespace content
