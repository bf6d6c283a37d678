/*
 * Renders a song's two audio tracks from the same recipe that yields its chart. Both functions
 * take note times from a TempoMap and pitches from the section's chord root, so backing, voices
 * and chart stay aligned. Tones are laid over one another first and the finished track is
 * normalised last.
 */
#include "songs/song_audio.hpp"

namespace content {

namespace {

// Chord roots per section, in semitones above the song's key: i – VI – III – VII.
int chordRoot(int section) {
    static const int roots[] = {0, 8, 3, 10};
    return roots[section % 4];
}

// Lane → chord tone (root, third, fifth, octave).
int laneInterval(int lane) {
    // The modulo folds the duet lanes 4–7 onto the same four tones, so lane 7 sounds like lane 3.
    static const int steps[] = {0, 3, 7, 12};
    return steps[lane % 4];
}

} // namespace

Track instrumental(const SongRecipe& song) {
    TempoMap tempo(song);
    Track t(tempo.lengthMs() / 1000.0 + kSongTail);
    for (int s = 0; s < tempo.sections(); ++s) {
        // The last section keeps a softer kick, the snare and the pad, but drops hats and bass.
        const bool outro = s + 1 == tempo.sections();
        for (int step = 0; step < 16; ++step) {
            double at = tempo.timeOfStep(s, step) / 1000.0;
            double stepSec = tempo.stepMs(s) / 1000.0;
            if (step % 4 == 0) {
                t.kick(at, outro ? 0.4 : 0.8);
            }
            if (step % 8 == 4) {
                t.snare(at);
            }
            if (step % 2 == 0 && !outro) {
                t.hat(at);
                // The bass sits two octaves below the key and moves up a fifth on steps 6 and 14.
                // With root 57, section 1, step 6 gives 57 - 24 + 8 + 7 = 48.
                int note = song.rootNote - 24 + chordRoot(s) + (step % 8 == 6 ? 7 : 0);
                t.tone(at, stepSec * 1.8, noteFrequency(note), 0.32, Wave::Triangle, 0, 3);
            }
        }
        // A soft pad holds the chord through the section.
        double start = tempo.sectionStartMs(s) / 1000.0;
        double length = 16 * tempo.stepMs(s) / 1000.0;
        for (int interval : {0, 3, 7}) {
            t.tone(start, length, noteFrequency(song.rootNote - 12 + chordRoot(s) + interval), 0.04,
                   Wave::Sine, 0, 0.6);
        }
    }
    t.normalise(0.8);
    return t;
}

Track vocals(const SongRecipe& song) {
    TempoMap tempo(song);
    Track t(tempo.lengthMs() / 1000.0 + kSongTail);
    for (const ChartNote& n : generateNotes(song, "")) {
        double at = tempo.timeOfStep(n.section, n.step) / 1000.0;
        double stepSec = tempo.stepMs(n.section) / 1000.0;
        // A plain note lasts 1.5 steps; holds of 2 and 4 steps last 2.9 and 4.9.
        double length = std::max(1.5, static_cast<double>(n.sustainSteps) + 0.9) * stepSec;
        int pitch =
            song.rootNote + chordRoot(n.section) + laneInterval(n.lane) + (n.playerSide ? 12 : 0);
        if (n.playerSide) {
            t.tone(at, length, noteFrequency(pitch), 0.3, Wave::Square, 0.25, 1.5);
        } else {
            t.tone(at, length, noteFrequency(pitch), 0.3, Wave::Saw, -0.25, 1.5);
        }
        // A quiet overtone slightly sharper than an octave, so it beats gently against the main
        // tone.
        t.tone(at, length, noteFrequency(pitch) * 2.003, 0.06, Wave::Sine, 0, 2);
    }
    t.normalise(0.7);
    return t;
}

} // namespace content
