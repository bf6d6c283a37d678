#pragma once

#include <cstdint>
#include <optional>
#include <string>

// What a screen asks the rich presence to show.
struct PresenceUpdate {
    std::string details;
    std::optional<std::string> state;
    std::optional<std::string> smallImageKey;
    bool useStartTime = false;
    // Milliseconds; a positive value is added to the start time.
    double endTimestamp = 0;
    // When the screen asked, in milliseconds since 1970.
    double requestedAtMs = 0;
};

// A presence as published: the large image fixed, time stamps in whole seconds (0: none).
struct DiscordPresence {
    std::string details;
    std::string state;
    std::string smallImageKey;
    std::string largeImageKey = "icon";
    std::string largeImageText = "zestrel";
    int64_t startTimestamp = 0;
    int64_t endTimestamp = 0;
};

// The start is the request time when asked for, else 0; a positive end is taken from the start.
// Both are truncated to whole seconds; a value that is not finite gives 0.
DiscordPresence presenceRecord(const PresenceUpdate& update);
