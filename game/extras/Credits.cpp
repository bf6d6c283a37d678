/*
 * Runs the credits screen as a column of portraits that slides past a fixed camera while the text
 * lines are rebuilt for each entry. A key press changes curSelected at once and calls step(),
 * which starts the slide and fades the old name; when that fade ends, changename() swaps in the
 * new lines, tint and link. Until then the screen still shows the previous entry. canmove blocks
 * further key steps while the portraits slide, and the click on the hidden picture is tested at
 * the start of each frame.
 */
#include "game/extras/Credits.hpp"

#include "engine/audio/sound_front_end.hpp"
#include "engine/fx/ease.hpp"
#include "engine/fx/tween.hpp"
#include "engine/input/keyboard.hpp"
#include "engine/input/mouse.hpp"
#include "engine/save/save.hpp"
#include "engine/scene/g.hpp"
#include "engine/scene/sprite.hpp"
#include "engine/util/props.hpp"
#include "engine/util/random.hpp"
#include "game/extras/CreditsList.hpp"
#include "game/extras/ExtrasScreens.hpp"
#include "game/extras/FunState.hpp"
#include "game/menus/MainMenuState.hpp"
#include "game/services/DiscordClient.hpp"
#include "game/shell/Alphabet.hpp"
#include "game/shell/Controls.hpp"
#include "game/shell/Paths.hpp"

namespace {

// The distance that brings the portraits from the last entry back to the first.
constexpr double wrapDistance = (credits_list::count - 1) * Credits::iconSpacing;

// With no callback given, onComplete stays empty and the tween simply ends.
engine::TweenOptions expoInOut(engine::TweenCallback onComplete = nullptr) {
    engine::TweenOptions options;
    options.ease = engine::Ease::expoInOut;
    options.onComplete = std::move(onComplete);
    return options;
}

// Anything but a stored true counts as not earned.
bool bunnyEarned() {
    return engine::G::save().data().get("bunny") == engine::Value(true);
}

// The function-local static makes the definition run once, on the first call, however many Credits
// screens are built.
void registerProps() {
    static const bool registered = [] {
        engine::props::define<Credits>("Credits")
            .extends<MusicBeatState>()
            .field("curSelected", &Credits::curSelected)
            .field("canmove", &Credits::canmove)
            .field("link", &Credits::link)
            .method("changename", [](Credits& c, engine::props::Args) {
                c.changename();
                return engine::Value();
            });
        return true;
    }();
    (void)registered;
}

} // namespace

// link starts with the first entry's, to match curSelected = 0.
Credits::Credits(std::shared_ptr<engine::TransitionData> transIn,
                 std::shared_ptr<engine::TransitionData> transOut)
    : MusicBeatState(std::move(transIn), std::move(transOut)),
      link(credits_list::entries()[0].link) {
    registerProps();
}

void Credits::create() {
    clean();
    // The same text as the trophies screen.
    DiscordClient::changePresence("In Trophy Menu");
    extras_screens::startMenuMusic();
    engine::G::mouse().setVisible(true);
    persistentUpdate = true;
    persistentDraw = true;

    bg = extras_screens::menuBackground();
    add(bg);

    creditgroup = std::make_shared<engine::TypedGroup<engine::Sprite>>();
    add(creditgroup);
    // The portraits form one column, a screen height apart: entry 0 at y 221, entry 2 at 221 + 2 *
    // 720 = 1661. So only the selected one is at the viewing position, and a step moves all of
    // them by 720.
    for (int i = 0; i < credits_list::count; ++i) {
        auto icon = std::make_shared<engine::Sprite>();
        icon->loadGraphic(Paths::imagePath(credits_list::portraitKey(i)));
        icon->updateHitbox();
        icon->x = iconX;
        icon->y = iconY + iconSpacing * i;
        icon->antialiasing = true;
        creditgroup->add(icon);
    }

    // Empty lines, so that the first changename() has four objects to remove and replace.
    nametxt = std::make_shared<Alphabet>(0, 0, "", true);
    roletxt1 = std::make_shared<Alphabet>(0, 0, "", true);
    roletxt2 = std::make_shared<Alphabet>(0, 0, "", true);
    roletxt3 = std::make_shared<Alphabet>(0, 0, "", true);
    nametxt->isname = true;
    roletxt1->istext1 = true;
    roletxt2->istext2 = true;
    roletxt3->istext3 = true;
    for (const auto& line : {nametxt, roletxt1, roletxt2, roletxt3}) {
        add(line);
    }

    camFollow = extras_screens::fixedCameraTarget();
    add(camFollow);

    // bun is still null here. That works because curSelected is 0 on a new screen and the roll in
    // changename() gives at least 1, so the picture's tween is not started.
    changename();

    bun = std::make_shared<engine::Sprite>();
    bun->loadGraphic(Paths::imagePath("bigbigbunnybigbunny"));
    bun->updateHitbox();
    bun->screenCenter();
    bun->setAlpha(0);
    add(bun);

    MusicBeatState::create();
}

// Takes the old line off the screen but does not add the new one: the caller must store the result
// in its field and add it.
std::shared_ptr<Alphabet> Credits::replaceLine(const std::shared_ptr<Alphabet>& old,
                                               const std::string& text) {
    remove(old);
    auto line = std::make_shared<Alphabet>(0, 0, text, true);
    return line;
}

void Credits::changename() {
    // Past either end (12 or -1) the lines, tint and link stay as they were.
    if (curSelected >= 0 && curSelected < credits_list::count) {
        const credits_list::Entry& entry = credits_list::entries()[size_t(curSelected)];
        // Every entry needs at least two roles, because the first two are read without a check;
        // only the third is optional.
        const bool threeLines = entry.roles.size() > 2;
        if (!threeLines) {
            // The old third line goes; the field keeps pointing at it.
            remove(roletxt3, true);
        }
        nametxt = replaceLine(nametxt, entry.name);
        nametxt->setColor(entry.color);
        add(nametxt);

        roletxt1 = replaceLine(roletxt1, entry.roles[0]);
        add(roletxt1);
        // The line is a new object each time, so its flag has to be set again; the same goes for
        // the lines below and for isname at the end.
        roletxt1->istext1 = true;
        roletxt2 = replaceLine(roletxt2, entry.roles[1]);
        add(roletxt2);
        roletxt2->istext2 = true;
        if (threeLines) {
            roletxt3 = replaceLine(roletxt3, entry.roles[2]);
            add(roletxt3);
            roletxt3->istext3 = true;
        }

        // A tint still running goes on beside the new one.
        colorTween =
            engine::Tween::color(bg, 0.5, bg->color(), entry.color,
                                 {.onComplete = [this](engine::Tween&) { colorTween.reset(); }});
        link = entry.link;
    }

    // Entries 1 to 11 each have a chance of one in eleven; the first entry never.
    const auto roll = int32_t(engine::Random::uniform() * (credits_list::count - 1));
    // uniform() * 11 cut to an integer gives 0 to 10, so roll + 1 runs from 1 to 11. A roll of 4
    // starts the picture's fade only on entry 5.
    if (curSelected == roll + 1) {
        engine::Tween::tween(bun, {{"alpha", 1}}, 3.0, expoInOut());
    }
    nametxt->isname = true;
    engine::Tween::tween(nametxt, {{"alpha", 1}}, 0.25, expoInOut());
}

void Credits::update(double elapsed) {
    clickHiddenPicture();
    // Once the trophy is stored, the alpha goes back to 0 on every frame, against the fade-in that
    // changename() may still start.
    if (bunnyEarned()) {
        bun->setAlpha(0);
    }
    // switchState() does not leave this function; the rest of the frame's update still runs.
    if (controls()._back->check()) {
        engine::G::switchState(std::make_shared<MainMenuState>());
    }
    extras_screens::fadeInMenuMusic();

    // A step past either end comes here on the next frame; the wraps ignore canmove.
    if (curSelected == credits_list::count) {
        // DOWN on entry 11 makes curSelected 12 and starts a slide of -720. One frame later this
        // sets 0 and slides by 11 * 720 = 7920, which brings portrait 0 from 221 - 7920 back to
        // 221. The distance is 11 spacings and not 12 because step() measures from the current
        // position, and the first slide has hardly begun.
        curSelected = 0;
        step(wrapDistance);
    }
    if (curSelected == -1) {
        curSelected = credits_list::count - 1;
        step(-wrapDistance);
    }
    auto& keys = engine::G::keys();
    if (keys.justPressed(engine::Key::DOWN) && canmove) {
        engine::G::sound().play(Paths::sound("scrollMenu"));
        ++curSelected;
        step(-iconSpacing);
    }
    if (controls()._accept->check()) {
        accept();
    }
    // The DOWN step above has already cleared canmove, so when both keys are pressed in one frame
    // only DOWN counts.
    if (keys.justPressed(engine::Key::UP) && canmove) {
        engine::G::sound().play(Paths::sound("scrollMenu"));
        --curSelected;
        step(iconSpacing);
    }
    MusicBeatState::update(elapsed);
}

// After a hit, update() finds the trophy stored and hides the picture in the same frame, so
// further clicks fail the alpha test.
void Credits::clickHiddenPicture() {
    auto& mouse = engine::G::mouse();
    // Only once the fade-in has finished.
    if (!mouse.justPressed() || !mouse.overlaps(*bun) || bun->alpha() != 1) {
        return;
    }
    // Not flushed here: the exit flush or the next screen's flush stores it.
    engine::G::save().data().set("bunny", true);
    engine::G::sound().play(Paths::sound("levelup"));
    engine::Tween::tween(bun, {{"alpha", 0}}, 1.0, expoInOut());
}

// The callbacks capture this, so the tweens must not outlive the screen. The name changes after
// 0.25 seconds, halfway through the slide, and shows whatever curSelected is by then; this is how
// a wrap made in between shows the right entry.
void Credits::step(double dy) {
    canmove = false;
    engine::Tween::tween(nametxt, {{"alpha", 0}}, 0.25,
                         expoInOut([this](engine::Tween&) { changename(); }));
    // Each portrait's tween sets canmove again, so the first to finish already unlocks the keys.
    creditgroup->forEach([&](const std::shared_ptr<engine::Sprite>& icon) {
        engine::Tween::tween(icon, {{"y", icon->y + dy}}, 0.5,
                             expoInOut([this](engine::Tween&) { canmove = true; }));
        icon->updateHitbox();
    });
}

void Credits::accept() {
    // The number is drawn only on this entry; elsewhere the first test fails and the link opens.
    if (curSelected == jokeEntry && engine::G::random().real(0, 100) < 1) {
        engine::G::switchState(std::make_shared<FunState>());
        return;
    }
    fancyOpenURL(link);
}
