/*
 * Checks text that types itself out: start() arms the typing, update() collects elapsed time and
 * shows one more character for each whole delay, and the completion callback runs when the end is
 * reached. Most cases call update() directly with chosen times, so nothing depends on frame
 * timing. The sound cases put short clips on a null audio device and compare the clip that plays
 * with a second random generator started from the same seed.
 */
#include "engine/audio/sound.hpp"
#include "engine/audio/sound_front_end.hpp"
#include "engine/input/input.hpp"
#include "engine/input/keys.hpp"
#include "engine/input/scripted.hpp"
#include "engine/text/type_text.hpp"
#include "engine/util/random.hpp"
#include "engine/util/str.hpp"
#include "text_fixture.hpp"

#include <gtest/gtest.h>

namespace {

using engine::TypeText;
using text_sprite_test::kRetro;

class Typing : public text_sprite_test::TextSpriteTest {
protected:
    // The object is not added to the game, so time reaches it only through the test's own update()
    // calls unless a case adds it.
    std::shared_ptr<TypeText> typer(const std::string& text, double width = 0) {
        auto t = std::make_shared<TypeText>(0, 0, width, text, 20);
        t->setFont(kRetro);
        t->completeCallback = [this] { ++completions; };
        return t;
    }
    int completions = 0;
};

TEST_F(Typing, OneCharacterPerDelayOfAccumulatedTimeSeveralInALongFrame) {
    auto t = typer("abcdefghij");
    EXPECT_EQ(t->text(), ""); // nothing shows before start
    t->start(0.05);
    struct Step {
        double elapsed;
        const char* shown;
    };
    // After each step the leftover time carries over. The totals keep clear of exact multiples of
    // 0.05, where floating-point rounding could tip a character either way.
    const Step steps[] = {
        {0.03, ""},         // not yet a whole delay
        {0.03, "a"},        // 0.06 accumulated: one, 0.01 left over
        {0.16, "abcd"},     // 0.17: three in one frame
        {0.0, "abcd"},      //
        {0.049, "abcde"},   // 0.02 + 0.049
        {5.0, "abcdefghij"} // never past the end
    };
    for (const Step& s : steps) {
        t->update(s.elapsed);
        EXPECT_EQ(t->text(), s.shown) << "after " << s.elapsed;
        // The sprite is measured at once, like any text.
        EXPECT_EQ(t->width, measure(s.shown, t->style()).frameWidth());
    }
    EXPECT_EQ(completions, 1);
    // More time after the end must not run the callback again.
    t->update(1.0);
    EXPECT_EQ(completions, 1);
    EXPECT_FALSE(t->typing());
}

TEST_F(Typing, TypesInTheGamesUpdatesAndCompletesOncePerStart) {
    auto t = typer("* git gud");
    game->game().state()->add(t);
    t->start(0.06, true);
    game->steps(9, 1.0 / 60); // 0.15 s
    // 0.15 s holds two whole delays of 0.06; the third character would need 0.18 s.
    EXPECT_EQ(t->text(), "* ");
    // Nine characters need 0.54 s, so another second is ample.
    game->steps(60, 1.0 / 60);
    EXPECT_EQ(t->text(), "* git gud");
    EXPECT_EQ(completions, 1);

    // A forced restart types again from the first character and completes once more.
    t->start(0.06, true);
    EXPECT_EQ(t->text(), "");
    game->steps(60, 1.0 / 60);
    EXPECT_EQ(t->text(), "* git gud");
    EXPECT_EQ(completions, 2);
}

TEST_F(Typing, PausedHoldsTheTypingAndItsLeftoverTime) {
    auto t = typer("pause");
    t->start(0.1);
    t->update(0.15);
    EXPECT_EQ(t->text(), "p");
    t->paused = true;
    // Paused time is dropped, not saved up. If it counted, ten seconds would finish the word.
    t->update(10);
    EXPECT_EQ(t->text(), "p");
    t->paused = false;
    t->update(0.06); // 0.05 left over + 0.06
    EXPECT_EQ(t->text(), "pa");
}

TEST_F(Typing, ResetTextWaitsForStartAndAnEmptyTextCompletesAtOnce) {
    auto t = typer("first line");
    t->start(0.01);
    t->update(1);
    ASSERT_EQ(completions, 1);

    t->resetText("second");
    EXPECT_EQ(t->text(), "");
    // resetText() clears the shown text and stops the typing, so time alone brings nothing back.
    t->update(1);
    EXPECT_EQ(t->text(), "");
    t->start(0.01);
    t->update(1);
    EXPECT_EQ(t->text(), "second");
    EXPECT_EQ(completions, 2);

    // Nothing to type: done on the first update, so the line's callback still runs.
    t->resetText("");
    t->start(0.04, true);
    // Far less than one delay of 0.04: completion of an empty line does not wait for a character's
    // time.
    t->update(0.001);
    EXPECT_EQ(completions, 3);
    t->update(1);
    EXPECT_EQ(completions, 3);
}

TEST_F(Typing, TheCallbackMayStartTheNextLine) {
    auto t = typer("one");
    std::vector<std::string> lines{"two", "three"};
    // This replaces the fixture's callback, so it counts for itself. It runs inside update() and
    // restarts the very object being updated, so update() must cope with its text and state
    // changing during the call.
    t->completeCallback = [&] {
        ++completions;
        if (!lines.empty()) {
            t->resetText(lines.front());
            lines.erase(lines.begin());
            t->start(0.01, true);
        }
    };
    t->start(0.01);
    // One second is enough for any of the lines, so three updates suffice; the rest show that the
    // callback does not run again.
    for (int i = 0; i < 5; ++i) {
        t->update(1);
    }
    EXPECT_EQ(t->text(), "three");
    EXPECT_EQ(completions, 3);
}

TEST_F(Typing, WrappedWordsNeverJumpToTheNextLineWhileTyped) {
    const std::string line = "Beep bop skee dah, you should not have come here tonight";
    auto t = typer(line, 200);
    t->start(0.01);
    const std::string& final = t->finalText();
    // The breaks are chosen for the whole line before typing, and each takes the place of one
    // space, so the length is unchanged and swapping them back restores the line.
    EXPECT_EQ(engine::str::length(final), engine::str::length(line));
    EXPECT_NE(final.find('\n'), std::string::npos);
    EXPECT_EQ(engine::str::replace(final, "\n", " "), line);
    // Every typed prefix lays out with exactly the lines its explicit breaks make.
    for (int i = 0; i < 60; ++i) {
        t->update(0.01);
        const std::string shown = t->text();
        const size_t breaks = size_t(std::count(shown.begin(), shown.end(), '\n'));
        // An extra line would mean that the layout had wrapped a half-typed word by itself, which
        // a reader would see as a jump.
        EXPECT_EQ(measure(shown, t->style()).lines.size(), breaks + 1) << shown;
    }
    // The line has 56 characters at one per update; the spare updates absorb rounding in the
    // summed time.
    EXPECT_EQ(t->text(), final);
}

TEST_F(Typing, ASkipKeyShowsEverythingAtOnce) {
    // Input state is shared by the whole process, so it is shut down before and after to keep key
    // presses from crossing between tests.
    engine::Input::shutdown();
    auto t = typer("a long sentence");
    // With a delay of a full second, the 0.51 s below types nothing by itself, so the complete
    // text can only come from the key.
    t->start(1.0, false, false, {engine::Key::SPACE});
    t->update(0.5);
    EXPECT_EQ(t->text(), "");
    engine::Input::handleEvent(engine::scripted::keyDown(engine::Key::SPACE), 0);
    // The key event has to go through the input update before the text's update can see it as
    // pressed.
    engine::Input::update();
    t->update(0.01);
    EXPECT_EQ(t->text(), "a long sentence");
    EXPECT_EQ(completions, 1);
    engine::Input::shutdown();
}

class TypingSounds : public Typing {
protected:
    void SetUp() override {
        Typing::SetUp();
        engine::G::sound().useNullDevice(48000, false);
        for (int i = 0; i < 3; ++i) {
            // 48000 frames of two samples each: one second of stereo sound.
            std::vector<float> pcm(48000 * 2, 0.25f);
            auto sound = std::make_shared<engine::Sound>();
            sound->loadEmbedded(
                engine::SoundSource::fromData(engine::SoundData::fromPcm(pcm, 2, 48000, "blip")));
            blips.push_back(sound);
        }
    }
    void TearDown() override {
        // The sounds are released before the sound front end is reset, and the game is torn down
        // last.
        blips.clear();
        engine::G::sound().reset();
        Typing::TearDown();
    }
    // Returns -1 when nothing plays, and reports a failure if two sounds play at once.
    int playingIndex() const {
        int found = -1;
        for (size_t i = 0; i < blips.size(); ++i) {
            if (blips[i]->playing()) {
                EXPECT_EQ(found, -1) << "more than one typing sound plays";
                found = int(i);
            }
        }
        return found;
    }
    std::vector<std::shared_ptr<engine::Sound>> blips;
};

TEST_F(TypingSounds, EachUpdateThatTypesRestartsOneSoundPickedFromTheCosmeticStream) {
    engine::G::fxRandom().setSeed(1234);
    // Same seed as the game's stream, so both give the same picks as long as typing draws exactly
    // one number per update that types. A draw in a silent update would shift every later pick.
    engine::Random expected(1234);
    auto t = typer("dialogue");
    t->sounds = blips;
    t->start(0.05);

    t->update(0.02); // types nothing: no sound
    EXPECT_EQ(playingIndex(), -1);
    for (int i = 0; i < 3; ++i) {
        // 0.02 left over + 0.1 = 0.12: two delays of 0.05, with 0.02 left again for the next
        // round.
        t->update(0.1); // two characters, one sound
        EXPECT_EQ(playingIndex(), expected.integer(0, 2)) << "update " << i;
    }
    // A frame that types nothing leaves the sound alone.
    const int before = playingIndex();
    t->update(0.001);
    EXPECT_EQ(playingIndex(), before);

    t->update(1); // the rest, then the end stops every sound
    EXPECT_EQ(t->text(), "dialogue");
    EXPECT_EQ(playingIndex(), -1);
    EXPECT_EQ(completions, 1);
}

} // namespace
