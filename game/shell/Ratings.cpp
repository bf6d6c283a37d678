/*
 * Turns timing errors into judgement names, and the running totals into the rank and score text.
 * The miss and judgement counts are read from PlayState's statics and the display switches from
 * the save data, so the same arguments can give different text later. CalculateRanking builds the
 * line and calls GenerateLetterRank for its last part, which joins a combo rank to a letter.
 */
#include "game/shell/Ratings.hpp"

#include "engine/save/save.hpp"
#include "engine/util/str.hpp"
#include "game/gameplay/PlayState.hpp"
#include "game/shell/Conductor.hpp"
#include "game/shell/HelperFunctions.hpp"
#include "game/shell/PlayStateChangeables.hpp"

#include <array>
#include <cmath>
#include <string_view>

std::vector<int32_t> Ratings::timingWindows = {166, 135, 90, 45};

namespace {

// Matched to timingWindows by index, so both lists have to keep the same order.
const std::array<const char*, 4> judgements = {"shit", "bad", "good", "sick"};

bool savedFlag(std::string_view key) {
    return engine::G::save().data()[key].toBool();
}

// The tests run from strictest to loosest and each relies on those above having failed: "(FC)"
// means no misses but at least one bad or shit, and "(SDCB)" means 1 to 9 misses. Before any note
// is judged the result is "(MFC)".
std::string comboRank() {
    if (PlayState::misses == 0 && PlayState::bads == 0 && PlayState::shits == 0 &&
        PlayState::goods == 0) {
        return "(MFC)";
    }
    if (PlayState::misses == 0 && PlayState::bads == 0 && PlayState::shits == 0 &&
        PlayState::goods >= 1) {
        return "(GFC)";
    }
    if (PlayState::misses == 0) {
        return "(FC)";
    }
    if (PlayState::misses < 10) {
        return "(SDCB)";
    }
    return "(Clear)";
}

struct LetterRow {
    double threshold;
    const char* letter;
};

// Thresholds must fall from row to row because the first one reached wins: 97 skips " AA:" at 99
// and takes " AA." at 96.5.
const LetterRow letterRows[] = {
    {99.9935, " AAAAA"}, {99.98, " AAAA:"}, {99.97, " AAAA."}, {99.955, " AAAA"}, {99.9, " AAA:"},
    {99.8, " AAA."},     {99.7, " AAA"},    {99, " AA:"},      {96.5, " AA."},    {93, " AA"},
    {90, " A:"},         {85, " A."},       {80, " A"},        {70, " B"},        {60, " C"},
};

} // namespace

std::string Ratings::judgeNote(double strumTime) {
    const double diff = std::abs(strumTime - Conductor::songPosition);
    for (size_t i = 0; i < timingWindows.size(); ++i) {
        const double window = timingWindows[i];
        const double next = i + 1 < timingWindows.size() ? timingWindows[i + 1] : 0;
        // Each window includes its lower edge and excludes its upper one. An error of 90 ms is
        // "bad", 89 is "good" and 44 is "sick"; 166 or more fits no window and leaves the loop.
        // Early and late count alike.
        if (diff < window && diff >= next) {
            return i < judgements.size() ? judgements[i] : "shit";
        }
    }
    return "shit";
}

std::string Ratings::GenerateLetterRank(double accuracy) {
    std::string ranking = comboRank();
    bool lettered = false;
    for (const LetterRow& row : letterRows) {
        if (accuracy >= row.threshold) {
            ranking += row.letter;
            lettered = true;
            break;
        }
    }
    // A number below every threshold is a D; NaN compares false everywhere and gets no letter.
    if (!lettered && accuracy < 60) {
        ranking += " D";
    }
    // These two results replace the rank built above, and the zero test comes first, so bot play
    // at 0 still shows "N/A".
    if (accuracy == 0) {
        return "N/A";
    }
    if (savedFlag("botplay")) {
        return "BotPlay";
    }
    return ranking;
}

std::string Ratings::CalculateRanking(int32_t score, int32_t scoreDef, int32_t nps, int32_t maxNPS,
                                      double accuracy) {
    namespace str = engine::str;
    // Bot play is read from the session copy here, while GenerateLetterRank reads the saved flag.
    // When it is on, the line holds the NPS part alone or is empty.
    const bool showScore = !PlayStateChangeables::botPlay;
    std::string line;
    if (savedFlag("npsDisplay")) {
        line += "NPS: " + str::toString(nps) + " (Max " + str::toString(maxNPS) + ")";
        if (showScore) {
            line += " | ";
        }
    }
    if (showScore) {
        line += "Score:" + str::toString(score);
        if (Conductor::safeFrames != 10) {
            line += " (" + str::toString(scoreDef) + ")";
        }
        // The percentage is cut to two decimals for display only; the letter is chosen from the
        // full value.
        if (savedFlag("accuracyDisplay")) {
            line += " | Combo Breaks:" + str::toString(PlayState::misses) +
                    " | Accuracy:" + str::toString(HelperFunctions::truncateFloat(accuracy, 2)) +
                    " %" + " | " + GenerateLetterRank(accuracy);
        }
    }
    return line;
}
