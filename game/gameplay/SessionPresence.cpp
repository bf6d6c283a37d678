/*
 * Builds the status texts of a running song and passes them to the Discord client, with the letter
 * rank worked out from the session's accuracy at the time of the call.
 */
#include "game/gameplay/SessionPresence.hpp"

#include "game/gameplay/PlayState.hpp"
#include "game/services/DiscordClient.hpp"
#include "game/shell/HelperFunctions.hpp"
#include "game/shell/Ratings.hpp"
#include "game/shell/SongData.hpp"

#include <cstdio>

namespace session_presence {

std::string rank(const PlayState& session) {
    return Ratings::GenerateLetterRank(session.accuracy);
}

void show(const PlayState& session, const std::string& details, const std::string& state,
          bool withStartTime, double endTimeMs) {
    DiscordClient::changePresence(details, state, session.iconRPC, withStartTime, endTimeMs);
}

} // namespace session_presence

std::string PlayState::presenceScoreState() const {
    // Shortest form of the rounded accuracy, as the number would print.
    char text[32];
    // Fifteen significant digits hide binary rounding noise and %g drops trailing zeros: 93.5
    // prints as "93.5" and 100 as "100". The longest such text, with sign and exponent, fits in 32
    // characters.
    std::snprintf(text, sizeof text, "%.15g", HelperFunctions::truncateFloat(accuracy, 2));
    return "\nAcc: " + std::string(text) + "% | Score: " + std::to_string(songScore) +
           " | Misses: " + std::to_string(misses);
}

void PlayState::presenceAtSongStart() {
    session_presence::show(*this,
                           detailsText + " " + SONG->song + " (" + storyDifficultyText + ") " +
                               session_presence::rank(*this),
                           presenceScoreState());
}
