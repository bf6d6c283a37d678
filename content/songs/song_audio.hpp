#pragma once

#include "audio/track.hpp"
#include "songs/song_recipe.hpp"

namespace content {

// Seconds of silence-free tail after the last section, so the song ends just after its chart.
constexpr double kSongTail = 0.5;

// Drums on the beats and a bass line following the section chords, at the chart's tempo.
Track instrumental(const SongRecipe& song);
// A tone on every note of the normal chart: the player's side high and square, the opponent's
// lower and bright.
Track vocals(const SongRecipe& song);

} // namespace content
