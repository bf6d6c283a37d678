#pragma once

// The online scoreboard's login. Nothing logs in, so score and medal submissions never run.
class OnlineScores {
public:
    static inline bool isLoggedIn = false;
};
