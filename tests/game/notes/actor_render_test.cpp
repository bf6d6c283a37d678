// A note with its sustain and the receptor row, drawn by real GL from the content pack.
#include "actor_fixture.hpp"
#include "gl_scene.hpp"

#include "engine/anim/atlas_frames.hpp"
#include "game/actors/Note.hpp"
#include "game/actors/StaticArrow.hpp"
#include "tests/support/image_compare.hpp"

namespace {

using zestrel::test::boundsOfNot;
using zestrel::test::pixelNear;

constexpr uint32_t kBlack = 0xFF000000;
// Lane tints of the generated skins.
constexpr uint32_t kPurple = 0xFFC24B99;
constexpr uint32_t kBlue = 0xFF00FFFF;

uint32_t scaled(uint32_t argb, double f) {
    auto ch = [&](int shift) {
        return uint32_t(std::min(255.0, std::round(double((argb >> shift) & 0xFF) * f))) << shift;
    };
    return 0xFF000000u | ch(16) | ch(8) | ch(0);
}

class ActorRender : public notes_test::GLScene {
protected:
    ActorRender() : GLScene(360, 480) {}
    void SetUp() override {
        GLScene::SetUp();
        if (IsSkipped()) {
            return;
        }
        notes_test::loadContentPack();
        notes_test::resetSession();
        PlayState::SONG = notes_test::chart(1);
    }
    void TearDown() override {
        notes_test::resetSession();
        GLScene::TearDown();
    }
};

TEST_F(ActorRender, NoteAndSustainChainDrawAsOneUnbrokenHold) {
    const double receptorY = 20;
    std::vector<std::shared_ptr<Note>> notes;
    notes.push_back(std::make_shared<Note>(200, 0));
    for (int i = 0; i < 4; ++i) {
        notes.push_back(
            std::make_shared<Note>(200 + Conductor::stepCrochet * (i + 1), 0, notes.back(), true));
    }
    // Placed as the session places them in upscroll at song position 0, pieces under the head.
    for (size_t i = notes.size(); i-- > 0;) {
        Note& n = *notes[i];
        n.y = receptorY + 0.45 * n.strumTime * Note::roundedScrollSpeed() + n.noteYOff;
        add(notes[i]);
    }
    auto image = frame();
    ZESTREL_SAVE_OUTPUT(*image, "note_and_sustain.png");

    const Note& head = *notes[0];
    const int laneCentre = int(head.x + Note::swagWidth / 2);
    EXPECT_EQ(laneCentre, 106);
    // The head fills its 112 px lane box, with its lane colour at the centre.
    auto headBox = boundsOfNot(*image, kBlack);
    EXPECT_NEAR(headBox.x0, head.x + 112 * 0.04, 2);
    EXPECT_NEAR(headBox.x1, head.x + 112 * 0.96, 2);
    EXPECT_TRUE(pixelNear(*image, laneCentre, int(head.y + 56), kPurple, 3));

    // The pieces, 35 px wide and at alpha 0.6, run on from under the head into the tail, whose
    // round end (drawn with its rim across the shaft) closes the hold.
    const Note& tail = *notes.back();
    const int tailEnd = int(tail.y + tail.height) - 1;
    // Neighbouring pieces overlap by one row, where the two alphas add up.
    for (int y = int(head.y + 112); y < int(tail.y + 10); ++y) {
        uint32_t p = image->getPixel32(laneCentre, y);
        ASSERT_TRUE(pixelNear(*image, laneCentre, y, scaled(kPurple, 0.6), 4) ||
                    pixelNear(*image, laneCentre, y, scaled(kPurple, 0.84), 4))
            << "row " << y << std::hex << " " << p;
    }
    EXPECT_TRUE(pixelNear(*image, laneCentre, tailEnd + 2, kBlack, 0));
    // Centred on the lane: the same colour 10 px either side, black beyond the piece's width.
    int midY = int(notes[2]->y + notes[2]->height / 2);
    EXPECT_TRUE(pixelNear(*image, laneCentre - 10, midY, scaled(kPurple, 0.6), 4));
    EXPECT_TRUE(pixelNear(*image, laneCentre + 10, midY, scaled(kPurple, 0.6), 4));
    EXPECT_TRUE(pixelNear(*image, laneCentre - 20, midY, kBlack, 0));
    EXPECT_TRUE(pixelNear(*image, laneCentre + 20, midY, kBlack, 0));
}

TEST_F(ActorRender, ReceptorStaticPressedAndConfirmShareTheirCentre) {
    auto frames = engine::AtlasFrames::fromSparrow(
        Paths::imagePath("notetypes/normal", "shared"),
        Paths::getPath("images/notetypes/normal.xml", engine::AssetType::Text, "shared"));
    ASSERT_NE(frames, nullptr);
    const char* states[] = {"static", "pressed", "confirm"};
    std::vector<std::shared_ptr<StaticArrow>> arrows;
    for (int i = 0; i < 3; ++i) {
        auto arrow = std::make_shared<StaticArrow>(10 + 110 * i, 30);
        arrow->setFrames(frames);
        auto& anim = arrow->animation();
        anim.addByPrefix("static", "arrowDOWN");
        anim.addByPrefix("pressed", "down press", 24, false);
        anim.addByPrefix("confirm", "down confirm", 24, false);
        arrow->setGraphicSize(int(arrow->width * 0.7));
        arrow->playAnim(states[i]);
        arrows.push_back(add(arrow));
    }
    // A second row turned by a script and by its own angle.
    auto turned = std::make_shared<StaticArrow>(130, 250);
    turned->setFrames(frames);
    turned->animation().addByPrefix("static", "arrowDOWN");
    turned->setGraphicSize(int(turned->width * 0.7));
    turned->playAnim("static");
    turned->modAngle = 45;
    turned->localAngle = 45;
    add(turned);

    auto image = frame();
    ZESTREL_SAVE_OUTPUT(*image, "receptors.png");
    const uint32_t centres[] = {0xFF87A3AD, scaled(kBlue, 0.6), kBlue};
    for (int i = 0; i < 3; ++i) {
        SCOPED_TRACE(states[i]);
        const auto& a = *arrows[size_t(i)];
        int cx = int(a.x + StaticArrow::anchorX), cy = int(a.y + StaticArrow::anchorY);
        EXPECT_TRUE(pixelNear(*image, cx, cy, centres[i], 4));
    }
    // Drawn alone, each state's picture is centred on the anchor whatever its frame size.
    turned->visible = false;
    for (int i = 0; i < 3; ++i) {
        SCOPED_TRACE(states[i]);
        for (int j = 0; j < 3; ++j) {
            arrows[size_t(j)]->visible = i == j;
        }
        auto alone = frame();
        auto box = boundsOfNot(*alone, kBlack);
        const auto& a = *arrows[size_t(i)];
        EXPECT_NEAR((box.x0 + box.x1) / 2.0, a.x + StaticArrow::anchorX, 1.5);
        EXPECT_NEAR((box.y0 + box.y1) / 2.0, a.y + StaticArrow::anchorY, 1.5);
    }
    turned->visible = true;
    // Script and own angle add up, and the picture turns about the anchor.
    for (auto& a : arrows) {
        a->visible = false;
    }
    turned->modAngle = 0;
    turned->localAngle = 0;
    turned->update(0);
    auto straight = frame();
    turned->modAngle = 45;
    turned->localAngle = 45;
    turned->update(0);
    EXPECT_EQ(turned->angle, 90);
    auto quarter = frame();
    ZESTREL_SAVE_OUTPUT(*quarter, "receptor_turned.png");
    const int cx = int(turned->x + StaticArrow::anchorX),
              cy = int(turned->y + StaticArrow::anchorY);
    int lit = 0, matched = 0;
    for (int y = 0; y < straight->height(); ++y) {
        for (int x = 0; x < straight->width(); ++x) {
            if (straight->getPixel32(x, y) == kBlack) {
                continue;
            }
            ++lit;
            // A quarter turn clockwise about the anchor (y down), pixel centre to pixel centre.
            int qx = cx - (y - cy) - 1, qy = cy + (x - cx);
            matched += qx >= 0 && qy >= 0 && qx < quarter->width() && qy < quarter->height() &&
                       quarter->getPixel32(qx, qy) != kBlack;
        }
    }
    EXPECT_GT(lit, 3000);
    EXPECT_GT(matched, lit * 97 / 100);
}

} // namespace
