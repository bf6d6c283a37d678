// Sound effects: each entry says how its sound is synthesized.
#include "recipes/recipes.hpp"

#include "audio/tunes.hpp"
#include "audio/vorbis_writer.hpp"
#include "core/rng.hpp"

#include <functional>

namespace content {

namespace {

// Synthesizes the sound effects and the music and queues one encoding job per file. Small makers
// build a Track from sweeps, tones and noise, then normalise it to a set peak. Two tables pair an
// output name with a closure that calls a maker. The two add functions keep their table in static
// storage and queue jobs that refer to its entries, so a track is made when its job runs and not
// when the table is built. Random parts start from seeds written in the table or in the maker.
struct SoundRecipe {
    std::string rel; // path under the pack root
    std::function<Track()> make;
};

// Equal f0 and f1 give a steady beep, different ones a glide. The track is 0.02 seconds longer
// than the sweep, so a blip of 0.05 seconds gives a track of 0.07 that ends in silence.
Track blip(double f0, double f1, double seconds, Wave wave = Wave::Square) {
    Track t(seconds + 0.02);
    t.sweep(0, seconds, f0, f1, 0.5, wave);
    t.normalise(0.8);
    return t;
}

// A low above 0 adds a sine that falls to a third of its pitch over the first 60% of the track.
// explode1 lasts 1.2 seconds and slides from 90 to 30 Hz in 0.72. The default of 0 leaves plain
// noise, as in arrow_whoosh.
Track burst(double seconds, double decay, std::uint64_t seed, double low = 0) {
    Track t(seconds);
    t.noise(0, seconds, 0.8, seed, 0, decay);
    if (low > 0) {
        t.sweep(0, seconds * 0.6, low, low / 3, 0.6, Wave::Sine);
    }
    t.normalise(0.85);
    return t;
}

// A short "spoken" phrase: syllables of gliding tones, different for every seed.
Track phrase(std::uint64_t seed, double seconds, int baseNote) {
    Track t(seconds);
    // The generator is drawn from four times per syllable: length, note, glide and gap. An extra
    // draw would change the rest of the phrase for that seed.
    Rng rng(seed);
    double at = 0.02;
    // A phrase of 0.17 seconds or less gets no syllable, since the first one would start at 0.02.
    while (at < seconds - 0.15) {
        double len = 0.08 + rng.unit() * 0.14;
        double f = noteFrequency(baseNote + rng.range(-3, 7));
        // The end pitch is 0.85 to 1.15 times the start, so a syllable may fall or rise, like
        // speech.
        t.sweep(at, len, f, f * (0.85 + rng.unit() * 0.3), 0.35, Wave::Saw);
        at += len + 0.02 + rng.unit() * 0.05;
    }
    t.normalise(0.8);
    return t;
}

// A quieter sine 12 notes up brightens the square tone. The table plays the same note for 3, 2 and
// 1, then "Go" 12 notes higher and longer.
Track countdown(int note, double seconds) {
    Track t(seconds);
    t.tone(0, seconds, noteFrequency(note), 0.5, Wave::Square, 0, 6);
    t.tone(0, seconds, noteFrequency(note + 12), 0.2, Wave::Sine, 0, 6);
    t.normalise(0.8);
    return t;
}

Track fuse(double seconds) {
    Track t(seconds);
    Rng rng(77);
    // Crackles start 0.015 to 0.045 seconds apart. Stopping 0.03 before the end leaves room for
    // the last one, which lasts 0.02.
    for (double at = 0; at < seconds - 0.03; at += 0.015 + rng.unit() * 0.03) {
        t.noise(at, 0.02, 0.3 + rng.unit() * 0.4, rng.next(), rng.unit() - 0.5, 80);
    }
    // A faint hiss over the whole track fills the gaps between crackles.
    t.noise(0, seconds, 0.08, 5, 0, 0);
    t.normalise(0.7);
    return t;
}

// Under 0.05 seconds, pieces is 0 and the loop, with its division, is skipped.
Track pass(double seconds, std::uint64_t seed, double hum) {
    Track t(seconds);
    // Rising then falling noise as the vehicle goes by, with a low engine hum.
    int pieces = static_cast<int>(seconds * 20);
    // Pieces start 0.05 seconds apart but last 0.06, so they overlap without gaps. In a two-second
    // pass, piece 0 has level 0.1 and piece 20, the middle, 0.7. Adding i to the seed keeps the
    // pieces from repeating one noise.
    for (int i = 0; i < pieces; ++i) {
        double x = static_cast<double>(i) / pieces;
        double loud = 1 - std::abs(x - 0.5) * 2;
        t.noise(i / 20.0, 0.06, 0.1 + 0.6 * loud * loud, seed + static_cast<std::uint64_t>(i),
                x * 2 - 1, 0);
    }
    // The hum drops as the vehicle leaves: the train's 55 runs from 60.5 down to 44 Hz.
    t.sweep(0, seconds, hum * 1.1, hum * 0.8, 0.25, Wave::Saw);
    t.normalise(0.8);
    return t;
}

std::vector<SoundRecipe> makeSounds() {
    const std::string d = "assets/sounds/";
    std::vector<SoundRecipe> s = {
        {d + "confirmMenu.ogg", [] { return blip(660, 1320, 0.25); }},
        {d + "scrollMenu.ogg", [] { return blip(900, 900, 0.05); }},
        {d + "cancelMenu.ogg", [] { return blip(600, 250, 0.2); }},
        {d + "levelup.ogg", [] { return sting(72, true, 1.0); }},
        {d + "intro3.ogg", [] { return countdown(69, 0.35); }},
        {d + "intro2.ogg", [] { return countdown(69, 0.35); }},
        {d + "intro1.ogg", [] { return countdown(69, 0.35); }},
        {d + "introGo.ogg", [] { return countdown(81, 0.6); }},
        {d + "Lights_Flicker_On.ogg", [] { return burst(1.2, 3, 31, 120); }},
        {d + "fuse.ogg", [] { return fuse(3.0); }},
        {d + "hurt.ogg", [] { return blip(300, 120, 0.2, Wave::Saw); }},
        {d + "bomb.ogg", [] { return blip(200, 60, 0.35, Wave::Triangle); }},
        {d + "scythe_burst.ogg", [] { return burst(0.6, 5, 41, 900); }},
        {d + "arrow_whoosh.ogg", [] { return burst(0.35, 9, 43); }},
        {d + "unpause_now_lol.ogg", [] { return phrase(51, 1.6, 64); }},
        {d + "zestrel_loss_sfx.ogg", [] { return blip(440, 110, 0.9, Wave::Saw); }},
        {d + "zestrel_loss_sfx-pixel.ogg", [] { return blip(440, 110, 0.9, Wave::Square); }},
        {d + "eastereggs/amazing.ogg", [] { return sting(76, true, 1.5); }},
        {d + "pixelText.ogg", [] { return blip(1200, 1200, 0.03); }},
        {d + "herolines/herovoice.ogg", [] { return blip(700, 800, 0.06); }},
        {d + "quorvane_dialouge_sound_incase_we_dont_have_real_voices.ogg",
         [] { return blip(300, 340, 0.07, Wave::Saw); }},
        {d + "voicelines/line1.ogg", [] { return phrase(61, 1.8, 57); }},
        {"assets/shared/sounds/intro3-pixel.ogg", [] { return countdown(64, 0.35); }},
        {"assets/shared/sounds/intro2-pixel.ogg", [] { return countdown(64, 0.35); }},
        {"assets/shared/sounds/intro1-pixel.ogg", [] { return countdown(64, 0.35); }},
        {"assets/shared/sounds/introGo-pixel.ogg", [] { return countdown(76, 0.6); }},
        {"assets/week3/sounds/train_passes.ogg", [] { return pass(7.0, 300, 55); }},
    };
    // The closures here and below copy i, because they run after the loop has ended.
    for (int i = 1; i <= 3; ++i) {
        s.push_back({d + "missnote" + std::to_string(i) + ".ogg",
                     [i] { return blip(220.0 + 30 * i, 90, 0.3, Wave::Saw); }});
    }
    // explode1 lasts 1.2 seconds and explode4 1.8, with seeds 101 to 104.
    for (int i = 1; i <= 4; ++i) {
        s.push_back({d + "explode" + std::to_string(i) + ".ogg",
                     [i] { return burst(1.0 + 0.2 * i, 4, 100 + i, 90); }});
    }
    for (int i = 1; i <= 2; ++i) {
        s.push_back({d + "break" + std::to_string(i) + ".ogg",
                     [i] { return burst(0.4, 10, 200 + i, 500); }});
        s.push_back({d + "thunder_" + std::to_string(i) + ".ogg",
                     [i] { return burst(2.5, 1.5, 210 + i, 60); }});
    }
    // These names count from 0, unlike the other numbered sounds.
    for (int i = 0; i <= 1; ++i) {
        s.push_back({d + "carPass" + std::to_string(i) + ".ogg",
                     [i] { return pass(2.0, 220 + i, 80 + 20 * i); }});
    }
    // Lengths cycle through four values: DeathQuote5 has 5 % 4 = 1, so 1.4 seconds, and seed 1005.
    for (int i = 1; i <= 31; ++i) {
        s.push_back({d + "DeathQuote" + std::to_string(i) + ".ogg",
                     [i] { return phrase(1000 + i, 1.2 + (i % 4) * 0.2, 52); }});
    }
    for (int i = 1; i <= 4; ++i) {
        s.push_back({d + "PAL_" + std::to_string(i) + ".ogg",
                     [i] { return blip(880 + 60 * i, 900 + 60 * i, 0.05); }});
    }
    return s;
}

struct MusicRecipe {
    // File name without folder or extension; addMusicJobs adds both.
    std::string key;
    std::function<Track()> make;
};

std::vector<MusicRecipe> makeMusic() {
    return {
        // The menus time their beat effects to 102 beats per minute.
        {"menuTheme", [] { return loopTune(102, 8, 60, 1, true); }},
        {"intermission", [] { return loopTune(90, 8, 57, 2, false); }},
        {"gameOver", [] { return loopTune(80, 4, 50, 3, false); }},
        {"gameOverEnd", [] { return sting(62, true, 2.0); }},
        {"retryJingle", [] { return sting(64, true, 1.6); }},
        {"defeatTheme", [] { return loopTune(76, 4, 48, 4, false); }},
        {"Dialouge_Song", [] { return loopTune(96, 8, 62, 5, false); }},
        {"Apology", [] { return loopTune(70, 4, 53, 6, false); }},
        {"get_food", [] { return loopTune(128, 8, 65, 7, true); }},
        {"Joy_is_Endless", [] { return loopTune(120, 16, 67, 8, true); }},
    };
}

} // namespace

void addSoundJobs(TaskList& jobs, Pack& pack) {
    // Static because the queued jobs keep references to the entries after this function returns.
    // The vector must not change once jobs are queued.
    static const std::vector<SoundRecipe> sounds = makeSounds();
    for (const auto& s : sounds) {
        // s is itself a reference, so the capture binds to the table entry and not to a loop
        // variable. pack must outlive the jobs.
        jobs.add([&pack, &s] { pack.write(s.rel, encodeOgg(s.make(), s.rel)); });
    }
}

void addMusicJobs(TaskList& jobs, Pack& pack) {
    // Static for the same reason as the sound table: the jobs read key and make later.
    static const std::vector<MusicRecipe> music = makeMusic();
    for (const auto& m : music) {
        jobs.add([&pack, &m] {
            pack.write("assets/music/" + m.key + ".ogg", encodeOgg(m.make(), m.key));
        });
    }
}

} // namespace content
