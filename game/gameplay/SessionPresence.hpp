#pragma once

#include <string>

class PlayState;

// The rich-presence texts of a session.
namespace session_presence {

// The letter rank of the session's accuracy.
std::string rank(const PlayState& session);
// Publishes details and state with the session's small image.
void show(const PlayState& session, const std::string& details, const std::string& state,
          bool withStartTime = false, double endTimeMs = 0);

} // namespace session_presence
