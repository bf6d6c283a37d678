#pragma once

#include <cstdint>
#include <string>
#include <vector>

// Judging rules: timing windows, judgement names, letter ranks and the HUD score line.
class Ratings {
public:
    Ratings() = delete;

    // Widest first, in ms: "shit", "bad", "good", "sick".
    static std::vector<int32_t> timingWindows;

    // "sick", "good", "bad" or "shit" for a note due at `strumTime`, judged at the song position.
    static std::string judgeNote(double strumTime);
    template <class NoteLike>
    requires requires(const NoteLike& note) { static_cast<double>(note.strumTime); }
    static std::string judgeNote(const NoteLike& note) {
        return judgeNote(static_cast<double>(note.strumTime));
    }

    // Combo rank and letter, e.g. "(GFC) AA:"; "N/A" at 0 % and "BotPlay" in bot play.
    static std::string GenerateLetterRank(double accuracy);
    // The score text of the gameplay HUD.
    static std::string CalculateRanking(int32_t score, int32_t scoreDef, int32_t nps,
                                        int32_t maxNPS, double accuracy);
};
