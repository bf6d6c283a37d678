#pragma once

#include "game/services/PresenceRecord.hpp"

#include <cstddef>
#include <string>
#include <string_view>

// The JSON texts the presence client sends.

// {"v": 1, "client_id": id}
std::string handshakePayload(const std::string& clientID);

// {"cmd": "SET_ACTIVITY", "args": {"pid": pid, "activity": {...}}, "nonce": nonce}; empty texts
// and time stamps that are not positive are left out.
std::string setActivityPayload(const DiscordPresence& record, int pid, const std::string& nonce);

// Valid UTF-8 (a broken byte becomes U+FFFD) of at most `maxUnits` UTF-16 units, the measure
// the client holds shown texts to; a longer text would lose the whole update.
std::string presenceText(std::string_view text, size_t maxUnits);
