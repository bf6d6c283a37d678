// Charts, song tracks and the StepMania demo.
#include "recipes/recipes.hpp"

#include "audio/vorbis_writer.hpp"
#include "songs/song_audio.hpp"

#include <sstream>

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
    return {"demo",  "demo",   120, 17, 1,     "hero", "quorvane",
            "stage", "normal", {},  {}, false, 62,     false};
}

// A dance-single chart: one empty measure, then quarter notes walking the lanes.
std::string smText(const SongRecipe& song) {
    std::ostringstream sm;
    sm << "#TITLE:" << song.title << ";\n#MUSIC:demo.ogg;\n#OFFSET:0;\n#BPMS:0=120;\n\n";
    sm << "//---------------dance-single - ----------------\n";
    sm << "#NOTES:\n     dance-single:\n     :\n     Beginner:\n     1:\n     0,0,0,0,0:\n";
    static const char* rows[] = {"1000", "0100", "0010", "0001", "0010", "0100", "1000", "0000"};
    for (int m = 0; m < song.sections; ++m) {
        for (int r = 0; r < 4; ++r) {
            sm << (m == 0 ? "0000" : rows[(m * 4 + r) % 8]) << "\n";
        }
        sm << (m + 1 < song.sections ? ",\n" : ";\n");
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
        // The demo's steps sit on the player's side.
        Track voices(inst.seconds());
        TempoMap tempo(demo);
        for (int m = 1; m < demo.sections; ++m) {
            for (int r = 0; r < 4; ++r) {
                voices.tone(tempo.timeOfStep(m, r * 4) / 1000.0, 0.2,
                            noteFrequency(74 + (r % 2) * 5), 0.3, Wave::Square);
            }
        }
        voices.normalise(0.7);
        pack.write("assets/songs/demo/Voices.ogg", encodeOgg(voices, "songs/demo/Voices"));
    });
}

} // namespace content
