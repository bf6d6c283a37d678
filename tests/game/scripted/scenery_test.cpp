// The song-specific scenery that setup builds: the invisible effect streams, icons, shield, TNT,
// explosion and heart of every song, the crowds of "volatile" and "xbeat" in their drawing
// order, and the red layers of "iron-will".
#include "engine/fx/emitter.hpp"
#include "engine/scene/camera.hpp"
#include "engine/scene/g.hpp"
#include "engine/scene/sprite.hpp"
#include "engine/text/text.hpp"
#include "scripted_fixture.hpp"

#include <algorithm>

using namespace scripted_test;

namespace {

// Keeps the order of the member list, so the tests can address a stream by its position. The cast
// gives null for a member of another type, which is skipped; an emitter nested inside a group
// would not be found, as only direct members are looked at.
std::vector<std::shared_ptr<engine::Emitter>> emitters(const PlayState& state) {
    std::vector<std::shared_ptr<engine::Emitter>> found;
    for (const auto& member : state.members()) {
        if (auto emitter = std::dynamic_pointer_cast<engine::Emitter>(member)) {
            found.push_back(emitter);
        }
    }
    return found;
}

class SceneryTest : public ScriptedTest {};

} // namespace

// "relinked" stands for the songs without scenery of their own, so it shows the common set alone:
// the checks run through that set, and the last ones make sure that nothing of the other songs was
// built.
TEST_F(SceneryTest, EverySongGetsInvisibleEffectStreamsIconsShieldTntExplosionAndHeart) {
    auto state = setUpOnly("relinked");
    const auto streams = emitters(*state);
    // Three sheets times eight effects. It has to be an assertion that stops the test, because the
    // loop below indexes up to streams[16 + 7], the last of the 24.
    ASSERT_EQ(streams.size(), 24u);
    struct Stream {
        std::shared_ptr<engine::Emitter> PlayState::*field;
        uint32_t color;
    };
    // The row order matters: row i is compared with stream 16 + i, so the rows must follow the
    // order in which one sheet's streams are added. Emitterinvis, row 2, must be stream 18.
    const Stream kept[] = {
        {&PlayState::emitterregen, 0xFFFF0000},  {&PlayState::emitterpoison, 0xFF00FF16},
        {&PlayState::emitterinvis, 0xFF8AC3C8},  {&PlayState::emitterspeed, 0xFFFFE0FF},
        {&PlayState::emitterstronk, 0xFF4E0313}, {&PlayState::emitterweak, 0xFF0A042F},
        {&PlayState::emitterblind, 0xFF6F7B3B},  {&PlayState::emitterluck, 0xFF092F04}};
    for (size_t i = 0; i < 8; ++i) {
        SCOPED_TRACE(i);
        // The parentheses around *state are needed, while kept[i].field needs none: the member
        // pointer is picked first and then applied to the session.
        const auto& emitter = (*state).*kept[i].field;
        // The fields keep the streams of the last of the three sheets.
        EXPECT_EQ(emitter, streams[16 + i]);
        EXPECT_EQ(emitter->color.start.min.argb, kept[i].color);
        EXPECT_EQ(emitter->x, PlayState::hero->x + 230);
        EXPECT_EQ(emitter->y, PlayState::hero->y + 210);
        // A maximum of 0 at both ends of a particle's life hides all of them, although the stream
        // keeps emitting. A status effect therefore only has to raise the alpha range to show its
        // stream.
        EXPECT_EQ(emitter->alpha.start.max, 0);
        EXPECT_EQ(emitter->alpha.end.max, 0);
        EXPECT_EQ(emitter->lifespan.min, 4);
        EXPECT_EQ(emitter->frequency, 0.05);
        EXPECT_TRUE(emitter->emitting);
        EXPECT_EQ(emitter->length(), 500);
        EXPECT_EQ(emitter->launchMode, engine::EmitterMode::CIRCLE);
    }

    struct Icon {
        PlayState::SpritePtr PlayState::*field;
        double y;
    };
    // Listed in drawing order, which differs from the order of the streams above.
    const Icon icons[] = {{&PlayState::weakicon, 80},   {&PlayState::stronkicon, 160},
                          {&PlayState::speedicon, 250}, {&PlayState::invisicon, 340},
                          {&PlayState::blindicon, 430}, {&PlayState::poisonicon, 520},
                          {&PlayState::regenicon, 610}, {&PlayState::luckicon, 700}};
    // Starts below the first valid index, so that an icon at index 0 would still pass.
    int previous = -1;
    for (const Icon& icon : icons) {
        const auto& sprite = (*state).*icon.field;
        ASSERT_TRUE(sprite);
        EXPECT_EQ(sprite->x, 1250);
        EXPECT_EQ(sprite->y, icon.y);
        EXPECT_EQ(sprite->scale.x, 4.5);
        EXPECT_EQ(sprite->alpha(), 0);
        EXPECT_FALSE(sprite->antialiasing);
        EXPECT_GT(sprite->frameWidth, 0);
        EXPECT_EQ(sprite->cameras->front(), state->camHUD);
        EXPECT_GT(indexIn(*state, sprite), previous);
        previous = indexIn(*state, sprite);
    }

    ASSERT_TRUE(state->heroShield);
    EXPECT_EQ(state->heroShield->alpha(), 0);
    EXPECT_EQ(state->heroShield->animation().name(), "damn");
    EXPECT_TRUE(state->heroShield->animation().exists("atk"));
    EXPECT_EQ(state->heroShield->offset.x, -45);
    ASSERT_TRUE(state->qortnt);
    EXPECT_EQ(state->qortnt->animation().name(), "tnt");
    EXPECT_EQ(state->qortnt->animation().curAnim()->frameRate(), 27);
    EXPECT_EQ(state->qortnt->x, PlayState::rival->x);
    EXPECT_GT(indexIn(*state, state->qortnt), indexIn(*state, PlayState::rival));
    ASSERT_TRUE(state->boom);
    EXPECT_EQ(state->boom->alpha(), 0);
    EXPECT_EQ(state->boom->animation().name(), "ka");

    ASSERT_TRUE(state->sad);
    EXPECT_EQ(state->sad->alpha(), 0);
    EXPECT_EQ(state->sad->scale.x, 0.2);
    EXPECT_EQ(state->sad->cameras->front(), state->camHUD);
    EXPECT_EQ(state->sad->x, (engine::G::width() - state->sad->width) / 2 + 300);
    // The heart is the last member of all; with 60 members its index would be 59. The cast keeps
    // the comparison between signed numbers.
    EXPECT_EQ(indexIn(*state, state->sad), int(state->members().size()) - 1);

    EXPECT_FALSE(state->tntLabel);
    EXPECT_FALSE(state->ex1Boppers);
    EXPECT_FALSE(state->xbeat1Boppers);
    EXPECT_FALSE(state->redeffect);
    EXPECT_FALSE(state->redthing);
}

TEST_F(SceneryTest, VolatileShowsItsCrowdAndAHiddenPrompt) {
    auto state = setUpOnly("volatile");
    ASSERT_TRUE(state->tntLabel);
    EXPECT_EQ(state->tntLabel->text(), "SPAM SPACE");
    EXPECT_EQ(state->tntLabel->size(), 50);
    EXPECT_EQ(state->tntLabel->alpha(), 0);
    struct Row {
        PlayState::SpritePtr PlayState::*field;
        double x, y;
    };
    // Drawing order, back to front, and not the order of the field numbers: 3 comes after 5.
    const Row rows[] = {{&PlayState::ex1Boppers, -540, -50}, {&PlayState::ex2Boppers, 1070, 220},
                        {&PlayState::ex4Boppers, 1300, 260}, {&PlayState::ex5Boppers, -860, 360},
                        {&PlayState::ex3Boppers, -690, 510}, {&PlayState::ex6Boppers, 1230, 540}};
    // Starting from the prompt's index also requires the whole crowd to come after the prompt.
    int previous = indexIn(*state, state->tntLabel);
    for (const Row& row : rows) {
        const auto& crowd = (*state).*row.field;
        ASSERT_TRUE(crowd);
        EXPECT_EQ(crowd->x, row.x);
        EXPECT_EQ(crowd->y, row.y);
        EXPECT_TRUE(crowd->animation().exists("idle"));
        // Holds as long as the hitbox is as wide as the unscaled frame.
        EXPECT_EQ(crowd->width, crowd->frameWidth);
        EXPECT_GT(indexIn(*state, crowd), previous);
        previous = indexIn(*state, crowd);
    }
    // After the loop, previous is the index of the frontmost crowd sprite, so the explosion is
    // above all six.
    EXPECT_LT(previous, indexIn(*state, state->boom));
    EXPECT_EQ(emitters(*state).size(), 24u);
}

TEST_F(SceneryTest, XbeatDrawsItsSingersBetweenTheBackAndFrontCrowds) {
    auto state = setUpOnly("xbeat");
    const auto streams = emitters(*state);
    ASSERT_EQ(streams.size(), 24u);
    // The common base type lets sprites, characters and emitters share one list. The streams are
    // in member order, so placing the first and the last of them places all 24 between the back
    // crowd and the player.
    const std::shared_ptr<engine::Basic> order[] = {
        state->xbeat1Boppers, state->xbeat2Boppers, streams.front(),      streams.back(),
        PlayState::hero,      PlayState::rival,     state->heroShield,    state->qortnt,
        state->xbeat4Boppers, state->xbeat5Boppers, state->xbeat3Boppers, state->xbeat6Boppers,
        state->boom};
    int previous = -1;
    for (const auto& object : order) {
        const int at = indexIn(*state, object);
        EXPECT_GT(at, previous);
        previous = at;
    }
    EXPECT_EQ(state->xbeat6Boppers->x, 1180);
    EXPECT_EQ(state->xbeat3Boppers->y, 580);
}

TEST_F(SceneryTest, IronWillGetsItsRedBackdropOverlayAndEmbers) {
    auto state = setUpOnly("iron-will");
    ASSERT_TRUE(state->redthing);
    EXPECT_EQ(state->redthing->x, -640);
    EXPECT_EQ(state->redthing->scale.x, 1.1);
    EXPECT_FALSE(state->redthing->active);
    EXPECT_TRUE(state->redthing->antialiasing);
    // The backdrop lies between the stage's last piece and the pal. Calling back() requires that
    // the stage has at least one piece in toAdd.
    EXPECT_GT(indexIn(*state, state->redthing), indexIn(*state, PlayState::Stage->toAdd.back()));
    EXPECT_LT(indexIn(*state, state->redthing), indexIn(*state, PlayState::pal));

    ASSERT_TRUE(state->redeffect);
    EXPECT_EQ(state->redeffect->cameras->front(), state->camBattle);
    // Luckicon is the last of the status icons, so the overlay comes after all of them, yet before
    // the heart.
    EXPECT_GT(indexIn(*state, state->redeffect), indexIn(*state, state->luckicon));
    EXPECT_LT(indexIn(*state, state->redeffect), indexIn(*state, state->sad));
    const auto all = emitters(*state);
    // The 24 common streams plus six of embers, which come after them in the list and so take the
    // indices 24 to 29.
    ASSERT_EQ(all.size(), 30u);
    for (size_t i = 24; i < 30; ++i) {
        const auto& embers = all[i];
        EXPECT_EQ(embers->cameras->front(), state->camBattle);
        EXPECT_EQ(embers->launchMode, engine::EmitterMode::SQUARE);
        EXPECT_EQ(embers->width, 3500);
        // Only a range is required, with 0.1 allowed and 0.2 not, so the six streams may differ in
        // frequency.
        EXPECT_GE(embers->frequency, 0.1);
        EXPECT_LT(embers->frequency, 0.2);
        // Unlike the hidden effect streams, embers start fully opaque and fade to nothing by the
        // end of their life.
        EXPECT_EQ(embers->alpha.start.min, 1);
        EXPECT_EQ(embers->alpha.end.max, 0);
        EXPECT_EQ(embers->length(), 500);
    }
}
