// The dialogue box on a headless game: line splitting, typing, advancing on accept, speaker
// portraits per song, command lines and the end of the scene.
#include "overlay_fixture.hpp"

#include "engine/audio/sound.hpp"
#include "engine/text/type_text.hpp"
#include "game/gameplay/PlayState.hpp"
#include "game/overlays/DialogueBox.hpp"

#include <cmath>

namespace {

using engine::Key;

class DialogueBoxTest : public overlay_test::OverlayTest {
protected:
    void TearDown() override {
        PlayState::SONG.reset();
        OverlayTest::TearDown();
    }

    std::shared_ptr<DialogueBox> open(const std::string& songName, std::vector<std::string> lines) {
        PlayState::SONG = song(songName);
        auto state = start();
        auto box = std::make_shared<DialogueBox>(false, std::move(lines));
        box->finishThing = [this] { ++finished; };
        state->add(box);
        return box;
    }

    int finished = 0;
};

TEST_F(DialogueBoxTest, SplitsEachLineIntoSpeakerAndText) {
    struct Case {
        std::string line;
        std::optional<std::string> speaker;
        std::string text;
    };
    const Case cases[] = {
        {":hero:Hello there", "hero", "Hello there"},
        // The text keeps colons of its own.
        {":pal:Time: now", "pal", "Time: now"},
        {":qor-wah:   spaced out  ", "qor-wah", "spaced out"},
        // Without the leading colon the first word is taken as the text, and the text is cut
        // at the speaker's length plus two.
        {"hero:Hello", "Hello", "llo"},
        {"", std::nullopt, ""},
        {":bg:", "bg", ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.line);
        DialogueBox box(false, {c.line});
        box.cleanDialog();
        EXPECT_EQ(box.curCharacter, c.speaker);
        EXPECT_EQ(box.dialogueList.front(), c.text);
        EXPECT_EQ(box.curBg, c.text);
    }
}

TEST_F(DialogueBoxTest, TypesTheLineAndAdvancesOnAccept) {
    auto box =
        open("Xbeat", {":qor-talk:look at this crowd", ":pal:they came for you", ":hero:beep"});
    EXPECT_EQ(box->sound->volume(), 0);
    step();
    ASSERT_TRUE(box->dialogueStarted);
    EXPECT_EQ(box->curCharacter, "qor-talk");
    EXPECT_EQ(box->dialogueList.front(), "look at this crowd");
    EXPECT_DOUBLE_EQ(box->sound->volume(), DialogueBox::musicHoldVolume);

    // 0.04 s a character: five of them after 0.2 s; the shadow copy lags one frame.
    steps(12);
    EXPECT_EQ(box->swagDialogue->text(), "look ");
    step();
    EXPECT_EQ(box->dropText->text(), "look ");

    // Accept mid-line starts the next line at once.
    step({Key::ENTER});
    EXPECT_EQ(box->curCharacter, "pal");
    EXPECT_EQ(box->dialogueList.size(), 2u);
    EXPECT_EQ(box->swagDialogue->text(), "");
    step({Key::SPACE});
    EXPECT_EQ(box->curCharacter, "hero");
    EXPECT_EQ(finished, 0);

    // The whole line typed: the portraits stop on their first frame.
    steps(30);
    EXPECT_EQ(box->swagDialogue->text(), "beep");
    auto* talk = box->portraitRight->animation().curAnim();
    ASSERT_NE(talk, nullptr);
    EXPECT_TRUE(talk->paused);
    EXPECT_EQ(talk->curFrame(), 0);

    // Accept on the last line ends the scene once, however often accept comes after it.
    step({Key::Z});
    EXPECT_EQ(finished, 1);
    EXPECT_TRUE(box->isEnding);
    EXPECT_FALSE(box->exists);
    EXPECT_EQ(box->sound->volume(), 0);
    EXPECT_TRUE(box->sound->playing());
    step({Key::Z});
    steps(20);
    EXPECT_EQ(finished, 1);
    EXPECT_FALSE(box->portraitRight->visible);
}

TEST_F(DialogueBoxTest, PortraitsAndBoxesFollowTheSong) {
    struct Case {
        std::string song;
        std::string speaker;
        bool shown;
        double boxAlpha;
    };
    const Case cases[] = {
        {"xbeat", "qor-talk", true, 1},        {"relinked", "qor-talk", false, 0.9},
        {"volatile", "qor-devilish", true, 1}, {"relinked", "qor-devilish", false, 0.9},
        {"relinked", "qor-christ", true, 0.9}, {"relinked", "qor-tired", true, 0.9},
        {"iron-will", "qor-wah", true, 0.9},   {"xbeat", "hero", true, 1},
        {"relinked", "hero", false, 0.9},      {"volatile", "pal", true, 1},
        {"relinked", "pal", false, 0.9},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.song + " " + c.speaker);
        auto box = open(c.song, {":" + c.speaker + ":words", ":hero:next"});
        step();
        auto& portrait = c.speaker == "hero"  ? box->portraitRight
                         : c.speaker == "pal" ? box->portraitMid
                                              : box->portraitLeft;
        auto& speakerBox = c.speaker == "hero"  ? box->boxhero
                           : c.speaker == "pal" ? box->boxpal
                                                : box->boxqor;
        EXPECT_EQ(portrait->visible, c.shown);
        EXPECT_DOUBLE_EQ(speakerBox->alpha(), c.boxAlpha);
        int shownBoxes = 0;
        for (auto* b : {&box->boxhero, &box->boxpal, &box->boxqor}) {
            shownBoxes += (*b)->alpha() > 0;
        }
        EXPECT_EQ(shownBoxes, 1);
        EXPECT_DOUBLE_EQ(box->bgFade->alpha(), c.boxAlpha == 1 ? 0.5 : 0);
        EXPECT_EQ(box->showstuff, c.boxAlpha == 1);
        EXPECT_DOUBLE_EQ(box->swagDialogue->alpha(), 0.9);
    }
}

TEST_F(DialogueBoxTest, CommandLinesActAndMoveOnByThemselves) {
    auto box = open("xbeat", {":qor-talk:look", ":stv:voicelines/line1", ":hide:", ":bg:scene1",
                              ":pal:after the picture"});
    step();
    ASSERT_FALSE(box->curSound);
    step({Key::ENTER});
    // The voice clip starts with its line; the line is left by the next update.
    EXPECT_EQ(box->curCharacter, "stv");
    ASSERT_TRUE(box->curSound);
    EXPECT_TRUE(box->curSound->playing());
    step();
    EXPECT_EQ(box->curCharacter, "hide");
    EXPECT_FALSE(box->curSound->playing());
    step();
    EXPECT_EQ(box->curCharacter, "bg");
    step();
    EXPECT_EQ(box->curCharacter, "bg") << "a picture line waits for accept";
    // The picture is stretched over the screen and drawn over every other member.
    EXPECT_EQ(box->members().back(), box->background);
    EXPECT_GT(box->background->numFrames(), 0);
    EXPECT_NEAR(box->background->frameWidth * box->background->scale.x, 1280, 1e-9);
    EXPECT_NEAR(box->background->frameHeight * box->background->scale.y, 720, 1e-9);
    EXPECT_FALSE(box->background->antialiasing);
    for (auto* b : {&box->boxhero, &box->boxpal, &box->boxqor}) {
        EXPECT_EQ((*b)->alpha(), 0);
    }
    EXPECT_EQ(box->swagDialogue->alpha(), 0);
    step({Key::ENTER});
    EXPECT_EQ(box->curCharacter, "pal");
    EXPECT_DOUBLE_EQ(box->boxpal->alpha(), 1);
    EXPECT_EQ(box->members().back(), box->background);
}

TEST_F(DialogueBoxTest, ScenesThatBreakTheRulesEndWithoutFailing) {
    // No line at all.
    auto empty = open("xbeat", {});
    step();
    EXPECT_EQ(finished, 1);
    EXPECT_FALSE(empty->exists);

    // A picture-skip line as the last line: its picture shows and the scene ends in the next
    // update.
    finished = 0;
    auto last = open("xbeat", {":pal:hi", ":bgskip:scene2"});
    step();
    step({Key::ENTER});
    EXPECT_EQ(finished, 0);
    step();
    EXPECT_EQ(finished, 1);
    EXPECT_GT(last->background->numFrames(), 0);

    // A voice clip that does not exist plays nothing; as the last line it ends the scene in the
    // next update.
    finished = 0;
    auto silent = open("xbeat", {":pal:hi", ":stv:no/such/clip"});
    step();
    step({Key::ENTER});
    EXPECT_FALSE(silent->curSound);
    EXPECT_EQ(finished, 0);
    step();
    EXPECT_EQ(finished, 1);
}

TEST_F(DialogueBoxTest, PictureSkipFirstLineLeavesInTheSameUpdate) {
    auto box = open("volatile", {":bgskip:scene2", ":hero:after"});
    step();
    EXPECT_EQ(box->curCharacter, "hero");
    EXPECT_EQ(box->members().back(), box->background);
    // Drawn at its own size.
    EXPECT_EQ(box->background->scale.x, 1);
}

TEST_F(DialogueBoxTest, MusicChangeFadesOutThenBringsInTheNextTrack) {
    auto box = open("xbeat", {":qor-talk:one", ":lol:", ":pal:two"});
    step();
    step({Key::ENTER});
    ASSERT_FALSE(box->volume);
    auto first = box->sound;
    EXPECT_EQ(box->curCharacter, "lol");
    step();
    EXPECT_EQ(box->curCharacter, "pal");
    steps(44);
    EXPECT_GT(first->volume(), 0);
    EXPECT_LT(first->volume(), DialogueBox::musicHoldVolume);
    steps(46);
    EXPECT_EQ(first->volume(), 0);
    EXPECT_TRUE(first->playing()) << "the old track goes on, silent";
    ASSERT_NE(box->sound, first);
    EXPECT_TRUE(box->sound->playing());
    EXPECT_LT(box->sound->volume(), 0.1);
    steps(95);
    EXPECT_NEAR(box->sound->volume(), DialogueBox::musicHoldVolume, 1e-9);
}

} // namespace
