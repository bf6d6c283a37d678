// Charts, song tracks and the StepMania demo.
#include "recipes/recipes.hpp"

#include "audio/vorbis_writer.hpp"
#include "songs/song_audio.hpp"

#include <sstream>
#include <string>
#include <vector>

namespace content {

namespace {

// The jukebox loop: the first half minute of the song with vocals.
Track jukeboxMix(const SongRecipe& song) {
    Track inst = instrumental(song);
    Track voices = vocals(song);
    Track mix(std::min(inst.seconds(), 30.0));
    mix.mix(inst, 0.8);
    mix.mix(voices, 0.7);
    mix.normalise(0.85);
    return mix;
}

SongRecipe smDemo() {
    return {"demo",  "demo",   120, 20,          1,     "hero", "quorvane",
            "stage", "normal", {},  {{12, 150}}, false, 62,     false};
}

// The demo's measures, as StepMania rows: an empty opening measure, quarter notes walking the
// lanes, and measures that show what the import reads: holds (one across a measure line), a roll,
// mines and lifts, eighth and sixteenth rows. The tempo change of the recipe sits at measure 12.
std::vector<std::vector<std::string>> smMeasures(const SongRecipe& song) {
    static const char* walk[] = {"1000", "0100", "0010", "0001", "0010", "0100", "1000", "0000"};
    std::vector<std::vector<std::string>> measures;
    for (int m = 0; m < song.sections; ++m) {
        std::vector<std::string> rows;
        switch (m) {
        case 0:
            rows = {"0000", "0000", "0000", "0000"};
            break;
        case 4: // a hold over three beats, taps beside it
            rows = {"2000", "0100", "0010", "3000"};
            break;
        case 5: // eighths
            rows = {"1000", "0000", "0100", "0000", "0010", "0000", "0001", "0100"};
            break;
        case 6: // sixteenths in the first half
            rows = {"1000", "0100", "0010", "0001", "0001", "0010", "0100", "1000",
                    "0000", "0000", "0000", "0000", "1000", "0000", "0000", "0000"};
            break;
        case 7: // a roll, a mine and a lift: only the roll counts
            rows = {"0400", "M000", "000L", "0300"};
            break;
        case 9: // a hold from the third beat into the next measure
            rows = {"1000", "0100", "0002", "0000"};
            break;
        case 10:
            rows = {"0000", "0003", "0100", "1000"};
            break;
        default:
            for (int r = 0; r < 4; ++r) {
                rows.emplace_back(walk[(m * 4 + r) % 8]);
            }
        }
        measures.push_back(std::move(rows));
    }
    return measures;
}

// A dance-single chart of the measures above, at the recipe's tempo changes.
std::string smText(const SongRecipe& song) {
    std::ostringstream sm;
    sm << "#TITLE:" << song.title << ";\n#MUSIC:demo.ogg;\n#OFFSET:0;\n#BPMS:0=" << song.bpm;
    for (const TempoChange& change : song.tempoChanges) {
        sm << "," << change.section * 4 << "=" << change.bpm;
    }
    sm << ";\n\n";
    sm << "//---------------dance-single - ----------------\n";
    sm << "#NOTES:\n     dance-single:\n     :\n     Beginner:\n     1:\n     0,0,0,0,0:\n";
    const auto measures = smMeasures(song);
    for (size_t m = 0; m < measures.size(); ++m) {
        for (const std::string& row : measures[m]) {
            sm << row << "\n";
        }
        sm << (m + 1 < measures.size() ? ",\n" : ";\n");
    }
    return sm.str();
}

} // namespace

void addSongJobs(TaskList& jobs, Pack& pack) {
    for (const SongRecipe& song : songTable()) {
        const std::string dir = "assets/songs/" + song.folder + "/";
        jobs.add([&pack, &song] {
            for (const auto& diff : song.difficulties) {
                pack.write("assets/data/" + song.folder + "/" + song.folder + diff + ".json",
                           chartJson(song, diff));
            }
        });
        jobs.add([&pack, &song, dir] {
            pack.write(dir + "Inst.ogg", encodeOgg(instrumental(song), dir + "Inst"));
        });
        jobs.add([&pack, &song, dir] {
            pack.write(dir + "Voices.ogg", encodeOgg(vocals(song), dir + "Voices"));
        });
        if (song.jukeboxMix) {
            jobs.add([&pack, &song, dir] {
                pack.write(dir + "juke.ogg", encodeOgg(jukeboxMix(song), dir + "juke"));
            });
        }
    }
    jobs.add([&pack] {
        const SongRecipe demo = smDemo();
        pack.write("assets/sm/demo/demo.sm", smText(demo));
        Track inst = instrumental(demo);
        pack.write("assets/sm/demo/demo.ogg", encodeOgg(inst, "sm/demo"));
        pack.write("assets/songs/demo/Inst.ogg", encodeOgg(inst, "songs/demo/Inst"));
        // The demo's steps sit on the player's side: one tone per row that holds a step.
        Track voices(inst.seconds());
        TempoMap tempo(demo);
        const auto measures = smMeasures(demo);
        for (int m = 1; m < demo.sections; ++m) {
            const auto& rows = measures[size_t(m)];
            for (size_t r = 0; r < rows.size(); ++r) {
                if (rows[r].find_first_of("1234") == std::string::npos) {
                    continue;
                }
                const double step = 16.0 * double(r) / double(rows.size());
                voices.tone(tempo.timeOfStep(m, step) / 1000.0, 0.2,
                            noteFrequency(74 + int(r % 2) * 5), 0.3, Wave::Square);
            }
        }
        voices.normalise(0.7);
        pack.write("assets/songs/demo/Voices.ogg", encodeOgg(voices, "songs/demo/Voices"));
    });
}

} // namespace content
