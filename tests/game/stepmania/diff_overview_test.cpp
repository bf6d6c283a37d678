#include "stepmania_fixture.hpp"

#include "engine/input/keys.hpp"
#include "game/actors/Note.hpp"
#include "game/menus/SongMetadata.hpp"
#include "game/overlays/DiffOverview.hpp"
#include "game/shell/SongData.hpp"

#include <algorithm>

namespace {

using stepmania_test::GameFolderTest;

NoteEntry entry(double time, int32_t lane, double sustain = 0) {
    NoteEntry note;
    note.strumTime = time;
    note.lane = lane;
    note.sustainLength = sustain;
    return note;
}

SectionData section(bool mustHit, std::vector<NoteEntry> notes) {
    SectionData s;
    s.mustHitSection = mustHit;
    s.lengthInSteps = 16;
    s.sectionNotes = std::move(notes);
    return s;
}

// A chart of a song whose audio the pack holds, at 120 beats a minute (a step is 125 ms).
std::shared_ptr<SongData> chartOf(std::vector<SectionData> sections) {
    auto chart = std::make_shared<SongData>();
    chart->song = "relinked";
    chart->bpm = 120;
    chart->speed = 1;
    chart->needsVoices = true;
    chart->notes = std::move(sections);
    return chart;
}

class DiffOverviewTest : public GameFolderTest {
protected:
    // The freeplay list with `chart` as the selected song's chart of the current difficulty,
    // and the overview opened over it the way the list reopens it.
    std::shared_ptr<DiffOverview> openOver(std::shared_ptr<SongData> chart) {
        list = start<FreeplayState>();
        game->step();
        const std::string name =
            FreeplayState::songs.at(size_t(FreeplayState::curSelected))->songName;
        FreeplayState::songData[name][size_t(FreeplayState::curDifficulty)] = std::move(chart);
        FreeplayState::openedPreview = true;
        list->changeSelection(0);
        game->step();
        return overview();
    }
    std::shared_ptr<DiffOverview> overview() {
        return std::dynamic_pointer_cast<DiffOverview>(list->subState());
    }

    std::shared_ptr<FreeplayState> list;
};

TEST_F(DiffOverviewTest, ShowsOnlyThePlayersNotesWithTheirHoldPieces) {
    auto preview =
        openOver(chartOf({section(true, {entry(-50, 0), entry(1000, 5), entry(2000, 2, 312.5)}),
                          section(false, {entry(3000, 1), entry(4000, 6)})}));
    ASSERT_TRUE(preview);
    EXPECT_TRUE(FreeplayState::openedPreview);

    struct Seen {
        double time;
        int32_t lane;
        bool sustain;
        bool operator==(const Seen&) const = default;
    };
    std::vector<Seen> seen;
    for (const auto& note : preview->unspawnNotes) {
        seen.push_back({note->strumTime, note->noteData, note->isSustainNote});
        EXPECT_TRUE(note->mustPress);
        // The preview skin is found over the list, before any song has been played.
        EXPECT_GT(note->numFrames(), 0);
    }
    // The early note starts at 0; a 2.5-step hold gets two pieces a step apart; lane 6 of an
    // unmarked section is the player's lane 2; the opponent's notes are gone.
    const std::vector<Seen> expected{
        {0, 0, false}, {2000, 2, false}, {2125, 2, true}, {2250, 2, true}, {4000, 2, false}};
    EXPECT_EQ(seen, expected);
    EXPECT_EQ(preview->unspawnNotes[1]->sustainLength, 312.5);
    EXPECT_EQ(preview->unspawnNotes[0]->baseStrum, -50);

    // The receptors stand right of the middle, a lane apart.
    ASSERT_EQ(DiffOverview::playerStrums->length(), 4);
    const auto& receptors = DiffOverview::playerStrums->members();
    for (int i = 0; i < 4; ++i) {
        EXPECT_NEAR(receptors[size_t(i)]->x, Note::swagWidth * i + 50 + engine::G::width() / 2.0,
                    1e-6);
        EXPECT_NEAR(receptors[size_t(i)]->y, preview->strumLine->y - 10, 1e-6);
    }
    // The instrumental plays as the music.
    ASSERT_TRUE(engine::G::sound().music());
    EXPECT_NE(engine::G::sound().music()->data()->name().find("relinked/Inst"), std::string::npos);
}

TEST_F(DiffOverviewTest, NotesEnterTheScreenOnePerFrameAfterTheOpeningFrames) {
    std::vector<NoteEntry> close;
    for (int i = 0; i < 20; ++i) {
        close.push_back(entry(1000 + 10 * i, i % 4));
    }
    auto preview = openOver(chartOf({section(true, close)}));
    ASSERT_TRUE(preview);
    while (preview->frames < DiffOverview::openingFrames) {
        EXPECT_EQ(preview->notes->length(), 0);
        game->step();
    }
    for (int frame = 1; frame <= 3; ++frame) {
        game->step();
        EXPECT_EQ(preview->notes->length(), frame);
    }
}

TEST_F(DiffOverviewTest, SpaceHeldThroughTheOpeningClosesOnTheNextFrameAndHandsBackTheList) {
    auto preview = openOver(chartOf({section(true, {entry(5000, 1)})}));
    ASSERT_TRUE(preview);
    engine::Input::inject(engine::scripted::keyDown(engine::Key::SPACE));
    engine::Input::feedInjected();
    while (preview->frames < DiffOverview::openingFrames) {
        game->step();
        EXPECT_FALSE(preview->stopInput);
    }
    game->step();
    EXPECT_TRUE(preview->stopInput);
    EXPECT_FALSE(FreeplayState::openedPreview);
    engine::Input::inject(engine::scripted::keyUp(engine::Key::SPACE));
    engine::Input::feedInjected();

    // It fades out over a second and then goes, so the list gets its keys back.
    ASSERT_TRUE(stepUntil([&] { return !list->subState(); }, 90));
    const int32_t before = FreeplayState::curSelected;
    tap({engine::Key::DOWN});
    EXPECT_NE(FreeplayState::curSelected, before);
}

TEST_F(DiffOverviewTest, ASongWithoutThatChartShowsNothingAndGoes) {
    auto preview = openOver(nullptr);
    ASSERT_TRUE(preview);
    EXPECT_FALSE(preview->SONG);
    EXPECT_TRUE(preview->unspawnNotes.empty());
    EXPECT_FALSE(FreeplayState::openedPreview);
    EXPECT_TRUE(stepUntil([&] { return !list->subState(); }, 90));
}

TEST_F(DiffOverviewTest, ChangingTheSelectionWhileOpenReopensItForTheNewSong) {
    auto first = openOver(chartOf({section(true, {entry(5000, 1)})}));
    ASSERT_TRUE(first);
    ASSERT_GT(FreeplayState::songs.size(), 1u);
    list->changeSelection(1);
    game->step();
    auto second = overview();
    ASSERT_TRUE(second);
    EXPECT_NE(second, first);
    const std::string name = FreeplayState::songs.at(size_t(FreeplayState::curSelected))->songName;
    EXPECT_EQ(second->SONG, FreeplayState::songData[name][size_t(FreeplayState::curDifficulty)]);
}

} // namespace

TEST_F(DiffOverviewTest, VocalsResyncPastTwentyMsAndNotesRiseIntoTheReceptors) {
    auto preview = openOver(chartOf({section(true, {entry(1500, 2)})}));
    ASSERT_TRUE(preview);
    while (preview->frames < DiffOverview::openingFrames) {
        game->step();
    }
    game->steps(10);
    ASSERT_TRUE(preview->vocals && preview->vocals->playing());
    auto& music = *engine::G::sound().music();

    // On a new step the clock is checked against the music: 15 ms off is left alone, 25 ms
    // brings the clock and the vocals back to the music.
    for (const double drift : {15.0, 25.0}) {
        SCOPED_TRACE(drift);
        // The music moves on a frame before the overview looks at it.
        const double behind = music.time() + 1000.0 / 60 - drift;
        Conductor::songPosition = behind;
        preview->oldStep = -1;
        game->step();
        const double moved = Conductor::songPosition - behind;
        if (drift < 20) {
            EXPECT_NEAR(moved, 1000.0 / 60, 1e-6);
        } else {
            EXPECT_GE(moved, drift + 1000.0 / 60 - 1e-6);
            EXPECT_NEAR(preview->vocals->time(), music.time(), 1000.0 / 60 + 1);
        }
    }

    // The note rises to its receptor and leaves there, as the player would have hit it.
    ASSERT_EQ(preview->notes->length(), 1);
    auto note = preview->notes->members().front();
    const auto& receptor = *DiffOverview::playerStrums->members()[2];
    preview->vocals->setVolume(0.5);
    double lastY = note->y + 1;
    while (note->alive && Conductor::songPosition < 2000) {
        EXPECT_LT(note->y, lastY) << "rising";
        EXPECT_NEAR(note->y, receptor.y - 0.45 * (Conductor::songPosition - 1500), 1e-6);
        EXPECT_EQ(note->x, receptor.x);
        lastY = note->y;
        game->step();
    }
    EXPECT_FALSE(note->alive);
    EXPECT_TRUE(note->wasGoodHit);
    EXPECT_NEAR(Conductor::songPosition, 1500, 40);
    EXPECT_EQ(preview->notes->length(), 0);
    EXPECT_DOUBLE_EQ(preview->vocals->volume(), 1);
}
