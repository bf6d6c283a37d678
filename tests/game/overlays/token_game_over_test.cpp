// The battle and dialogue game-over screens frame by frame: the token's break with its cues
// firing once each, the typed lines, the pictures, and retrying.
#include "overlay_fixture.hpp"

#include "engine/fx/timer.hpp"
#include "engine/text/type_text.hpp"
#include "game/overlays/GameOverBattle.hpp"
#include "game/overlays/GameOverDialogue.hpp"
#include "game/shell/Song.hpp"

#include <algorithm>
#include <map>

namespace {

using engine::Key;

// 120 updates a second: each frame of the 24 fps break stays on screen for five of them.
constexpr double fastFrame = 1.0 / 120;

class TokenGameOverTest : public overlay_test::SongOverlayTest {
protected:
    // Steps until the break reaches `frame` (at most 5 s), noting in which frame each cue sound
    // started.
    void breakUntil(engine::Sprite& token, int frame) {
        for (int i = 0; i < 600; ++i) {
            const auto* anim = token.animation().curAnim();
            if (!anim || anim->curFrame() >= frame) {
                return;
            }
            step({}, fastFrame);
            const int shown = token.animation().curAnim()->curFrame();
            for (const char* key : {"break1", "break2"}) {
                for (int n = sounds.fresh(key); n > 0; --n) {
                    cues[key].push_back(shown);
                }
            }
            updatesOn[shown]++;
        }
    }

    std::map<std::string, std::vector<int>> cues;
    std::map<int, int> updatesOn;
};

TEST_F(TokenGameOverTest, BattleBreakCuesFireOnceEach) {
    auto screen = openOver(std::make_shared<GameOverBattle>(500, 400));
    EXPECT_DOUBLE_EQ(screen->hero->x, 500 - 363);
    EXPECT_DOUBLE_EQ(screen->hero->y, 400 - 84);
    EXPECT_TRUE(screen->hero->flipX);
    EXPECT_EQ(Conductor::bpm, 100);
    EXPECT_NE(
        std::find(GameOverBattle::taunts.begin(), GameOverBattle::taunts.end(), screen->tauntText),
        GameOverBattle::taunts.end());
    EXPECT_EQ(screen->lol->text(), "");
    EXPECT_EQ(screen->lol->finalText().substr(0, 2), "* ");

    breakUntil(*screen->hero, 74);
    EXPECT_EQ(cues["break1"], std::vector<int>{9});
    EXPECT_EQ(cues["break2"], std::vector<int>{36});
    EXPECT_GE(updatesOn[9], 4) << "the cue frames stay for several updates";
    // Frame 74: the token goes, the picture fades in over the music, one timer for the taunt.
    EXPECT_EQ(screen->hero->alpha(), 0);
    const auto& music = engine::G::sound().music();
    ASSERT_TRUE(music);
    EXPECT_NE(music->data()->name().find("defeatTheme"), std::string::npos);
    EXPECT_EQ(engine::Timer::globalManager().size(), 1u);
    for (int i = 0; i < 4; ++i) {
        step({}, fastFrame);
    }
    EXPECT_EQ(engine::Timer::globalManager().size(), 1u);
    EXPECT_EQ(sounds.fresh("break"), 0);

    // Accept does nothing until the taunt types, 2.5 s after frame 74.
    step({Key::ENTER}, fastFrame);
    EXPECT_FALSE(screen->isEnding);
    for (int i = 0; i < 300; ++i) {
        step({}, fastFrame);
    }
    EXPECT_TRUE(screen->startVibin);
    EXPECT_TRUE(screen->lol->typing());
    for (int i = 0; i < 60; ++i) {
        step({}, fastFrame);
    }
    EXPECT_DOUBLE_EQ(screen->gg->alpha(), 1);
    EXPECT_EQ(screen->lol->text().substr(0, 2), "* ");

    step({Key::ENTER});
    EXPECT_TRUE(screen->isEnding);
    EXPECT_EQ(PlayState::startTime, 0);
    EXPECT_FALSE(music->playing());
    EXPECT_EQ(sounds.fresh("retryJingle"), 1);
    step();
    step({Key::ENTER});
    EXPECT_EQ(sounds.fresh("retryJingle"), 0);
    steps(170);
    EXPECT_EQ(currentScreen(), "session");
}

TEST_F(TokenGameOverTest, BattleBackLeavesInEveryStateWithoutTouchingTheStart) {
    PlayState::startTime = 3000;
    PlayState::loadRep = true;
    auto screen = openOver(std::make_shared<GameOverBattle>(500, 400));
    step({Key::ESCAPE});
    step();
    EXPECT_EQ(currentScreen(), "FREEPLAY");
    EXPECT_FALSE(PlayState::loadRep);
    EXPECT_EQ(PlayState::startTime, 3000);
}

TEST_F(TokenGameOverTest, DialogueLinesFollowOneAnother) {
    auto screen = openOver(std::make_shared<GameOverDialogue>(500, 400));
    EXPECT_DOUBLE_EQ(screen->hero->x, 500 - 270);
    EXPECT_DOUBLE_EQ(screen->hero->y, 400 + 75);
    breakUntil(*screen->hero, 74);
    EXPECT_EQ(cues["break1"], std::vector<int>{9});
    EXPECT_EQ(cues["break2"], std::vector<int>{36});
    EXPECT_EQ(screen->hero->alpha(), 0);
    EXPECT_EQ(screen->still1->alpha(), 1);
    EXPECT_EQ(screen->lol->finalText(), "* WHAT A TERRIBLE DODGE!");

    // Watched in steps of 0.05 s: which picture shows, and what is typed.
    std::vector<std::pair<double, std::string>> shown;
    double t = 0;
    std::string last;
    for (int i = 0; i < 240 && !screen->startVibin; ++i) {
        step({Key::ENTER}, 0.05);
        if (!screen->startVibin) {
            ASSERT_FALSE(screen->isEnding) << "accept is ignored until the last line";
        }
        t += 0.05;
        int pictures = 0;
        std::string now;
        for (auto* still : {&screen->still1, &screen->still2, &screen->still3}) {
            if ((*still)->alpha() > 0) {
                ++pictures;
                now = still == &screen->still1 ? "1" : still == &screen->still2 ? "2" : "3";
            }
        }
        ASSERT_LE(pictures, 1) << "the pictures never show together";
        now += screen->lol->alpha() > 0 ? ":" + screen->lol->finalText() : ":";
        if (now != last) {
            shown.push_back({t, now});
            last = now;
        }
    }
    // Line 1 takes 24 × 0.06 s; 2 s after it the picture and text go; 3 s later line 2;
    // 3 s after that line 3 (each chained timer first counts in the frame after it starts).
    ASSERT_EQ(shown.size(), 4u);
    EXPECT_EQ(shown[0].second, "1:* WHAT A TERRIBLE DODGE!");
    EXPECT_EQ(shown[1].second, ":");
    EXPECT_NEAR(shown[1].first, 1.44 + 2, 0.15);
    EXPECT_EQ(shown[2].second, "2:If you are truly my rival.");
    EXPECT_NEAR(shown[2].first, 1.44 + 5, 0.15);
    EXPECT_EQ(shown[3].second, "3:* You will try again.");
    EXPECT_NEAR(shown[3].first, 1.44 + 8, 0.15);
    EXPECT_TRUE(screen->startVibin);
    // The accept held in the frame line 3 started retries at once.
    EXPECT_TRUE(screen->isEnding);
    EXPECT_EQ(sounds.fresh("retryJingle"), 1);

    // Typing line 3 to its end starts nothing new.
    steps(100);
    EXPECT_EQ(screen->still3->alpha(), 1);
    EXPECT_EQ(screen->lol->text(), "* You will try again.");
    // Back during the fade still goes to the menu.
    step({Key::BACKSPACE});
    step();
    EXPECT_EQ(currentScreen(), "FREEPLAY");
}

TEST_F(TokenGameOverTest, DialogueRetryStartsTheSongFromTheBeginning) {
    PlayState::startTime = 9000;
    auto screen = openOver(std::make_shared<GameOverDialogue>(500, 400));
    screen->startVibin = true;
    step({Key::ENTER});
    EXPECT_EQ(PlayState::startTime, 0);
    steps(170);
    EXPECT_EQ(currentScreen(), "session");
}

} // namespace
