// Letter-sprite text on a game stepped frame by frame: immediate layout, typing with its timer
// and voice sounds, retyping, and the menu glide and layout modes. Glyph sizes come from the
// generated atlas (bold A 60 wide, bold B 50; plain a 32 × 35, b 33 × 45, c 31 × 35).
#include "beat_fixture.hpp"

#include "engine/audio/sound_source.hpp"
#include "engine/fx/timer.hpp"
#include "engine/util/props.hpp"
#include "game/shell/Alphabet.hpp"

#include <string>
#include <vector>

namespace {

using beat_test::ContentTest;

// Snapshot of one glyph by value, so a test can compare layouts without holding on to the glyph
// itself.
struct Placed {
    std::string frame;
    double x, y;
};

std::vector<Placed> placed(const Alphabet& text) {
    std::vector<Placed> out;
    for (const auto& glyph : text.listOAlphabets) {
        out.push_back({glyph->frame() ? glyph->frame()->name : "", glyph->x, glyph->y});
    }
    return out;
}

class AlphabetTest : public ContentTest {
protected:
    // The base set-up comes first because the game and the sound loader rely on the content
    // libraries it loads.
    void SetUp() override {
        ContentTest::SetUp();
        start<engine::State>();
        // Notes each requested id and still loads the real sound. The lambda captures the fixture,
        // so it must be removed before the fixture is gone.
        engine::setSoundLoader([this](const std::string& id) {
            sounds.push_back(id);
            return engine::loadSoundFromAssets(id);
        });
    }
    void TearDown() override {
        engine::setSoundLoader({});
        ContentTest::TearDown();
    }
    // Forwards to the constructor and adds the text to the running state, which is what makes it
    // update on each step. The returned pointer lets the test go on inspecting it.
    template <typename... Args> std::shared_ptr<Alphabet> make(Args&&... args) {
        auto text = std::make_shared<Alphabet>(std::forward<Args>(args)...);
        game->game().state()->add(text);
        return text;
    }
    // Steps until the typing timer has run out (or a limit).
    void typeOut(const Alphabet& text) {
        // The limit keeps a timer that fails to finish from hanging the test run; the size checks
        // that follow then report the missing glyphs.
        for (int frame = 0; frame < 5000 && text.typingTimer(); ++frame) {
            game->step();
        }
    }
    std::vector<std::string> sounds;
};

TEST_F(AlphabetTest, BoldLettersSitEdgeToEdgeWithOneGapPerSpaceRun) {
    struct Case {
        const char* text;
        double xScale;
        std::vector<double> xs; // relative to the text's x
    };
    // A dash counts as a space, and a run of them gives one 40 px gap: "a  -b" puts b at 60 + 40 =
    // 100. A leading space moves the first letter too. The gap grows with the x scale, so "a b" at
    // scale 2 gives 120 + 80 = 200.
    const Case cases[] = {
        {"ab", 1, {0, 60}},     {"a-b", 1, {0, 100}}, {"a  -b", 1, {0, 100}}, {" ab", 1, {40, 100}},
        {"ab 12!", 1, {0, 60}}, {"ab", 2, {0, 120}},  {"a b", 2, {0, 200}},   {"", 1, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        auto text = make(100, 50, c.text, true, false, false, c.xScale, 1);
        std::vector<double> xs;
        for (const Placed& p : placed(*text)) {
            xs.push_back(p.x - 100);
            EXPECT_EQ(p.y, 50);
            EXPECT_NE(p.frame.find(" bold"), std::string::npos) << p.frame;
        }
        EXPECT_EQ(xs, c.xs);
        // The length is the number of glyphs drawn, not of characters: "ab 12!" gives 2.
        EXPECT_EQ(text->length(), int(c.xs.size()));
        EXPECT_FALSE(text->typingTimer());
    }
}

TEST_F(AlphabetTest, OnlyLettersAreDrawnAndASpaceGapCanStayOwed) {
    auto text = make(0, 0, "ab 12!", true);
    EXPECT_EQ(text->listOAlphabets.size(), 2u);
    // The space after b is paid for by the next letter drawn. Digits and "!" are skipped here, so
    // the flag is still set at the end.
    EXPECT_TRUE(text->lastWasSpace);
    EXPECT_EQ(text->splitWords, (std::vector<std::string>{"a", "b", " ", "1", "2", "!"}));
}

TEST_F(AlphabetTest, PlainLettersShareABaseline) {
    auto text = make(10, 20, "Ab c", false);
    auto glyphs = placed(*text);
    ASSERT_EQ(glyphs.size(), 3u);
    EXPECT_EQ(glyphs[0].frame.rfind("A capital", 0), 0u);
    EXPECT_EQ(glyphs[1].frame.rfind("b lowercase", 0), 0u);
    EXPECT_EQ(glyphs[2].frame.rfind("c lowercase", 0), 0u);
    for (const auto& glyph : text->listOAlphabets) {
        // Heights differ, so the bottoms are compared: each glyph ends 110 px below the text's y
        // of 20, at 130.
        EXPECT_EQ(glyph->y + glyph->height, 20 + 110);
    }
    double aWidth = text->listOAlphabets[0]->width;
    EXPECT_EQ(glyphs[1].x, 10 + aWidth);
    // After the capital comes b, 33 px wide, then the 40 px gap for the space.
    EXPECT_EQ(glyphs[2].x, 10 + aWidth + 33 + 40);
}

TEST_F(AlphabetTest, ScaledGlyphsAreScaledAndSpacedByTheirScaledWidth) {
    auto text = make(0, 0, "ab", true, false, false, 0.5, 2);
    ASSERT_EQ(text->listOAlphabets.size(), 2u);
    auto a = text->listOAlphabets[0];
    EXPECT_EQ(a->scale.x, 0.5);
    EXPECT_EQ(a->scale.y, 2);
    // Bold A is 60 px wide, so at half width it takes 30 px, and the next letter starts at 30.
    EXPECT_EQ(a->width, 30);
    EXPECT_EQ(a->height, 110);
    EXPECT_EQ(text->listOAlphabets[1]->x, 30);
}

TEST_F(AlphabetTest, TypedTextBreaksLinesAndPlacesEachKindOfGlyph) {
    auto text = make(0, 0, "ab\ncd\n7.", false, true);
    ASSERT_TRUE(text->typingTimer());
    // Nothing appears before the first 0.05 s have passed.
    game->step(0.04);
    EXPECT_TRUE(text->listOAlphabets.empty());
    typeOut(*text);
    auto glyphs = text->listOAlphabets;
    ASSERT_EQ(glyphs.size(), 6u);
    // Line 0: a at 0 + 90, b 3 px after it.
    EXPECT_EQ(glyphs[0]->x, 90);
    EXPECT_EQ(glyphs[0]->y, 110 - 35);
    EXPECT_EQ(glyphs[1]->x, 32 + 3 + 90);
    // Line 1 starts again at 0 + 90 and stands on the baseline 60 lower.
    EXPECT_EQ(glyphs[2]->x, 90);
    EXPECT_EQ(glyphs[2]->row, 1);
    // Row 1 has its baseline at 110 + 60 = 170.
    EXPECT_EQ(glyphs[2]->y, 170 - glyphs[2]->height);
    EXPECT_EQ(glyphs[3]->x, 90 + glyphs[2]->width + 3);
    // Line 2: a digit at 55 × 3, the full stop 50 lower.
    EXPECT_EQ(glyphs[4]->x, 90);
    EXPECT_EQ(glyphs[4]->y, 165);
    EXPECT_EQ(glyphs[5]->y, 165 + 50);
    // Two line breaks bring this to 3, the factor in the 55 × 3 = 165 used for the digit above.
    EXPECT_EQ(text->yMulti, 3);
}

TEST_F(AlphabetTest, TypedSpacesAreGlyphsWithAGapAfterThem) {
    auto text = make(0, 0, "a b", false, true);
    typeOut(*text);
    auto glyphs = text->listOAlphabets;
    ASSERT_EQ(glyphs.size(), 3u);
    // Typed text gives a space its own glyph, 30 px wide, where immediate layout leaves only a
    // gap.
    EXPECT_EQ(glyphs[1]->animation().name(), " ");
    // b: a's width + 3, the space's width + 3, then the owed 20.
    EXPECT_EQ(glyphs[2]->x, 90 + 32 + 3 + 30 + 3 + 20);
}

TEST_F(AlphabetTest, TypingEveryCharacterEvenWhenFramesAreLong) {
    const std::string line = "hello there, pal!";
    auto text = make(0, 0, line, true, true);
    // Frames of 0.1 s pass more than one typing period each.
    for (int frame = 0; frame < 30 && text->typingTimer(); ++frame) {
        game->step(0.1);
    }
    EXPECT_FALSE(text->typingTimer());
    // Typed bold text has a glyph for the comma, the spaces and the "!" as well, unlike immediate
    // bold layout.
    EXPECT_EQ(text->listOAlphabets.size(), line.size());
}

TEST_F(AlphabetTest, VoiceSoundsOnAboutFortyPercentOfTheGlyphs) {
    std::string line(200, 'a');
    auto text = make(0, 0, line, false, true);
    typeOut(*text);
    ASSERT_EQ(text->listOAlphabets.size(), 200u);
    // Forty percent of 200 is 80, with a spread of about 7, so these bounds leave wide room on
    // both sides. The fixture's fixed seed keeps the count repeatable.
    EXPECT_GT(sounds.size(), 50u);
    EXPECT_LT(sounds.size(), 110u);
    for (const std::string& id : sounds) {
        EXPECT_TRUE(id == "assets/sounds/PAL_1.ogg" || id == "assets/sounds/PAL_2.ogg" ||
                    id == "assets/sounds/PAL_3.ogg" || id == "assets/sounds/PAL_4.ogg")
            << id;
    }
}

TEST_F(AlphabetTest, TypingStopsWithItsText) {
    // Destroyed mid-way: no further glyph, and the timer is gone from the manager.
    auto destroyed = make(0, 0, "abcdefgh", false, true);
    game->steps(8);
    size_t shown = destroyed->listOAlphabets.size();
    // Both bounds are needed: the text has to be caught part-way, or stopping it would prove
    // nothing.
    ASSERT_GT(shown, 0u);
    ASSERT_LT(shown, 8u);
    // A weak pointer, so that the test does not itself keep the timer alive and hide a leak.
    std::weak_ptr<engine::Timer> timer = destroyed->typingTimer();
    destroyed->destroy();
    EXPECT_FALSE(destroyed->typingTimer());
    game->steps(60);
    EXPECT_EQ(destroyed->listOAlphabets.size(), shown);
    EXPECT_TRUE(timer.expired());

    // Dropped by everyone mid-way: its ticks must not land on freed memory.
    {
        // This text is not added to the state, so the local pointer is its owner and it is freed
        // at the closing brace while its timer is still pending.
        auto dropped = std::make_shared<Alphabet>(0, 0, "abcdefgh", false, true);
        game->steps(5);
    }
    game->steps(60);
    EXPECT_EQ(engine::Timer::globalManager().size(), 0u);
}

TEST_F(AlphabetTest, RetypingLaysOutAtOnceAndEndsTheTyping) {
    auto text = make(200, 100, "abcdefgh", true, true);
    game->steps(6);
    ASSERT_FALSE(text->listOAlphabets.empty());
    // Held so the old glyph outlives its removal and can be examined after the retype.
    auto oldGlyph = text->listOAlphabets.front();
    // The glide moves the text off its starting x, which makes the return to 200 below a real
    // change.
    text->isMenuItem = true;
    game->steps(3);
    ASSERT_NE(text->x, 200);

    text->reType("ba", 1, 1);
    EXPECT_FALSE(text->typingTimer());
    EXPECT_EQ(text->x, 200);
    EXPECT_EQ(text->y, 100);
    EXPECT_EQ(text->text, "ba");
    auto glyphs = placed(*text);
    ASSERT_EQ(glyphs.size(), 2u);
    EXPECT_EQ(glyphs[0].frame.rfind("B bold", 0), 0u);
    EXPECT_EQ(glyphs[0].x, 200);
    // Bold B is 50 px wide, so a lands at 200 + 50.
    EXPECT_EQ(glyphs[1].x, 250);
    // Retyping takes old glyphs out of the group but does not destroy them.
    EXPECT_FALSE(text->group().contains(oldGlyph.get()));
    EXPECT_FALSE(oldGlyph->destroyed());

    text->isMenuItem = false;
    // Enough frames for leftover typing to add glyphs, had the timer survived.
    game->steps(60);
    EXPECT_EQ(text->listOAlphabets.size(), 2u);
}

TEST_F(AlphabetTest, MenuEntriesGlideToTheirSlots) {
    struct Case {
        double targetY;
        double x, y;
    };
    // Slots lie 20 px apart in x and 156 px in y, starting from (90, 345.6). For 2.5 that gives 90
    // + 50 = 140 and 345.6 + 390 = 735.6.
    const Case cases[] = {{0, 90, 345.6}, {1, 110, 501.6}, {-1, 70, 189.6}, {2.5, 140, 735.6}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.targetY);
        auto entry = make(0, 0, "freeplay", true);
        entry->isMenuItem = true;
        entry->targetY = c.targetY;
        game->step();
        // One frame closes 30 % of the distance, whatever its length.
        EXPECT_NEAR(entry->y, c.y * 0.3, 1e-9);
        EXPECT_NEAR(entry->x, c.x * 0.3, 1e-9);
        EXPECT_NEAR(entry->listOAlphabets[0]->x, entry->x, 1e-9);
        // Each frame leaves 70 % of the distance, so after 121 frames less than 1e-17 of it
        // remains, even though these frames last only 1 ms.
        game->steps(120, 0.001);
        EXPECT_NEAR(entry->y, c.y, 1e-6);
        EXPECT_NEAR(entry->x, c.x, 1e-6);
        EXPECT_NEAR(entry->listOAlphabets[0]->y, c.y, 1e-6);
    }
}

TEST_F(AlphabetTest, LayoutModesPlaceTheTextOnScreen) {
    auto extra = make(0, 0, "jukebox", true);
    extra->isextra = true;
    extra->targetY = 1;
    auto name = make(0, 0, "pal", true);
    name->isname = true;
    auto line1 = make(300, 0, "one", true);
    line1->istext1 = true;
    auto line3 = make(300, 0, "three", true);
    line3->istext3 = true;
    // The extra entry glides vertically, so it needs these frames to settle at 501.6, the same
    // height as menu slot 1.
    game->steps(200);
    EXPECT_NEAR(extra->y, 501.6, 1e-6);
    EXPECT_NEAR(extra->x, (1280 - extra->width()) / 2, 1e-9);
    EXPECT_NEAR(name->x, (1280 - name->width()) / 2 + 340, 1e-9);
    EXPECT_NEAR(name->y, (720 - name->height()) / 2 - 225, 1e-9);
    // This mode overrides the x of 300 passed to the constructor.
    EXPECT_EQ(line1->x, 10);
    EXPECT_NEAR(line1->y, (720 - line1->height()) / 2 - 60, 1e-9);
    EXPECT_NEAR(line3->y, (720 - line3->height()) / 2 + 180, 1e-9);
    EXPECT_EQ(line3->listOAlphabets[0]->x, 10);
}

TEST_F(AlphabetTest, FieldsAndMethodsByName) {
    auto text = make(5, 6, "ab", true);
    engine::props::set(*text, "targetY", 2);
    EXPECT_EQ(text->targetY, 2);
    EXPECT_EQ(engine::props::get(*text, "text").toString(), "ab");
    // Holds the x given at construction.
    EXPECT_EQ(engine::props::get(*text, "pastX").toFloat(), 5);
    const std::vector<engine::Value> args = {"abc"};
    // Passes the text alone; the two scale arguments are left to their defaults.
    engine::props::call(*text, "reType", args);
    EXPECT_EQ(text->listOAlphabets.size(), 3u);
    engine::props::set(*text, "x", 50);
    // Setting x by name has to carry the glyphs along at once, since no frame is stepped in
    // between.
    EXPECT_EQ(text->listOAlphabets[0]->x, 50);
    EXPECT_EQ(engine::props::get(*text->listOAlphabets[0], "row").toInt(), 0);
}

} // namespace
