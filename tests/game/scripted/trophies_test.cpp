// Trophies at the end of the instrumental: which flags each song earns by its rules, the
// pop-ups, the lifetime miss total, nothing at all while a replay plays back, and what follows
// two seconds later.
#include "engine/scene/camera.hpp"
#include "engine/scene/sprite.hpp"
#include "game/overlays/DialogueBox.hpp"
#include "scripted_fixture.hpp"

#include <set>

using namespace scripted_test;

namespace {

// Save keys read by flagsSet() and cleared between the rows of the first test. The key
// "alleffects" is not among them and is checked on its own.
const char* const kFlags[] = {"iron",        "ironfc",   "xbeat",      "xbeatfc", "explosion",
                              "explosionfc", "relinked", "relinkedfc", "jester",  "tobren"};

// The trophy pop-ups on the state.
std::vector<std::shared_ptr<engine::Sprite>> popups(const PlayState& state) {
    // A pop-up is recognised by "unlocked" in the key of its graphic. Members that are not
    // sprites, or have no graphic yet, are passed over. A pop-up that has slid out again is still
    // found, because it stays a member.
    std::vector<std::shared_ptr<engine::Sprite>> found;
    for (const auto& member : state.members()) {
        auto sprite = std::dynamic_pointer_cast<engine::Sprite>(member);
        if (sprite && sprite->graphic() &&
            sprite->graphic()->key().find("unlocked") != std::string::npos) {
            found.push_back(sprite);
        }
    }
    return found;
}

// Collects the flags that are true, so a test can compare the whole set and notice a trophy too
// many as well as one missing.
std::set<std::string> flagsSet() {
    std::set<std::string> set;
    for (const char* flag : kFlags) {
        if (engine::G::save().data()[flag].toBool()) {
            set.insert(flag);
        }
    }
    return set;
}

class TrophiesTest : public ScriptedTest {};

} // namespace

TEST_F(TrophiesTest, SongsAwardTheirTrophiesByTheirRules) {
    // One finished song: the misses and "ghost" setting it ends with, the battle health left, and
    // the exact flags expected. The rows differ in few values to show each rule: "skirmish" earns
    // "jester" at health 100 with no misses, but nothing at 99.5 or with one miss. "tobren"
    // appears just in the two rows where ghost is off and there are no misses.
    struct Case {
        const char* song;
        int misses;
        bool ghost;
        double boxHealth;
        std::set<std::string> earned;
    };
    const Case cases[] = {
        {"iron-will", 0, false, 100, {"iron", "ironfc", "tobren"}},
        {"iron-will", 2, true, 100, {"iron"}},
        {"xbeat", 0, true, 100, {"xbeat", "xbeatfc"}},
        {"volatile", 0, true, 100, {"explosion", "explosionfc"}},
        {"relinked", 1, true, 100, {"relinked"}},
        {"skirmish", 0, true, 99.5, {}},
        {"skirmish", 0, true, 100, {"jester"}},
        {"skirmish", 1, true, 100, {}},
        {"warmup", 0, false, 100, {"tobren"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.song) + " misses " + std::to_string(c.misses));
        auto state = playSong(c.song);
        // These values go in after the song is loaded and before checkfortrophy(), which judges by
        // them.
        save().set("ghost", c.ghost);
        save().set("totalmiss", 0);
        PlayState::misses = c.misses;
        state->healthBattle = c.boxHealth;
        state->checkfortrophy();
        EXPECT_EQ(flagsSet(), c.earned);
        // One pop-up for each flag earned: the first row expects three, the "skirmish" rows that
        // earn nothing expect none.
        EXPECT_EQ(popups(*state).size(), c.earned.size());
        // The total was set to 0 above, so afterwards it equals this song's misses.
        EXPECT_EQ(save()["totalmiss"].toInt(), c.misses);
        EXPECT_FALSE(state->canPause);
        EXPECT_EQ(engine::G::sound().music()->volume(), 0);
        // Flags left set would spill into the next row: the second "iron-will" row would still
        // find "ironfc" and "tobren" from the first.
        for (const char* flag : kFlags) {
            save().set(flag, false);
        }
    }
}

TEST_F(TrophiesTest, EarnedOrUnknownFlagsAreNotShownAgain) {
    auto state = playSong("iron-will");
    // With ghost on, "tobren" stays out of the way, so the two iron flags alone decide the result.
    save().set("ghost", true);
    save().set("iron", true);
    // No misses would earn "ironfc", but a key the save does not hold is neither shown nor
    // created.
    save().remove("ironfc");
    PlayState::misses = 0;
    state->checkfortrophy();
    EXPECT_TRUE(popups(*state).empty());
    EXPECT_FALSE(save().has("ironfc"));
}

TEST_F(TrophiesTest, NothingIsAwardedWhileAReplayPlaysBack) {
    auto state = playSong("iron-will");
    save().set("ghost", false);
    // 997 and 3 misses would make 1000, which shows the milestone in normal play. Here both the
    // total and the pop-up must stay as they were.
    save().set("totalmiss", 997);
    PlayState::misses = 3;
    PlayState::loadRep = true;
    state->checkfortrophy();
    EXPECT_TRUE(flagsSet().empty());
    EXPECT_EQ(save()["totalmiss"].toInt(), 997);
    EXPECT_TRUE(popups(*state).empty());
    // Nor during play: all eight effects at once earn nothing while watching.
    for (auto* icon :
         {&state->luckicon, &state->speedicon, &state->blindicon, &state->weakicon,
          &state->stronkicon, &state->invisicon, &state->poisonicon, &state->regenicon}) {
        (*icon)->setAlpha(1);
    }
    // The effects are looked at during a frame, not in checkfortrophy(), so one has to run before
    // the flag is checked.
    game->step(1.0 / 60);
    EXPECT_FALSE(save()["alleffects"].toBool());
    EXPECT_TRUE(popups(*state).empty());
    // The song still ends.
    hold(2.1);
    EXPECT_TRUE(state->endingSong);
}

TEST_F(TrophiesTest, TheMissMilestoneShowsOnTheSongThatReachesIt) {
    // The pop-up belongs to the song that takes the total from below 1000 to 1000 or more. 997 + 3
    // lands on it and 998 + 3 = 1001 steps over it; 990 + 3 = 993 falls short, and 1001 was
    // already past it.
    struct Case {
        int before;
        int misses;
        bool shown;
    };
    const Case cases[] = {
        {997, 3, true}, {998, 3, true}, {990, 3, false}, {1001, 5, false}, {0, 0, false}};
    auto state = playSong("warmup");
    // Keeps "tobren" from adding a pop-up of its own on "warmup".
    save().set("ghost", true);
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.before) + " + " + std::to_string(c.misses));
        // All rows share one state and earlier pop-ups remain among its members, so each row
        // counts only what it added.
        const size_t shown = popups(*state).size();
        save().set("totalmiss", c.before);
        PlayState::misses = c.misses;
        state->checkfortrophy();
        EXPECT_EQ(save()["totalmiss"].toInt(), c.before + c.misses);
        EXPECT_EQ(popups(*state).size() - shown, c.shown ? 1u : 0u);
    }
}

TEST_F(TrophiesTest, PopupSlidesInAndOutAndTheSongEndsTwoSecondsLater) {
    auto state = playSong("relinked");
    save().set("ghost", true);
    PlayState::misses = 0;
    state->checkfortrophy();
    const auto shown = popups(*state);
    // A clean "relinked" earns both "relinked" and "relinkedfc".
    ASSERT_EQ(shown.size(), 2u);
    const auto popup = shown.front();
    EXPECT_EQ(popup->x, -600);
    EXPECT_EQ(popup->y, 10);
    EXPECT_EQ(popup->cameras->front(), state->camHUD);
    // The holds add up from the trophy check: at 1.1 seconds the pop-up is in place, at 1.95 the
    // song has not ended, at 2.05 it has, and at 2.65 the pop-up is back at its starting x.
    hold(1.1);
    EXPECT_EQ(popup->x, 10);
    EXPECT_FALSE(state->endingSong);
    hold(0.85);
    EXPECT_FALSE(state->endingSong);
    hold(0.1);
    EXPECT_TRUE(state->endingSong);
    hold(0.6);
    EXPECT_EQ(popup->x, -600);
    // Sliding out does not remove the pop-up from the state.
    EXPECT_TRUE(state->members().end() !=
                std::find(state->members().begin(), state->members().end(), popup));
}

TEST_F(TrophiesTest, XbeatEndsOnTheOpponentsClosingPose) {
    auto state = playSong("xbeat");
    state->checkfortrophy();
    // The pose is expected one frame after the check, well before the two seconds to the end of
    // the song are over.
    game->step(1.0 / 60);
    EXPECT_EQ(PlayState::rival->animation().name(), "bruh");
}

TEST_F(TrophiesTest, StoryIronWillGoesToTheOutroDialogue) {
    PlayState::isStoryMode = true;
    PlayState::storyWeek = 1;
    PlayState::aaaaaaaaaaaaaa = false;
    auto state = playSong("iron-will");
    // A conversation of a single line, given to the state before the check so the outro has a box
    // to open.
    state->doof2 = std::make_shared<DialogueBox>(false, std::vector<std::string>{":hero:beep"});
    state->checkfortrophy();
    // Just past the two-second wait.
    hold(2.05);
    ASSERT_TRUE(state->cutsceneBackdrop);
    EXPECT_EQ(state->cutsceneBackdrop->alpha(), 1);
    EXPECT_EQ(state->cutsceneBackdrop->cameras->front(), state->camHUD);
    EXPECT_EQ(state->cutsceneBackdrop->scale.x, 3);
    const auto& members = state->members();
    const auto backdrop = std::find(members.begin(), members.end(), state->cutsceneBackdrop);
    const auto box = std::find(members.begin(), members.end(), state->doof2);
    // This also covers a missing backdrop: its iterator would then be end(), which cannot be less
    // than that of a box that was found.
    ASSERT_NE(box, members.end());
    EXPECT_LT(backdrop, box);
    // The box ends the song when its conversation is over.
    EXPECT_FALSE(state->endingSong);
}

TEST_F(TrophiesTest, OutroWithoutADialogueBoxEndsTheSongAtOnce) {
    PlayState::isStoryMode = true;
    PlayState::storyWeek = 1;
    PlayState::aaaaaaaaaaaaaa = false;
    auto state = playSong("iron-will");
    // Same story setup as above, but with no box there is no conversation whose end could finish
    // the song.
    state->doof2.reset();
    state->checkfortrophy();
    hold(2.05);
    EXPECT_TRUE(state->endingSong);
}
