// Charts: every song a list or week names has its files, in the chart format, playable by both
// sides.
#include "pack_files.hpp"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <algorithm>
#include <cctype>
#include <cmath>
#include <set>
#include <sstream>

namespace {

namespace fs = std::filesystem;
using nlohmann::json;

// Turns a song name into its folder name, so "Warmup-remix" becomes "warmup-remix". The lambda
// takes an unsigned char because std::tolower is undefined for negative values, which a plain char
// can hold.
std::string folderOf(std::string name) {
    std::replace(name.begin(), name.end(), ' ', '-');
    std::transform(name.begin(), name.end(), name.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return name;
}

// Takes the text before the first ':' as the song name. Without a colon, find returns npos and
// substr keeps the whole line. A missing list file reads as empty text and gives an empty vector,
// which the caller must check.
std::vector<std::string> listSongs(const std::string& list) {
    std::vector<std::string> out;
    std::istringstream lines(pack_test::readText(pack_test::assets("data/" + list + ".txt")));
    std::string line;
    while (std::getline(lines, line)) {
        if (!line.empty()) {
            out.push_back(line.substr(0, line.find(':')));
        }
    }
    return out;
}

// Unwraps the "song" object that holds the whole chart. A missing file reads as empty text, so
// json::parse throws and the running test fails there.
json loadChart(const std::string& song, const std::string& suffix) {
    std::string f = folderOf(song);
    return json::parse(
        pack_test::readText(pack_test::assets("data/" + f + "/" + f + suffix + ".json")))["song"];
}

TEST(Charts, EveryListedSongHasAllThreeDifficulties) {
    // These names are checked even if no list has them. They may hold capitals because they reach
    // the disk only through folderOf, unlike the list entries below.
    std::set<std::string> songs = {"Warmup-remix", "relinked", "volatile", "xbeat", "iron-will"};
    for (const char* list : {"freeplaySonglist", "freeplaySonglist2", "juke"}) {
        auto names = listSongs(list);
        EXPECT_FALSE(names.empty()) << list;
        for (const auto& n : names) {
            // The disk probe keeps the list's case while the loader lower-cases: lists stay
            // lower-case.
            EXPECT_EQ(n, folderOf(n)) << list;
            songs.insert(n);
        }
    }
    for (const auto& song : songs) {
        for (const char* suffix : {"-easy", "", "-hard"}) {
            std::string f = folderOf(song);
            EXPECT_TRUE(fs::exists(pack_test::assets("data/" + f + "/" + f + suffix + ".json")))
                << song << suffix;
        }
        EXPECT_TRUE(fs::exists(pack_test::assets("songs/" + folderOf(song) + "/Inst.ogg"))) << song;
        EXPECT_FALSE(fs::exists(pack_test::assets("shared/data/" + folderOf(song))))
            << "charts live in default only";
    }
    // This song is held only to its normal chart, so it stays out of the set above, which demands
    // three difficulties and an Inst.ogg.
    EXPECT_TRUE(fs::exists(pack_test::assets("data/warmup/warmup.json")));
}

TEST(Charts, FieldsNotesAndSidesFollowTheFormat) {
    struct Row {
        std::string song, title, player1, player2, stage, style;
    };
    const std::vector<Row> rows = {
        {"warmup-remix", "Warmup-remix", "hero", "pal", "stage", "normal"},
        {"relinked", "relinked", "hero", "quorvane", "sidewalk", "normal"},
        {"volatile", "volatile", "hero", "quorvane", "sidewalk", "normal"},
        {"xbeat", "xbeat", "hero", "quorvane", "sidewalk", "normal"},
        {"iron-will", "iron-will", "hero", "qorcrazy", "sidehell", "normal"},
        {"skirmish", "skirmish", "hero-pixel", "drevonna", "jesterbg", "pixel"},
    };
    for (const auto& row : rows) {
        for (const char* suffix : {"-easy", "", "-hard"}) {
            SCOPED_TRACE(row.song + suffix);
            json c = loadChart(row.song, suffix);
            EXPECT_EQ(c["song"], row.title);
            EXPECT_EQ(c["player1"], row.player1);
            EXPECT_EQ(c["player2"], row.player2);
            EXPECT_EQ(c["stage"], row.stage);
            EXPECT_EQ(c["noteStyle"], row.style);
            EXPECT_EQ(c["chartVersion"], "VX1");
            EXPECT_EQ(c["needsVoices"], true);
            ASSERT_TRUE(c["eventObjects"].is_array() && !c["eventObjects"].empty());
            EXPECT_EQ(c["eventObjects"][0]["type"], "BPM Change");
            EXPECT_EQ(c["eventObjects"][0]["position"], 0);
            EXPECT_EQ(c["eventObjects"][0]["value"], c["bpm"]);

            std::set<std::pair<bool, int>> sung; // (player side, direction)
            std::set<bool> cameraSides;
            int sustains = 0;
            // sectionStart is a running sum in milliseconds rather than index times a fixed
            // length, because sections before and after a tempo change differ in duration.
            double bpm = c["bpm"].get<double>(), sectionStart = 0;
            int index = 0;
            for (const auto& section : c["notes"]) {
                EXPECT_EQ(section["lengthInSteps"], 16);
                // A new tempo applies from the start of its section and carries over to later
                // ones, so bpm must be updated before step is computed.
                if (section["changeBPM"].get<bool>()) {
                    bpm = section["bpm"].get<double>();
                }
                // Milliseconds per step: a beat lasts 60000 / bpm and has four steps. At 150 BPM a
                // step is 100 ms and a 16-step section 1600 ms.
                const double step = 15000.0 / bpm;
                const bool mustHit = section["mustHitSection"].get<bool>();
                cameraSides.insert(mustHit);
                for (const auto& n : section["sectionNotes"]) {
                    // The reads up to n[4] below need this length, since indexing a const JSON
                    // array past its end is undefined. A failed ASSERT leaves the whole test, so
                    // the remaining charts go unchecked.
                    ASSERT_GE(n.size(), 5u);
                    int lane = n[1].get<int>();
                    ASSERT_TRUE(lane >= 0 && lane <= 7);
                    // Lanes 0 to 3 belong to the side the section focuses on and 4 to 7 to the
                    // other. With mustHit false, lane 5 is the player's, in direction 5 % 4 = 1;
                    // with mustHit true it is the opponent's.
                    bool player = (lane < 4) == mustHit;
                    sung.insert({player, lane % 4});
                    double ms = n[0].get<double>(), sus = n[2].get<double>(),
                           beat = n[4].get<double>();
                    // Notes sit inside their section, on the beat slot they claim.
                    EXPECT_GE(ms, sectionStart - 0.01);
                    // The upper bound is strict: a note exactly on the boundary belongs to the
                    // next section.
                    EXPECT_LT(ms, sectionStart + 16 * step);
                    // Beats count from the start of the song, four per section whatever the tempo.
                    // At a steady 150 BPM, section 2 starts at 3200 ms, so beat 9.5 gives 3200 +
                    // (9.5 - 8) * 4 * 100 = 3800 ms.
                    EXPECT_NEAR(sectionStart + (beat - index * 4) * 4 * step, ms, 0.01);
                    if (sus > 0) {
                        ++sustains;
                        double steps = sus / step;
                        EXPECT_NEAR(steps, std::round(steps), 0.001)
                            << "sustain not a whole number of steps";
                    }
                    if (n.size() >= 7) {
                        EXPECT_TRUE(n[6].is_boolean());
                        EXPECT_TRUE(player) << "status-effect notes are the player's";
                    }
                }
                sectionStart += 16 * step;
                ++index;
            }
            EXPECT_EQ(sung.size(), 8u) << "both sides in all four lanes";
            EXPECT_EQ(cameraSides.size(), 2u);
            EXPECT_GT(sustains, 0);
        }
    }
}

TEST(Charts, TempoRulesOfTheBattleSongAndTheTempoChange) {
    json skirmish = loadChart("skirmish", "");
    double bpm = skirmish["bpm"].get<double>();
    EXPECT_LE(bpm, 150.0);
    // The big scythes need steps 695 to 1071 to last at least 36.5 s.
    EXPECT_GE((1071 - 695) * 15.0 / bpm, 36.5);

    json relinked = loadChart("relinked", "");
    int changes = 0;
    for (const auto& section : relinked["notes"]) {
        changes += section["changeBPM"].get<bool>() ? 1 : 0;
    }
    EXPECT_GE(changes, 1) << "one chart changes tempo mid-song";
}

} // namespace
