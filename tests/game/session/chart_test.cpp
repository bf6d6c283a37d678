// Chart entries to notes, the per-song offset file, section times and the note orders.
#include "game/shell/Song.hpp"
#include "session_fixture.hpp"

#include <algorithm>
#include <sstream>

#include <cmath>
#include <fstream>

using namespace session_test;

namespace {

// Giving an effect at all, even false, raises slotCount from 5 to 7; leaving it out means the
// entry has no such slot.
NoteEntry entry(double time, int lane, double sustain = 0, std::optional<bool> effect = {}) {
    NoteEntry e;
    e.strumTime = time;
    e.lane = lane;
    e.sustainLength = sustain;
    e.statusEffect = effect;
    e.slotCount = effect ? 7 : 5;
    return e;
}

// Sixteen steps are four beats, so at 120 beats per minute a section lasts 2000 ms. The section
// times expected below rest on this.
SectionData section(bool mustHit, std::vector<NoteEntry> entries) {
    SectionData s;
    s.mustHitSection = mustHit;
    s.sectionNotes = std::move(entries);
    s.lengthInSteps = 16;
    return s;
}

// A chart at 120 beats per minute (500 ms a beat, 125 ms a step) named after the demo song
// "warmup", so its audio and data folder exist.
std::shared_ptr<SongData> chart(std::vector<SectionData> sections, const char* title = "Warmup") {
    auto song = std::make_shared<SongData>();
    song->song = title;
    song->bpm = 120;
    song->speed = 2;
    song->player1 = "hero";
    song->player2 = "rival";
    song->notes = std::move(sections);
    return song;
}

// The tempo map is static and outlives a test, so it is cleared before one segment from beat 0
// without end is added.
void oneTempo(double bpm) {
    TimingStruct::clearTimings();
    TimingStruct::addTiming(0, bpm, TimingStruct::infinity, 0);
}

} // namespace

class ChartTest : public SessionTest {
protected:
    // The session's chart pass alone, without the rest of setup.
    std::shared_ptr<PlayState> generate(std::shared_ptr<SongData> song) {
        // SONG comes first, because the tempo and the title for generateSong are both read from
        // it. It is static, so tests can go on reading it after this returns.
        PlayState::SONG = std::move(song);
        oneTempo(PlayState::SONG->bpm);
        PlayState::hero = std::make_shared<Hero>(770, 450, "hero");
        PlayState::rival = std::make_shared<Character>(100, 100, "quorvane");
        auto state = std::make_shared<PlayState>();
        state->generateSong(PlayState::SONG->song);
        return state;
    }
    // Directory order is unspecified, so the names are sorted to make comparisons repeatable.
    std::vector<std::string> offsetFiles(const std::string& key) {
        std::vector<std::string> names;
        for (const auto& file : fs::directory_iterator(dataFolder(key))) {
            if (file.path().extension() == ".offset") {
                names.push_back(file.path().filename().string());
            }
        }
        std::sort(names.begin(), names.end());
        return names;
    }
    // The offset is carried by the file's name; the single line break inside means nothing.
    static void touch(const fs::path& path) { std::ofstream(path).put('\n'); }
};

// Lanes 0 to 3 belong to the section's own side and 4 to 7 to the other, and the lane kept is the
// remainder by 4. In a must-hit section lane 5 becomes lane 1 of the opponent; in the other
// section lane 6 becomes lane 2 of the player.
TEST_F(ChartTest, LaneAndSectionDecideTheSide) {
    const auto state = generate(chart({section(true, {entry(100, 5), entry(200, 2)}),
                                       section(false, {entry(300, 1), entry(400, 6)})}));
    ASSERT_EQ(state->unspawnNotes.size(), 4u);
    struct Expect {
        int lane;
        bool player;
    };
    const Expect expected[] = {{1, false}, {2, true}, {1, false}, {2, true}};
    for (size_t i = 0; i < 4; ++i) {
        const auto& note = *state->unspawnNotes[i];
        EXPECT_EQ(note.noteData, expected[i].lane) << i;
        EXPECT_EQ(note.mustPress, expected[i].player) << i;
    }
    // Player notes stand on the right half of the screen.
    EXPECT_GE(state->unspawnNotes[1]->x, 640);
    EXPECT_LT(state->unspawnNotes[0]->x, 640);
    EXPECT_EQ(state->curSong, "Warmup");
    EXPECT_TRUE(state->generatedMusic);
    EXPECT_GE(state->members().size(), 1u);
}

TEST_F(ChartTest, SustainsBecomeOnePiecePerWholeStep) {
    // Steps are 125 ms: 2.5 steps give two pieces, half a step none but still a parent.
    const auto state = generate(
        chart({section(true, {entry(1000, 0, 312.5), entry(2000, 1, 62.5), entry(3000, 2, 0)})}));
    const auto& queue = state->unspawnNotes;
    // Three heads and two pieces, ordered by time: 1000, 1125, 1250, 2000, 3000.
    ASSERT_EQ(queue.size(), 5u);
    const auto& head = queue[0];
    EXPECT_TRUE(head->isParent);
    // The head keeps its full length of 312.5, although the pieces cover just 250 ms of it.
    EXPECT_DOUBLE_EQ(head->sustainLength, 312.5);
    for (int k = 0; k < 2; ++k) {
        const auto& piece = queue[1 + k];
        EXPECT_TRUE(piece->isSustainNote);
        // The first piece lies one step after the head, not on it, so the two stand at 1125 and
        // 1250.
        EXPECT_DOUBLE_EQ(piece->strumTime, 1000 + 125 * (k + 1));
        EXPECT_EQ(piece->parent, head);
        EXPECT_EQ(piece->spotInLine, k);
        EXPECT_TRUE(piece->mustPress);
    }
    EXPECT_EQ(head->children.size(), 2u);
    EXPECT_TRUE(queue[3]->isParent);
    EXPECT_FALSE(queue[3]->isSustainNote);
    EXPECT_FALSE(queue[4]->isParent);
}

// A hold of a billion milliseconds used to become eight million pieces before the song began.
TEST_F(ChartTest, HoldsEndWhereTheMusicEnds) {
    std::ifstream file(std::string(ZESTREL_TEST_DATA_DIR) + "/charts/endless-hold.json",
                       std::ios::binary);
    std::stringstream text;
    text << file.rdbuf();
    const auto state = generate(Song::loadFromJsonRAW(text.str()));
    const auto& music = engine::G::sound().music();
    ASSERT_TRUE(music);
    // The end is taken from the loaded music and not written as a number, so the expectations
    // follow the audio file.
    const double end = music->length();
    ASSERT_GT(end, 2250);

    const auto& queue = state->unspawnNotes;
    // The endless hold is found by its lane; sustain pieces share that lane and have to be
    // excluded.
    const auto endless = std::find_if(queue.begin(), queue.end(), [](const auto& note) {
        return !note->isSustainNote && note->noteData == 1;
    });
    ASSERT_NE(endless, queue.end());
    // The hold starts at 1000 ms and is cut to what is left of the music. With an end at 10000 it
    // would keep 9000 ms, or 72 pieces, the last of them exactly at 10000.
    EXPECT_DOUBLE_EQ((*endless)->sustainLength, end - 1000);
    const size_t endlessPieces = size_t(std::floor((end - 1000) / 125));
    EXPECT_EQ((*endless)->children.size(), endlessPieces);
    for (const auto& note : queue) {
        EXPECT_LE(note->strumTime, end);
    }
    // The ordinary hold keeps its two pieces.
    EXPECT_EQ(queue.size(), 1 + endlessPieces + 1 + 2);
}

TEST_F(ChartTest, StatusFlagOfEitherValueMarksALuckyNote) {
    const auto state = generate(chart(
        {section(true, {entry(100, 0, 0, false)}), section(false, {entry(200, 0, 0, true)})}));
    const auto& player = *state->unspawnNotes[0];
    const auto& opponent = *state->unspawnNotes[1];
    EXPECT_TRUE(player.luckyAnim);
    EXPECT_TRUE(opponent.luckyAnim);
    // The lucky test of the last entry, an opponent one.
    EXPECT_FALSE(state->noteluckyAnim);
    // swagNote is the note built last, here the same object as the last one in the queue.
    EXPECT_EQ(state->swagNote.get(), &opponent);
}

TEST_F(ChartTest, EqualTimesKeepChartOrderAndTheDifferenceIgnoresUnderAMillisecond) {
    const auto state =
        generate(chart({section(true, {entry(500, 3), entry(500, 1), entry(100, 2)})}));
    const auto& queue = state->unspawnNotes;
    // The entry at 100 moves to the front, while the two at 500 stay as lane 3 then lane 1. The
    // order has to be stable, since their times cannot decide it.
    EXPECT_EQ(queue[0]->noteData, 2);
    EXPECT_EQ(queue[1]->noteData, 3);
    EXPECT_EQ(queue[2]->noteData, 1);

    auto a = std::make_shared<Note>(1000.4, 0);
    auto b = std::make_shared<Note>(1000.0, 1);
    auto c = std::make_shared<Note>(999.0, 2);
    // The difference of 0.4 ms is cut to 0, but sortByTime compares the exact times and still puts
    // a after b.
    EXPECT_EQ(PlayState::strumTimeDifference(a, b), 0);
    EXPECT_EQ(PlayState::sortByTime(a, b), 1);
    std::vector<std::shared_ptr<Note>> list{a, b, c};
    PlayState::sortByStrumDifference(list);
    // c is 1.4 ms before a and 1 ms before b, so it goes first. a and b count as equal and keep
    // their order in the list, although b is slightly earlier.
    EXPECT_EQ(list, (std::vector<std::shared_ptr<Note>>{c, a, b}));
}

TEST_F(ChartTest, OptimiseDropsOpponentNotesButKeepsTheLastBuilt) {
    // The setting is read while notes are built, so it has to be in place before generate.
    PlayStateChangeables::Optimize = true;
    const auto state =
        generate(chart({section(true, {entry(100, 0, 300)}), section(true, {entry(200, 4)})}));
    // 300 ms hold two whole steps, which gives a head and two pieces. Lane 4 of a must-hit section
    // is the opponent's and is left out of the queue.
    ASSERT_EQ(state->unspawnNotes.size(), 3u);
    for (const auto& note : state->unspawnNotes) {
        EXPECT_TRUE(note->mustPress);
    }
    // The opponent note is still built and swagNote keeps it alive, so code using swagNote must
    // not assume that the note is in the queue.
    ASSERT_TRUE(state->swagNote);
    EXPECT_FALSE(state->swagNote->mustPress);
}

TEST_F(ChartTest, OffsetFileSetsTheOffsetAndTheSettingAddsToIt) {
    touch(dataFolder("warmup") / "12.offset");
    save().set("offset", 5.0);
    const auto state = generate(chart({section(true, {entry(1000, 0), entry(10, 1)})}));
    // songOffset holds the file's 12 alone. The notes are moved by 12 + 5 = 17: 1000 becomes 983,
    // and 10 would become -7, so it stops at 0 and sorts first.
    EXPECT_DOUBLE_EQ(PlayState::songOffset, 12);
    EXPECT_DOUBLE_EQ(state->unspawnNotes[0]->strumTime, 0); // clamped
    EXPECT_DOUBLE_EQ(state->unspawnNotes[1]->strumTime, 983);
}

TEST_F(ChartTest, FolderWithoutOffsetFileGetsOneZeroFile) {
    PlayState::songOffset = 40; // left over from the previous song
    generate(chart({section(true, {entry(1000, 0)})}));
    EXPECT_DOUBLE_EQ(PlayState::songOffset, 0);
    // The stale 40 is neither kept nor written to the new file. The second pass finds 0.offset and
    // adds no other.
    EXPECT_EQ(offsetFiles("warmup"), (std::vector<std::string>{"0.offset"}));
    generate(chart({section(true, {entry(1000, 0)})}));
    EXPECT_EQ(offsetFiles("warmup"), (std::vector<std::string>{"0.offset"}));
}

TEST_F(ChartTest, OffsetFilesAreReadInSortedOrderAndBadNamesCountAsZero) {
    struct Case {
        std::vector<std::string> files;
        double offset;
    };
    // The first name in sorted order wins: '-' sorts before '7', so -3 is used. Only the last
    // extension is removed, which leaves 1.5 from "1.5.offset". 1e999 overflows a double and NaN
    // is no usable number, so both count as 0.
    for (const Case& c :
         {Case{{"7.offset", "-3.offset"}, -3}, Case{{"NaN.offset"}, 0}, Case{{"junk.offset"}, 0},
          Case{{"1.5.offset"}, 1.5}, Case{{"1e999.offset"}, 0}}) {
        SCOPED_TRACE(c.files.front());
        // Files of the previous case have to go first, or one of them could sort ahead of the new
        // names.
        for (const auto& name : offsetFiles("warmup")) {
            fs::remove(dataFolder("warmup") / name);
        }
        for (const auto& name : c.files) {
            touch(dataFolder("warmup") / name);
        }
        const auto state = generate(chart({section(true, {entry(1000, 0)})}));
        EXPECT_DOUBLE_EQ(PlayState::songOffset, c.offset);
        // An offset that is not finite would spread to each note time it is subtracted from.
        EXPECT_TRUE(std::isfinite(state->unspawnNotes[0]->strumTime));
    }
}

TEST_F(ChartTest, ADataFolderLinkedOutOfTheGameGetsNoOffsetFile) {
    const fs::path outside = fs::path(ZESTREL_TEST_OUTPUT_DIR) / "offset-outside";
    // A folder left by an earlier run would make the emptiness check below fail.
    fs::remove_all(outside);
    fs::create_directories(outside);
    fs::create_directory_symlink(outside, dataFolder("linked-out"));
    PlayState::SONG = chart({}, "Linked Out");
    PlayState::songOffset = 9;
    PlayState::loadSongOffset();
    // The old 9 is reset even though no file can be read or written.
    EXPECT_DOUBLE_EQ(PlayState::songOffset, 0);
    EXPECT_TRUE(fs::is_empty(outside));
    // Removing a symbolic link deletes the link and leaves the folder it points to.
    fs::remove(dataFolder("linked-out"));
}

TEST_F(ChartTest, TitleThatLeavesTheDataFolderHasNoOffsetFile) {
    for (const char* title : {"../escape", "a/b", "..", "C:\\x"}) {
        SCOPED_TRACE(title);
        PlayState::SONG = chart({}, title);
        // Without a folder there is nothing to look up, and the offset still goes back to 0
        // instead of staying at the previous song's value.
        EXPECT_FALSE(PlayState::offsetFolder());
        PlayState::songOffset = 9;
        PlayState::loadSongOffset();
        EXPECT_DOUBLE_EQ(PlayState::songOffset, 0);
    }
    EXPECT_FALSE(fs::exists(dataFolder("..") / "escape"));
    PlayState::SONG = chart({}, "Duel Time");
    // Ordinary titles are lowercased and lose their spaces. "Metro Nice" is a case of its own: its
    // folder is "metro", not "metronice".
    EXPECT_EQ(PlayState::offsetFolder(), "assets/data/dueltime");
    PlayState::SONG = chart({}, "Metro Nice");
    EXPECT_EQ(PlayState::offsetFolder(), "assets/data/metro");
}

TEST_F(ChartTest, StepManiaFolderGetsItsOffsetFileInside) {
    // Two levels above the song's data folder, then down into sm/song, so the folder is no sibling
    // of the ordinary data folders.
    const fs::path folder = dataFolder("warmup").parent_path().parent_path() / "sm" / "song";
    fs::create_directories(folder);
    touch(folder / "converted.json");
    PlayState::isSM = true;
    PlayState::pathToSm = folder.string();
    PlayState::SONG = chart({});
    PlayState::loadSongOffset();
    EXPECT_TRUE(fs::exists(folder / "0.offset"));
    // Joining the path and the name without a separator would give "song0.offset" beside the
    // folder instead of a file in it.
    EXPECT_FALSE(fs::exists(folder.parent_path() / "song0.offset"));
    // In story mode the data folder is used instead.
    PlayState::isStoryMode = true;
    // isSM and pathToSm are still set here, so story mode takes precedence over them.
    EXPECT_EQ(PlayState::offsetFolder(), "assets/data/warmup");
}

TEST_F(ChartTest, SectionTimesFollowTheTempoSegments) {
    PlayState::SONG = chart({section(true, {}), section(true, {}), section(true, {}),
                             section(true, {}), section(true, {})});
    oneTempo(120);
    PlayState state;
    state.recalculateAllSectionTimes();
    const auto& sections = PlayState::SONG->notes;
    // Section 3 begins after three sections of 2000 ms each.
    EXPECT_DOUBLE_EQ(sections[3].startTime, 6000);
    EXPECT_DOUBLE_EQ(sections[3].endTime, 8000);
    // The last section has no end, so late times still find a section.
    EXPECT_TRUE(std::isinf(sections[4].endTime));
    // A section includes its start and excludes its end: 8000 already belongs to section 4 and
    // 7999 still to section 3. A time before the first section gives null.
    EXPECT_EQ(state.getSectionByTime(8000), &PlayState::SONG->notes[4]);
    EXPECT_EQ(state.getSectionByTime(7999), &PlayState::SONG->notes[3]);
    EXPECT_EQ(state.getSectionByTime(-1), nullptr);
}

TEST_F(ChartTest, SectionOutsideEveryTempoSegmentIsSkippedNotTheRest) {
    PlayState::SONG = chart({section(true, {}), section(true, {}), section(true, {})});
    // The tempo map starts at beat 4: section 0 lies before it.
    TimingStruct::clearTimings();
    // The segment starts at beat 4 with an offset of 2 seconds, which is where beat 4 falls at 120
    // beats per minute. Section 1 starts on that beat, hence at 2000 ms. Section 0 has no segment
    // to be timed by, and the loop has to go on past it.
    TimingStruct::addTiming(4, 120, TimingStruct::infinity, 2);
    PlayState state;
    state.recalculateAllSectionTimes();
    const auto& sections = PlayState::SONG->notes;
    EXPECT_DOUBLE_EQ(sections[1].startTime, 2000);
    EXPECT_DOUBLE_EQ(sections[1].endTime, 4000);
    EXPECT_DOUBLE_EQ(sections[2].startTime, 4000);
    EXPECT_EQ(state.getSectionByTime(3000), &PlayState::SONG->notes[1]);
}

TEST_F(ChartTest, CleanUpMovesStrayEntriesIntoTheirSections) {
    PlayState::SONG = chart({section(true, {entry(100, 0), entry(2500, 1)}),
                             section(true, {entry(900, 2)}), section(true, {entry(99999, 3)})});
    oneTempo(120);
    PlayState state;
    // The cleaning places entries by section time, so the times have to be computed first. They
    // are 0 to 2000, 2000 to 4000 and 4000 onwards.
    state.recalculateAllSectionTimes();
    state.poggers(true);
    // Taken after the cleaning, so that the checks read the song as it is then, next to
    // cleanedSong.
    const auto& sections = PlayState::SONG->notes;
    ASSERT_TRUE(state.cleanedSong);
    EXPECT_EQ(state.cleanedSong->notes[0].sectionNotes.size(), 2u);
    ASSERT_EQ(sections[0].sectionNotes.size(), 2u);
    // 900 moves from section 1 to section 0 and lands behind 100, while 2500 goes the other way.
    // 99999 stays, because the last section is open-ended.
    EXPECT_EQ(sections[0].sectionNotes[1].strumTime, 900);
    ASSERT_EQ(sections[1].sectionNotes.size(), 1u);
    EXPECT_EQ(sections[1].sectionNotes[0].strumTime, 2500);
    EXPECT_EQ(sections[2].sectionNotes.size(), 1u);
}
