/*
 * Builds the main menu and runs it from entrance to exit. create() sets up the music, backgrounds,
 * entries and two decorative sprites, and changeItem() marks the chosen entry and moves the point
 * that the camera follows. update() reads input until a confirmation sets selectedSomethin;
 * goToState() then starts the exit tweens, and a timer opens the screen that screenFor() builds
 * for the entry's key. curSelected ties these together: it indexes optionList, is matched against
 * the sprite IDs and decides which way the pattern drifts.
 */
#include "game/menus/MainMenuState.hpp"

#include "engine/audio/sound_front_end.hpp"
#include "engine/fx/backdrop.hpp"
#include "engine/fx/ease.hpp"
#include "engine/fx/flicker.hpp"
#include "engine/fx/timer.hpp"
#include "engine/fx/tween.hpp"
#include "engine/input/gamepad_manager.hpp"
#include "engine/input/keyboard.hpp"
#include "engine/input/mouse.hpp"
#include "engine/save/save.hpp"
#include "engine/scene/camera.hpp"
#include "engine/scene/g.hpp"
#include "engine/scene/sprite.hpp"
#include "engine/util/random.hpp"
#include "game/extras/Credits.hpp"
#include "game/extras/Extra.hpp"
#include "game/extras/Trophy.hpp"
#include "game/menus/FreeplayState.hpp"
#include "game/menus/StoryMenuState.hpp"
#include "game/menus/TitleState.hpp"
#include "game/options/OptionsMenu.hpp"
#include "game/services/DiscordClient.hpp"
#include "game/shell/Controls.hpp"
#include "game/shell/Paths.hpp"
#include "game/shell/PlayerSettings.hpp"

std::string MainMenuState::tobrenEngineVer;
std::string MainMenuState::gameVer = "1.2.0";
bool MainMenuState::firstStart = true;
bool MainMenuState::finishedFunnyMove = false;

namespace {

const engine::Value& setting(std::string_view key) {
    return engine::G::save().data().get(key);
}

engine::TweenOptions expoInOut(engine::TweenCallback onComplete = nullptr) {
    engine::TweenOptions options;
    options.ease = engine::Ease::expoInOut;
    options.onComplete = std::move(onComplete);
    return options;
}

std::shared_ptr<engine::Sprite> menuBackground(double x, const char* image, bool smooth) {
    auto sprite = std::make_shared<engine::Sprite>(x);
    sprite->loadGraphic(Paths::imagePath(image));
    sprite->scrollFactor = {0, 0.1};
    // The ten percent of extra size gives room for the small vertical shift that the 0.1 scroll
    // factor allows; an image 1280 wide becomes 1408. The hitbox is refreshed before centring so
    // that the enlarged size is the one centred.
    sprite->setGraphicSize(int(sprite->width * 1.1));
    sprite->updateHitbox();
    sprite->screenCenter();
    sprite->antialiasing = smooth;
    return sprite;
}

// A decorative sprite; its alpha is set every frame from the rare variant.
std::shared_ptr<engine::Sprite> prankSprite(const char* image, double drop, bool smooth) {
    auto sprite = std::make_shared<engine::Sprite>();
    sprite->loadGraphic(Paths::imagePath(image));
    sprite->updateHitbox();
    sprite->screenCenter();
    sprite->antialiasing = smooth;
    sprite->y += drop;
    sprite->scale = {2, 2};
    return sprite;
}

} // namespace

MainMenuState::MainMenuState(std::shared_ptr<engine::TransitionData> transIn,
                             std::shared_ptr<engine::TransitionData> transOut)
    : MusicBeatState(std::move(transIn), std::move(transOut)),
      backdrops(std::make_shared<engine::Backdrop>(Paths::imagePath("test"), 0.2, 0.2, true, true,
                                                   0, 0)) {}

// Static and free of screen state, so the exit timer can call it with nothing but a key. A new
// entry needs a branch here as well as a place in optionList, or confirming it plays the exit and
// then goes nowhere.
std::shared_ptr<engine::State> MainMenuState::screenFor(const std::string& key) {
    if (key == "credit") {
        return std::make_shared<Credits>();
    }
    if (key == "extra") {
        return std::make_shared<Extra>();
    }
    if (key == "free") {
        return std::make_shared<FreeplayState>();
    }
    if (key == "options") {
        return std::make_shared<OptionsMenu>();
    }
    if (key == "story") {
        return std::make_shared<StoryMenuState>();
    }
    if (key == "trophy") {
        return std::make_shared<Trophy>();
    }
    return nullptr;
}

void MainMenuState::create() {
    clean();
    DiscordClient::changePresence("In the Menus");
    lol = engine::G::random().real(0, 100) < 1;

    auto& sound = engine::G::sound();
    const auto& music = sound.music();
    // Music that is audible and playing carries on from the previous screen; a missing, silent or
    // stopped track is replaced by the theme.
    if (!music || music->volume() == 0 || !music->playing()) {
        sound.playMusic(Paths::musicPath("menuTheme"), 1, true);
    }
    menua = "menu";
    engine::G::mouse().setVisible(false);

    const bool smooth = setting("antialiasing").toBool();
    add(menuBackground(-100, "menuBG", smooth));
    camFollow = std::make_shared<engine::Object>(0, 0, 0, 0);
    add(camFollow);
    magenta = menuBackground(-80, "menuDesat", smooth);
    magenta->visible = false;
    magenta->setColor(0xFFFD719B);
    add(magenta);

    add(backdrops);
    backdrops->scrollFactor = {0, 0.07};
    backdrops->angle = 45;

    buildEntries();
    // Must be set before changeItem(0), which neither marks an entry nor moves camFollow while it
    // is false. buildEntries() has to come earlier still, because changeItem() walks menuItems.
    finishedFunnyMove = true;
    changeItem(0);
    firstStart = false;

    engine::G::camera()->follow(camFollow, engine::FollowStyle::LOCKON, 0);
    PlayerSettings::player1->controls->setKeyboardScheme(
        setting("dfjk").toBool() ? KeyboardScheme::Solo : KeyboardScheme::Duo(true), true);
    changeItem(0);

    buildDecorations();
    MusicBeatState::create();
}

void MainMenuState::buildEntries() {
    menuItems = std::make_shared<engine::TypedGroup<engine::Sprite>>();
    add(menuItems);
    auto frames = Paths::sparrowFrames(menua);
    const bool smooth = setting("antialiasing").toBool();
    for (size_t i = 0; i < optionList.size(); ++i) {
        const std::string& key = optionList[i];
        auto item = std::make_shared<engine::Sprite>(0, engine::G::height() * 1.6);
        item->setFrames(frames);
        item->animation().addByPrefix("idle", "menu " + key + "idle", 24);
        item->animation().addByPrefix("selected", "menu " + key + "select", 24);
        item->animation().play("idle");
        item->ID = int(i);
        menuItems->add(item);
        // With a zero scroll factor the entries stay put on screen while the camera follows their
        // midpoints.
        item->scrollFactor = {0, 0};
        item->scale = {0.3, 0.3};
        item->x += 50;
        item->antialiasing = smooth;
        // Replaces the starting y given to the constructor. The first four entries form a column
        // at 60, 220, 380 and 540; entries 4 and 5 would land at 700 and 860, so they move to x
        // 1200 and are lifted to 40 and 370.
        item->y = 160.0 * double(i) + 60;
        if (i == 4 || i == 5) {
            item->x = 1200;
            item->y -= i == 4 ? 660 : 490;
            item->scale = {0.28, 0.28};
        }
    }
}

void MainMenuState::buildDecorations() {
    const bool smooth = setting("antialiasing").toBool();
    prank2 = prankSprite("herblue", 90, smooth);
    add(prank2);
    prank = prankSprite("her", 80, smooth);
    add(prank);

    // The slide is kept in a field of this screen, which may be gone when the spin ends.
    std::weak_ptr<engine::Basic> self = weak_from_this();
    auto spinIn = [self](std::shared_ptr<engine::Sprite> sprite, double slide,
                         std::shared_ptr<engine::Tween>& slideTween) {
        engine::Tween::tween(sprite, {{"angle", 360}, {"scale.x", 0.17}, {"scale.y", 0.17}}, 1.5,
                             expoInOut([self, sprite, slide, &slideTween](engine::Tween&) {
                                 // slideTween refers to a member of the screen, so the reference
                                 // outlives buildDecorations() but not the screen itself. The lock
                                 // has to succeed before the member is written.
                                 if (!self.lock()) {
                                     return;
                                 }
                                 slideTween = engine::Tween::tween(
                                     sprite, {{"x", sprite->x + slide}}, 1, expoInOut());
                             }));
    };
    spinIn(prank, 280, aaatween);
    spinIn(prank2, 290, aaatween2);
}

void MainMenuState::update(double elapsed) {
    const auto& music = engine::G::sound().music();
    // Raises a quiet track by 0.5 per second until it reaches 0.8, so a start at 0.3 takes about
    // one second. Louder music is left alone.
    if (music && music->volume() < 0.8) {
        music->setVolume(music->volume() + 0.5 * elapsed);
    }
    // A fixed step per frame: the drift follows the frame rate.
    const double drift = driftForward ? 0.75 : -0.75;
    backdrops->x += drift;
    backdrops->y += drift;
    // Set after the move, so a new selection turns the drift on the next frame: entries 0, 2 and 4
    // drive it forward, 1, 3 and 5 backward.
    driftForward = curSelected % 2 == 0;

    // Once an entry is confirmed, input is ignored while the exit plays, so the choice can't
    // change or be confirmed twice before the timer fires.
    if (!selectedSomethin) {
        readInput();
    }
    MusicBeatState::update(elapsed);
    const double prankAlpha = lol ? 1 : 0;
    prank2->setAlpha(prankAlpha);
    prank->setAlpha(prankAlpha);
}

void MainMenuState::readInput() {
    auto& sound = engine::G::sound();
    auto scroll = [&](int32_t change) {
        sound.play(Paths::sound("scrollMenu"));
        changeItem(change);
    };
    if (auto gamepad = engine::G::gamepads().lastActive()) {
        if (gamepad->justPressed(engine::GamepadButton::DPAD_UP)) {
            scroll(-1);
        }
        if (gamepad->justPressed(engine::GamepadButton::DPAD_DOWN)) {
            scroll(1);
        }
    }
    auto& keys = engine::G::keys();
    if (keys.justPressed(engine::Key::UP)) {
        scroll(-1);
    }
    if (keys.justPressed(engine::Key::DOWN)) {
        scroll(1);
    }
    if (controls()._back->check()) {
        engine::G::switchState(std::make_shared<TitleState>());
    }
    if (controls()._accept->check()) {
        selectedSomethin = true;
        sound.play(Paths::sound("confirmMenu"));
        if (setting("flashing").toBool()) {
            engine::Flicker::flicker(magenta, 1.1, 0.15, false);
        }
        goToState();
    }
}

// Wraps to the far end rather than taking a remainder: from 5 a step of 1 gives 0, and from 0 a
// step of -1 gives 5, but a step of 3 from 4 also gives 0. A change of 0 just refreshes the
// sprites.
void MainMenuState::changeItem(int32_t change) {
    const auto count = int32_t(optionList.size());
    if (finishedFunnyMove) {
        curSelected += change;
        if (curSelected >= count) {
            curSelected = 0;
        }
        if (curSelected < 0) {
            curSelected = count - 1;
        }
    }
    menuItems->forEach([this](const std::shared_ptr<engine::Sprite>& item) {
        item->animation().play("idle");
        if (item->ID == curSelected && finishedFunnyMove) {
            item->animation().play("selected");
            const engine::Point mid = item->getGraphicMidpoint();
            camFollow->setPosition(mid.x, mid.y);
        }
        item->updateHitbox();
    });
}

void MainMenuState::goToState() {
    const std::string key = optionList[size_t(curSelected)];
    // The slide tweens are created when the entrance spin ends, hence the null check. Cancelling
    // them keeps two tweens from driving x at the same time.
    for (auto* tween : {&aaatween, &aaatween2}) {
        if (*tween) {
            (*tween)->cancel();
        }
    }
    menuItems->forEach([](const std::shared_ptr<engine::Sprite>& item) {
        engine::Tween::tween(item, {{"y", item->y + 1100}}, 1, expoInOut());
    });
    for (const auto& sprite : {prank, prank2}) {
        engine::Tween::tween(
            sprite, {{"x", sprite->x - 320}}, 1, expoInOut([sprite](engine::Tween&) {
                engine::Tween::tween(sprite, {{"angle", -360}, {"scale.x", 2}, {"scale.y", 2}}, 1.5,
                                     expoInOut());
            }));
    }
    // The rare variant waits long enough to show the sprites slide for 1 second and begin their
    // 1.5 second spin. Otherwise the switch comes after 0.5 seconds, while the entries are still
    // moving.
    holdDelay = lol ? 1.7 : 0.5;
    engine::Timer::create()->start(holdDelay, [key](engine::Timer&) {
        if (auto next = screenFor(key)) {
            engine::G::switchState(next);
        }
    });
}
