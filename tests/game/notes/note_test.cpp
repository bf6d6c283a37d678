// Notes: skins, animations, colour quantisation, sustain geometry and the hit window.
#include "actor_fixture.hpp"

#include "game/actors/Note.hpp"

#include <pthread.h>

#include <cmath>
#include <cstdio>

namespace {

using notes_test::chart;

// Builds notes from constructor arguments and global state, then checks the skin, animation,
// position, colour and sustain geometry that result, and through update the hit flags, angle and
// alpha. The chart, scroll speed, tempo and save data are shared, so a test sets them before it
// constructs a note. Sustain pieces link to the note before them, and building the next piece
// changes the previous one, so pieces must be created in playing order.
class NoteTest : public notes_test::ActorTest {
protected:
    // A head and its sustain pieces, built as the session builds them.
    std::vector<std::shared_ptr<Note>> chain(double strumTime, int lane, int pieces,
                                             std::shared_ptr<Note> before = nullptr) {
        std::vector<std::shared_ptr<Note>> notes;
        notes.push_back(std::make_shared<Note>(strumTime, lane, before));
        for (int i = 0; i < pieces; ++i) {
            // Passing the last note links each piece to the one just built. That earlier piece
            // then turns from an end into a stretched middle, so only the final piece keeps the
            // end animation. Piece i lies i + 1 steps after the head.
            notes.push_back(std::make_shared<Note>(strumTime + Conductor::stepCrochet * (i + 1),
                                                   lane, notes.back(), true));
        }
        return notes;
    }
    static std::string animName(const Note& n) { return n.animation().name(); }
};

TEST_F(NoteTest, StartsFarAboveTheScreenInItsLane) {
    save().set("offset", 12.5);
    PlayState::songOffset = 30;
    for (int lane = 0; lane < 4; ++lane) {
        Note note(-50, lane);
        EXPECT_EQ(note.rStrumTime, -50);
        // The chart's time survives in rStrumTime, while strumTime does not go below zero: -50
        // gives 0.
        EXPECT_EQ(note.strumTime, 0);
        EXPECT_EQ(note.noteData, lane);
        EXPECT_DOUBLE_EQ(note.x, 50 + 112 * lane);
        // Both the saved offset and the song's own offset move the starting height: -2000 + 12.5 +
        // 30 = -1957.5.
        EXPECT_DOUBLE_EQ(note.y, -2000 + 12.5 + 30);
        // A note without a predecessor is its own previous note, so code that walks back along a
        // chain must stop when a note refers to itself.
        EXPECT_EQ(&note.prevNote(), &note);
        EXPECT_EQ(note.originColor, lane);
    }
    // A preview note takes neither offset; an offset stored as text adds nothing.
    Paths::setCurrentLevel("week1");
    EXPECT_DOUBLE_EQ(Note(0, 0, nullptr, false, true).y, -2000);
    save().set("offset", "40");
    EXPECT_DOUBLE_EQ(Note(0, 0).y, -2000 + 30);
    save().remove("offset");
    EXPECT_DOUBLE_EQ(Note(0, 0).y, -2000 + 30);
}

TEST_F(NoteTest, DefaultSkinIsTheSharedAtlasAtSeventyPercent) {
    Note note(0, 2, nullptr, false, false, false, 0, "quorvnotes");
    ASSERT_NE(note.frame(), nullptr);
    EXPECT_NE(note.graphic()->key().find("notetypes/quorvnotes"), std::string::npos)
        << note.graphic()->key();
    EXPECT_EQ(animName(note), "greenScroll");
    EXPECT_EQ(note.frame()->name, "green alone0000");
    EXPECT_DOUBLE_EQ(note.width, 112); // 160 × 0.7
    EXPECT_DOUBLE_EQ(note.scale.x, 0.7);
    EXPECT_TRUE(note.antialiasing);
    for (const char* name : {"purplehold", "redholdend", "luckyp", "luckyr", "luckyg", "luckyb"}) {
        EXPECT_TRUE(note.animation().exists(name)) << name;
    }
    save().set("antialiasing", false);
    EXPECT_FALSE(Note(0, 0).antialiasing);
    // A null skin counts as "normal".
    Note plain(0, 0, nullptr, false, false, false, 0, std::nullopt);
    EXPECT_EQ(plain.noteSkin, "normal");
    EXPECT_NE(plain.graphic()->key().find("notetypes/normal"), std::string::npos);
}

TEST_F(NoteTest, NoteStyleChoosesThePixelSheet) {
    struct Case {
        const char* label;
        int week;
        std::optional<std::string> style;
        std::optional<std::string> stage;
        const char* sheet; // null: the atlas skin
    };
    // A given style wins over the week: "normal" keeps the atlas even in week 6, where a chart
    // without a style gets pixels. The stage then chooses between the two pixel sheets.
    const std::vector<Case> cases = {
        {"week 6 without a style", 6, std::nullopt, std::nullopt, "arrows-pixels"},
        {"week 6 with style normal", 6, "normal", std::nullopt, nullptr},
        {"pixel style", 0, "pixel", std::nullopt, "arrows-pixels"},
        {"pixel style on the jester stage", 0, "pixel", "jesterbg", "jester-pixels"},
        {"an unknown style", 0, "dotted", std::nullopt, nullptr},
    };
    // Smoothing is switched on here so that the false expected below comes from the pixel branch
    // and not from the setting.
    save().set("antialiasing", true);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.label);
        PlayState::storyWeek = c.week;
        PlayState::SONG = chart(1, c.stage, c.style);
        Note note(0, 3);
        ASSERT_NE(note.graphic(), nullptr);
        if (!c.sheet) {
            EXPECT_NE(note.graphic()->key().find("notetypes/normal"), std::string::npos);
            continue;
        }
        EXPECT_NE(note.graphic()->key().find(c.sheet), std::string::npos) << note.graphic()->key();
        EXPECT_EQ(animName(note), "redScroll");
        EXPECT_EQ(note.animation().frameIndex(), 7);
        // Pixel cells are enlarged six times instead of shrunk to seventy percent: 17 px become
        // 102.
        EXPECT_DOUBLE_EQ(note.width, 17 * 6);
        EXPECT_FALSE(note.antialiasing) << "the pixel skin leaves antialiasing alone";
        EXPECT_FALSE(note.animation().exists("luckyr"));
    }
}

TEST_F(NoteTest, PixelSustainPiecesUseTheEndsSheet) {
    PlayState::SONG = chart(1, std::nullopt, "pixel");
    // Two pieces give one middle and one end. Building the second piece is what changes the first
    // to "bluehold".
    auto notes = chain(0, 1, 2);
    EXPECT_NE(notes[1]->graphic()->key().find("arrowEnds"), std::string::npos);
    EXPECT_EQ(animName(*notes[1]), "bluehold");
    EXPECT_EQ(notes[1]->animation().frameIndex(), 1);
    EXPECT_EQ(animName(*notes[2]), "blueholdend");
    EXPECT_EQ(notes[2]->animation().frameIndex(), 5);
    EXPECT_DOUBLE_EQ(notes[2]->width, 7 * 6);
}

TEST_F(NoteTest, StatusEffectNotesShowTheirOwnAnimation) {
    const char* expected[] = {"luckyp", "luckyb", "luckyg", "luckyr"};
    for (int lane = 0; lane < 4; ++lane) {
        Note note(0, lane, nullptr, false, false, false, 0, "normal", true);
        EXPECT_EQ(animName(note), expected[lane]);
        // Searching backwards from position 0 can only match at the very start, so this is a
        // prefix test.
        EXPECT_EQ(note.frame()->name.rfind("lNote", 0), 0u) << note.frame()->name;
    }
    // A lane outside 0–3 starts no animation, with or without the flag.
    EXPECT_EQ(Note(0, 5, nullptr, false, false, false, 0, "normal", true).animation().curAnim(),
              nullptr);
    Note outside(0, -1);
    EXPECT_EQ(outside.animation().curAnim(), nullptr);
    // The position formula has no range check, so lane -1 lands one lane width to the left, at
    // -62.
    EXPECT_DOUBLE_EQ(outside.x, 50 - 112);
}

TEST_F(NoteTest, PreviewNotesUseTheHeroSkinWhateverTheChartSays) {
    // The chart asks for pixels and the save holds an offset of 100, so a preview note that read
    // either one would fail below. The stage still counts, but only for the lift of the sustain
    // piece.
    PlayState::SONG = chart(1, "jesterbg", "pixel");
    save().set("offset", 100);
    // The preview skin is looked up without a library: found in "shared" once a level is set.
    Paths::setCurrentLevel("week1");
    Note head(0, 0, nullptr, false, true, false, 0, "quorvnotes");
    ASSERT_NE(head.graphic(), nullptr);
    EXPECT_NE(head.graphic()->key().find("notetypes/heronotes"), std::string::npos);
    EXPECT_FALSE(head.animation().exists("luckyp"));
    // The predecessor has to be a shared note, so a second preview head is made here instead of
    // using the local one.
    auto piece = std::make_shared<Note>(
        150, 0, std::make_shared<Note>(head.strumTime, 0, nullptr, false, true), true, true);
    // 30 px further right than a piece in play; the stage still lifts it 35 px.
    EXPECT_DOUBLE_EQ(piece->x, 50 + 56 - 17.5 + 30);
    EXPECT_DOUBLE_EQ(piece->y, -2000 - 35);
}

TEST_F(NoteTest, QuantisationColoursByBeatAndTurnsTheArrow) {
    struct Case {
        double beat;
        // An index into the colour names below, in the same order as the lanes.
        int colour;
    };
    // Only the place within the beat matters: whole beats are red, halves blue, quarters green and
    // the other fractions purple. The tiny 1e-9 counts as beat zero because of the rounding.
    const std::vector<Case> cases = {
        {0, 3},    {2, 3},       {1.5, 1},          {1.0 / 3, 0},
        {0.25, 2}, {1.0 / 6, 0}, {0.125, 0},        {1.0 / 16, 0},
        {0.75, 2}, {2.0 / 3, 0}, {5.0 / 12 + 4, 0}, {1e-9, 3}, // rounds to a whole forty-eighth
    };
    // The angle of each lane's arrow. A note borrows the picture of another colour and turns by
    // the difference, so it still points its own way. On beat 1.5 in lane 0 the colour is blue,
    // and -90 + 180 turns it by 90. When colour and lane agree, the turn is 0.
    const int angles[] = {180, 90, 270, 0};
    const char* names[] = {"purple", "blue", "green", "red"};
    save().set("stepMania", true);
    for (const Case& c : cases) {
        for (int lane = 0; lane < 4; ++lane) {
            SCOPED_TRACE("beat " + std::to_string(c.beat) + " lane " + std::to_string(lane));
            Note note(0, lane, nullptr, false, false, false, c.beat);
            EXPECT_EQ(note.originColor, c.colour);
            EXPECT_EQ(animName(note), std::string(names[c.colour]) + "Scroll");
            EXPECT_EQ(note.localAngle, -angles[c.colour] + angles[lane]);
            EXPECT_EQ(note.originAngle, note.localAngle);
        }
    }
    // Quantising replaces the status-effect animation.
    EXPECT_EQ(animName(Note(0, 0, nullptr, false, false, false, 1.5, "normal", true)),
              "blueScroll");
}

TEST_F(NoteTest, NoQuantisationWhileAModchartRunsOrWhenSwitchedOff) {
    PlayState running;
    running.executeModchart = true;
    save().set("stepMania", true);
    // The static pointer refers to an object on this test's stack, so it must be cleared again
    // before the test ends.
    PlayState::instance = &running;
    Note scripted(0, 0, nullptr, false, false, false, 1.5);
    EXPECT_EQ(scripted.originColor, 0);
    EXPECT_EQ(scripted.localAngle, 0);
    // The flag is read when a note is built: the next note is quantised, while the one made
    // earlier keeps its lane colour.
    running.executeModchart = false;
    EXPECT_EQ(Note(0, 0, nullptr, false, false, false, 1.5).originColor, 1);
    PlayState::instance = nullptr;
    save().set("stepMania", false);
    EXPECT_EQ(Note(0, 0, nullptr, false, false, false, 1.5).originColor, 0);
}

TEST_F(NoteTest, SustainChainsTakeTheHeadsColourButNotItsAngle) {
    save().set("stepMania", true);
    auto head = std::make_shared<Note>(0, 0, nullptr, false, false, false, 1.5);
    // The helper takes no beat, so its result only supplies four slots. Each slot is then
    // replaced, to make the whole chain hang from the quantised head.
    auto notes = chain(0, 0, 3, nullptr);
    notes[0] = head;
    std::shared_ptr<Note> prev = head;
    for (int i = 1; i < 4; ++i) {
        // One step at 100 bpm lasts 60000 / 100 / 4 = 150 ms. Each piece gets its colour from the
        // note before it, so the head's blue is handed down link by link, though no beat is passed
        // here.
        notes[size_t(i)] = std::make_shared<Note>(150.0 * i, 0, prev, true);
        prev = notes[size_t(i)];
    }
    for (int i = 1; i < 4; ++i) {
        const Note& piece = *notes[size_t(i)];
        EXPECT_EQ(piece.originColor, 1);
        // The head turned by -90 + 180 = 90. The piece remembers that in originAngle but stays
        // upright, since a turned trail would lie across the lane.
        EXPECT_EQ(piece.originAngle, 90);
        EXPECT_EQ(piece.localAngle, 0);
        EXPECT_EQ(animName(piece), i == 3 ? "blueholdend" : "bluehold");
        EXPECT_EQ(&piece.prevNote(), notes[size_t(i - 1)].get());
    }
}

// Pieces: a middle piece is stretched to cover 1 + D pixels, D being one step of travel.
TEST_F(NoteTest, SustainPieceGeometryFollowsTempoAndScrollSpeed) {
    struct Case {
        double bpm, setting, chartSpeed;
        double stepDistance; // D
        int middleYOff;
    };
    // D is 0.45 px per ms times the step length times the speed rounded to two decimals. At 100
    // bpm with speed 2.35 that is 0.45 × 150 × 2.35 = 158.625, and 2.004 counts as 2. The y offset
    // grows by about half of what D gains: from D = 45 to 112.5 it goes from -21 to 13.
    const std::vector<Case> cases = {
        {100, 1, 2.3456, 158.625, 36}, // the setting at 1 takes the chart's speed, rounded
        {100, 1.5, 2.3456, 101.25, 7}, {150, 1, 1, 45, -21},
        {200, 3, 1, 101.25, 7},        {120, 2.004, 1, 112.5, 13},
    };
    std::printf("bpm   speed  D        head w×h    middle w×h      middle x  yOff  tail w×h    "
                "tail x  yOff\n");
    for (const Case& c : cases) {
        SCOPED_TRACE("bpm " + std::to_string(c.bpm) + " speed " + std::to_string(c.setting));
        // Tempo, speed and chart must all be set before the chain is built, since the pieces are
        // stretched during construction.
        Conductor::changeBPM(c.bpm);
        PlayStateChangeables::scrollSpeed = c.setting;
        PlayState::SONG = chart(c.chartSpeed);
        EXPECT_DOUBLE_EQ(Note::stepDistance(), c.stepDistance);
        auto notes = chain(1000, 1, 3);
        const Note& head = *notes[0];
        const Note& middle = *notes[1];
        const Note& tail = *notes[3];
        EXPECT_DOUBLE_EQ(head.width, 112);
        EXPECT_DOUBLE_EQ(head.height, 112);
        EXPECT_NEAR(middle.height, 1 + c.stepDistance, 1e-9);
        // The second middle piece was stretched when the tail was built, so each middle piece has
        // to come out the same height.
        EXPECT_NEAR(notes[2]->height, 1 + c.stepDistance, 1e-9);
        // Stretching works on the height alone, and the width stays the same at every tempo and
        // speed.
        EXPECT_DOUBLE_EQ(middle.width, 35);
        EXPECT_EQ(middle.noteYOff, c.middleYOff);
        // The end piece is only scaled, never stretched, so its height of 44.8 does not depend on
        // D.
        EXPECT_DOUBLE_EQ(tail.height, 64 * 0.7);
        EXPECT_EQ(tail.noteYOff, -10);
        for (size_t i = 1; i < notes.size(); ++i) {
            // From the lane's left edge at 162, half a head's width goes right and half a piece's
            // width goes back left, giving 200.5.
            EXPECT_DOUBLE_EQ(notes[i]->x, 50 + 112 + 56 - 17.5); // centred on the lane
            EXPECT_DOUBLE_EQ(notes[i]->alpha(), 0.6);
            EXPECT_DOUBLE_EQ(notes[i]->strumTime, 1000 + Conductor::stepCrochet * double(i));
        }
        std::printf("%-5g %-6g %-8g %5.1f×%-5.1f %5.1f×%-9.4f %-9g %-5d %5.1f×%-5.1f %-7g %d\n",
                    c.bpm, c.setting, c.stepDistance, head.width, head.height, middle.width,
                    middle.height, middle.x, middle.noteYOff, tail.width, tail.height, tail.x,
                    tail.noteYOff);
    }
}

TEST_F(NoteTest, SustainPieceWithoutAPreviousNoteStretchesItself) {
    PlayStateChangeables::scrollSpeed = 2;
    // With no predecessor the piece is its own previous note, so the step that stretches the
    // previous piece works on the piece itself. It ends up as a middle, 1 + 135 = 136 px high, and
    // not as an end.
    Note lone(0, 2, nullptr, true);
    EXPECT_EQ(animName(lone), "greenhold");
    EXPECT_NEAR(lone.height, 1 + 0.45 * 150 * 2, 1e-9);
}

TEST_F(NoteTest, DownscrollFlipsPiecesAndTheJesterStageLiftsThem) {
    save().set("downscroll", true);
    PlayState::SONG = chart(1, "jesterbg");
    auto notes = chain(0, 0, 1);
    EXPECT_FALSE(notes[0]->flipY);
    // Only sustain pieces are flipped and lifted. The head keeps its orientation and its height,
    // whatever the scroll direction or stage.
    EXPECT_TRUE(notes[1]->flipY);
    EXPECT_DOUBLE_EQ(notes[0]->y, -2000);
    EXPECT_DOUBLE_EQ(notes[1]->y, -2000 - 35);
    PlayState::SONG = chart(1, "stage");
    EXPECT_DOUBLE_EQ(chain(0, 0, 1)[1]->y, -2000);
}

struct Window {
    int early, late; // largest and smallest whole-ms (strum time − song position) that hit
};

// Probes the note every millisecond around its strum time.
Window probe(Note& note) {
    // The limits start crossed over, so the first hit replaces both. A note that is never hittable
    // keeps these extreme values.
    Window w{INT32_MIN, INT32_MAX};
    // A positive d is a press before the note's time. The loop therefore runs backwards through
    // the song, from 400 ms late to 400 ms early, and needs canBeHit to follow the position on
    // each update without sticking. The range exceeds the widest limit in the table, 333.
    for (int d = -400; d <= 400; ++d) {
        Conductor::songPosition = note.strumTime - d;
        note.update(0);
        if (note.canBeHit) {
            w.early = std::max(w.early, d);
            w.late = std::min(w.late, d);
        }
    }
    return w;
}

TEST_F(NoteTest, HitWindowPerSafeFrames) {
    struct Row {
        int frames;
        Window normal, sustain, lucky;
    };
    // Ten frames at sixty per second last 166.67 ms, so whole milliseconds up to 166 hit. A
    // sustain piece gets half of that early, 83, and all of it late. A status note gets three
    // tenths early, where 49 hits and exactly 50 misses, and half late. The limits grow in
    // proportion to the frames.
    const std::vector<Row> rows = {
        {10, {166, -166}, {83, -166}, {49, -83}},
        {5, {83, -83}, {41, -83}, {24, -41}},
        {20, {333, -333}, {166, -333}, {99, -166}},
    };
    auto head = std::make_shared<Note>(1000, 0);
    head->mustPress = true;
    Note piece(1000, 0, head, true);
    piece.mustPress = true;
    Note lucky(1000, 0);
    lucky.mustPress = true;
    // Setting the flag after construction is enough, because the window is chosen in update.
    lucky.luckyAnim = true;
    std::printf("frames  window  normal      sustain     status\n");
    for (int frames : {1, 2, 5, 8, 10, 12, 15, 20}) {
        // The safe frames are global, so the same three notes can be probed again under each
        // setting without being rebuilt.
        Conductor::applySafeFrames(frames);
        Window n = probe(*head), s = probe(piece), l = probe(lucky);
        std::printf("%-7d %-7g %+4d/%-+6d %+4d/%-+6d %+4d/%+d\n", frames,
                    Conductor::timeScale * 166, n.early, n.late, s.early, s.late, l.early, l.late);
        // Only 5, 10 and 20 frames have expected values; the other counts are just printed.
        for (const Row& r : rows) {
            if (r.frames != frames) {
                continue;
            }
            SCOPED_TRACE(frames);
            EXPECT_EQ(n.early, r.normal.early);
            EXPECT_EQ(n.late, r.normal.late);
            EXPECT_EQ(s.early, r.sustain.early);
            EXPECT_EQ(s.late, r.sustain.late);
            EXPECT_EQ(l.early, r.lucky.early);
            EXPECT_EQ(l.late, r.lucky.late);
        }
    }
}

TEST_F(NoteTest, OpponentNotesAreHitWhenTheirTimeComesAndNeverHittable) {
    Note note(500, 1);
    // The value just below 500 shows that the hit does not come early, and the check at exactly
    // 500 shows that the limit itself counts.
    for (double pos : {0.0, 400.0, 499.999}) {
        Conductor::songPosition = pos;
        note.update(1.0 / 60);
        EXPECT_FALSE(note.wasGoodHit) << pos;
        EXPECT_FALSE(note.canBeHit);
    }
    Conductor::songPosition = 500;
    note.update(1.0 / 60);
    EXPECT_TRUE(note.wasGoodHit);
    Conductor::songPosition = 0; // stays hit
    note.update(1.0 / 60);
    EXPECT_TRUE(note.wasGoodHit);
    EXPECT_FALSE(note.canBeHit);
}

TEST_F(NoteTest, AngleAndFadingEachFrame) {
    Note note(0, 0);
    note.modAngle = 45;
    note.localAngle = 90;
    note.update(0);
    EXPECT_EQ(note.angle, 135);
    // While a script drives the note, its own angle is left out: 45 alone instead of 45 + 90.
    note.modifiedByLua = true;
    note.update(0);
    EXPECT_EQ(note.angle, 45);

    // A broken chain dims, unless a script drives the note.
    note.sustainActive = false;
    note.update(0);
    EXPECT_DOUBLE_EQ(note.alpha(), 1);
    note.modifiedByLua = false;
    note.update(0);
    EXPECT_DOUBLE_EQ(note.alpha(), 0.3);

    Note late(0, 1);
    late.mustPress = true;
    // A player's note that is too late dims, but wasGoodHit takes precedence, as the second note
    // shows.
    late.tooLate = true;
    late.update(0);
    EXPECT_DOUBLE_EQ(late.alpha(), 0.3);
    Note hit(0, 1);
    hit.mustPress = true;
    hit.tooLate = true;
    hit.wasGoodHit = true;
    hit.update(0);
    EXPECT_DOUBLE_EQ(hit.alpha(), 1);
}

TEST_F(NoteTest, LongChainsReleaseWithoutDeepRecursion) {
    std::shared_ptr<Note> last;
    for (int i = 0; i < 6000; ++i) {
        // Every note, head or piece, is given the one before it, so the 6000 notes form one chain
        // hanging from the last. Each third one is a head.
        last = std::make_shared<Note>(i, i % 4, last, i % 3 != 0);
    }
    std::weak_ptr<Note> watch = last;
    // Released on a thread with a small stack: one frame per note would overflow it.
    pthread_attr_t attr;
    pthread_attr_init(&attr);
    pthread_attr_setstacksize(&attr, 512 * 1024);
    pthread_t thread;
    // The lambda captures nothing, so it converts to the plain function pointer that
    // pthread_create needs.
    auto release = [](void* chain) -> void* {
        static_cast<std::shared_ptr<Note>*>(chain)->reset();
        return nullptr;
    };
    ASSERT_EQ(pthread_create(&thread, &attr, release, &last), 0);
    // The thread works on a local variable of this test, so it has to finish before the check
    // below and before the variable goes away.
    pthread_join(thread, nullptr);
    pthread_attr_destroy(&attr);
    EXPECT_TRUE(watch.expired());
}

} // namespace
