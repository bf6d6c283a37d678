// The receptors: four static arrows per side at the strum line, in the chart's note style.
#include "game/gameplay/PlayState.hpp"

#include "engine/fx/ease.hpp"
#include "engine/fx/tween.hpp"
#include "engine/save/save.hpp"
#include "engine/scene/g.hpp"
#include "engine/util/math.hpp"
#include "engine/util/str.hpp"
#include "game/actors/Character.hpp"
#include "game/actors/Hero.hpp"
#include "game/actors/Note.hpp"
#include "game/actors/StaticArrow.hpp"
#include "game/shell/Paths.hpp"
#include "game/shell/PlayStateChangeables.hpp"
#include "game/shell/SongData.hpp"

namespace {

// The chart's own style wins; without one, week 6 falls back to pixel and the others to normal.
std::string noteStyle() {
    if (PlayState::SONG && PlayState::SONG->noteStyle) {
        return *PlayState::SONG->noteStyle;
    }
    return PlayState::storyWeek == 6 ? "pixel" : "normal";
}

// The sheet holds four lanes per row, so each pose lies a multiple of four after the lane. Lane 2
// uses frame 2 when static, 6 and 10 when pressed, and 14 and 18 for confirm.
void addPixelAnimations(StaticArrow& arrow, int lane) {
    auto& anim = arrow.animation();
    anim.add("static", {lane}, 30, true);
    anim.add("pressed", {lane + 4, lane + 8}, 12, false);
    anim.add("confirm", {lane + 12, lane + 16}, 24, false);
    for (int j = 0; j < 4; ++j) {
        // Each receptor gets the confirm animation of all four lanes, so it can light up as
        // another direction.
        anim.add("dirCon" + std::to_string(j), {j + 12, j + 16}, 24, false);
    }
}

void addAtlasAnimations(StaticArrow& arrow, int lane, const std::array<std::string, 4>& suffix,
                        const std::array<std::string, 4>& colour) {
    auto& anim = arrow.animation();
    for (int j = 0; j < 4; ++j) {
        anim.addByPrefix(colour[j], "arrow" + suffix[j], 30, true);
        anim.addByPrefix("dirCon" + std::to_string(j),
                         engine::str::toLowerCase(suffix[j]) + " confirm", 24, false);
    }
    // The static frames use the suffix as written, while press and confirm use it in lower case: a
    // suffix of "LEFT" looks up "arrowLEFT" but "left press".
    const std::string own = engine::str::toLowerCase(suffix[lane]);
    anim.addByPrefix("static", "arrow" + suffix[lane], 30, true);
    anim.addByPrefix("pressed", own + " press", 24, false);
    anim.addByPrefix("confirm", own + " confirm", 24, false);
}

} // namespace

// Player 0 is the opponent's side. placeNote looks up opponent lanes as the first four entries of
// strumLineNotes, so that side has to be generated first. The three groups must exist before the
// call.
void PlayState::generateStaticArrows(int player) {
    const std::string style = noteStyle();
    const double strumY = strumLine ? strumLine->y : 50;
    for (int i = 0; i < 4; ++i) {
        auto arrow = std::make_shared<StaticArrow>(0, strumY);
        // With Optimize the opponent's side gets no receptors, so cpuStrums stays empty and
        // lookups must cope with that.
        if (PlayStateChangeables::Optimize && player == 0) {
            continue;
        }
        if (style == "pixel") {
            const bool jester = SONG && SONG->stage == "jesterbg";
            arrow->loadGraphic(Paths::imagePath(jester ? "retro/pixelUI/jester-pixels"
                                                       : "retro/pixelUI/arrows-pixels",
                                                "shared"),
                               true, 17, 17);
            auto& anim = arrow->animation();
            anim.add("green", {6});
            anim.add("red", {7});
            anim.add("blue", {5});
            anim.add("purplel", {4});
            arrow->setGraphicSize(engine::math::toInt(arrow->width * daPixelZoom));
            arrow->updateHitbox();
            arrow->antialiasing = false;
            arrow->x += Note::swagWidth * i;
            addPixelAnimations(*arrow, i);
        } else {
            const auto& owner = player == 0 ? rival : std::static_pointer_cast<Character>(hero);
            const std::string skin = owner ? owner->noteSkin : std::string("normal");
            arrow->setFrames(Paths::sparrowFrames("notetypes/" + skin));
            addAtlasAnimations(*arrow, i, dataSuffix, dataColor);
            arrow->x += Note::swagWidth * i;
            arrow->antialiasing = engine::G::save().data()["antialiasing"].toBool();
            arrow->setGraphicSize(engine::math::toInt(arrow->width * 0.7));
        }
        arrow->updateHitbox();
        arrow->scrollFactor = {0, 0};
        arrow->setAlpha(0);

        // Outside story mode the receptor starts 10 pixels high and transparent, then drops to its
        // place, lane by lane after 0.5, 0.7, 0.9 and 1.1 seconds. In story mode it stays
        // transparent until appearStaticArrows.
        if (!isStoryMode) {
            arrow->y -= 10;
            engine::TweenOptions options;
            options.ease = engine::Ease::circOut;
            options.startDelay = 0.5 + 0.2 * i;
            engine::Tween::tween(arrow, {{"y", arrow->y + 10}, {"alpha", 1}}, 1, options);
        }
        arrow->ID = i;
        (player == 0 ? cpuStrums : playerStrums)->add(arrow);
        arrow->playAnim("static");
        arrow->x += 50;
        // Moves the player's side over by half the screen: at a width of 1280, lane 0 stands at 50
        // for the opponent and at 690 for the player.
        arrow->x += engine::G::width() / 2.0 * player;
        if (PlayStateChangeables::Optimize) {
            arrow->x -= 275;
        }
        cpuStrums->forEach([](const std::shared_ptr<StaticArrow>& s) { s->centerOffsets(); });
        strumLineNotes->add(arrow);
    }

    // The sides' shift: one near-instant tween per receptor to the side's final place.
    engine::TweenOptions shift;
    shift.ease = engine::Ease::expoInOut;
    const bool skirmish = songLowercase == "skirmish";
    // Both sides are shifted in each call, from the x they have at that moment. Two calls before
    // the tweens step agree on the same target, but a later call would shift the earlier side
    // again. In skirmish the sides trade places: with a width of 1280, lane 0 goes from 50 to 750
    // and from 690 to 90.
    cpuStrums->forEach([&](const std::shared_ptr<StaticArrow>& s) {
        engine::Tween::tween(s, {{"x", s->x + (skirmish ? 700 : 50)}}, 0.001, shift);
    });
    playerStrums->forEach([&](const std::shared_ptr<StaticArrow>& s) {
        engine::Tween::tween(s, {{"x", s->x + (skirmish ? -600 : 50)}}, 0.001, shift);
    });
}

void PlayState::appearStaticArrows() {
    // Does nothing outside story mode, where the tweens from generateStaticArrows already raise
    // the alpha.
    if (!isStoryMode || !strumLineNotes) {
        return;
    }
    strumLineNotes->forEach([](const std::shared_ptr<StaticArrow>& s) { s->setAlpha(1); });
}
