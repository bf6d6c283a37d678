/*
 * Composes short pieces on a Track: a seeded loop of bass, melody and optional drums, and a
 * five-note flourish. Each lays its notes out by time, then normalises once at the end.
 */
#include "audio/tunes.hpp"

#include "core/rng.hpp"

namespace content {

Track loopTune(double bpm, int bars, int rootNote, std::uint64_t seed, bool drums) {
    const double beat = 60.0 / bpm;
    // Four beats to a bar: 4 bars at 120 bpm last 8 seconds.
    Track t(bars * 4 * beat);
    Rng rng(seed);
    static const int scale[] = {0, 2, 3, 5, 7, 8, 10, 12};
    static const int roots[] = {0, 5, 3, 7};
    for (int bar = 0; bar < bars; ++bar) {
        // The chord roots repeat every four bars.
        int chord = roots[bar % 4];
        for (int b = 0; b < 4; ++b) {
            double at = (bar * 4 + b) * beat;
            if (drums) {
                t.kick(at, 0.7);
                if (b % 2 == 1) {
                    t.snare(at, 0.35);
                }
                t.hat(at + beat / 2, 0.12);
            }
            t.tone(at, beat * 0.9, noteFrequency(rootNote - 24 + chord), 0.3, Wave::Triangle, 0, 2);
            for (int half = 0; half < 2; ++half) {
                // Drums draw nothing from this generator, so switching them on or off leaves the
                // melody unchanged.
                if (rng.chance(0.75)) {
                    int degree = scale[rng.range(0, 7)];
                    // The second note ends 0.95 of the way through the beat, so the melody is not
                    // cut at the loop's end.
                    t.tone(at + half * beat / 2, beat * 0.45,
                           noteFrequency(rootNote + chord + degree), 0.16, Wave::Square, 0.2, 3);
                }
            }
        }
    }
    t.normalise(0.75);
    return t;
}

Track sting(int rootNote, bool rising, double seconds) {
    Track t(seconds);
    static const int arp[] = {0, 4, 7, 12, 16};
    double step = seconds / 7;
    for (int i = 0; i < 5; ++i) {
        int n = rising ? arp[i] : arp[4 - i];
        // Notes start a seventh of the length apart but all end together, so they build up into a
        // chord.
        t.tone(i * step, seconds - i * step, noteFrequency(rootNote + n), 0.25, Wave::Square, 0,
               2.5);
    }
    t.normalise(0.8);
    return t;
}

} // namespace content
