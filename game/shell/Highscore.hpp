#pragma once

#include <cstdint>
#include <map>
#include <string>
#include <string_view>

// Personal bests: song and week scores and song combo ranks, mirrored into the save data and
// flushed on every change.
class Highscore {
public:
    Highscore() = delete;

    static std::map<std::string, int32_t> songScores;
    static std::map<std::string, std::string> songCombos;

    // Song name plus "-easy" (0), nothing (1), "-hard" (2); any other difficulty adds nothing.
    static std::string formatSong(std::string_view song, int32_t diff);

    static void saveScore(std::string_view song, int32_t score = 0, int32_t diff = 0);
    static void saveWeekScore(int32_t week = 1, int32_t score = 0, int32_t diff = 0);
    // Stores the combo part of a letter-rank text ("(SDCB) AA." keeps "SDCB").
    static void saveCombo(std::string_view song, std::string_view letterRank, int32_t diff = 0);

    // A missing entry is created (0 or the empty text) and saved first.
    static int32_t getScore(std::string_view song, int32_t diff);
    static int32_t getWeekScore(int32_t week, int32_t diff);
    static std::string getCombo(std::string_view song, int32_t diff);

    // "MFC" 4, "GFC" 3, "FC" 2, "SDCB" 1, anything else 0.
    static int32_t getComboInt(std::string_view combo);

    static void setScore(const std::string& key, int32_t score);
    static void setCombo(const std::string& key, const std::string& combo);

    // Takes the maps from the save data where it holds them.
    static void load();
};
