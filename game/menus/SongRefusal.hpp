#pragma once

#include <memory>
#include <optional>
#include <string>

struct SongData;

namespace engine {
class State;
} // namespace engine

// A song whose music cannot be played, or whose tempo is too slow to ever get through its
// countdown, would leave its session waiting on the stage for good. It is refused before the
// session starts instead: the player is told which file and why, and goes back to the menu the
// song was chosen from with nothing saved for it.
namespace song_refusal {

// Below this a beat lasts over 6 s and the countdown alone over half a minute; the slowest real
// music (about 20 bpm), even charted at half time, stays above it.
constexpr double minBpm = 10;
// The lowest rate of telephone-quality sound; a lower one is a damaged or hostile header that
// would stretch the song for hours.
constexpr int minSampleRate = 8000;

// Why the song's instrumental (the track its session plays and follows) cannot be played,
// naming the file; nothing when it can. Decodes the headers once; the sound stays cached for
// the session.
std::optional<std::string> musicProblem(const SongData& song);
// Why the chart's tempo, or one of its tempo changes, is below minBpm; nothing otherwise.
std::optional<std::string> tempoProblem(const SongData& song);
// Either of the above.
std::optional<std::string> problem(const SongData& song);

// Tells the player (a window alert) and gives the menu to go back to: the story menu in story
// mode, the replay list for a replay, freeplay otherwise. A replay being started is dropped.
std::shared_ptr<engine::State> refuse(const std::string& reason);

// The state to switch to for a song session about to start: `session` itself, or the menu of
// refuse() when the current chart is refused.
std::shared_ptr<engine::State> checked(std::shared_ptr<engine::State> session);

} // namespace song_refusal
