/*
 * Builds the title screen and runs it from the music: update copies the music's time into
 * Conductor, stepHit puts up and clears intro lines at fixed steps, and beatHit bumps the logo.
 * create picks the intro pair and calls startIntro, which builds the sprites first because
 * skipIntro and the step code use them without null checks. Step 57, an accept and a later visit
 * all end the intro through skipIntro, which sets skippedIntro; only then can an accept reach
 * confirm and the main menu.
 */
#include "game/menus/TitleState.hpp"

#include "engine/audio/sound_front_end.hpp"
#include "engine/fx/ease.hpp"
#include "engine/fx/timer.hpp"
#include "engine/fx/transition.hpp"
#include "engine/fx/tween.hpp"
#include "engine/input/keyboard.hpp"
#include "engine/input/mouse.hpp"
#include "engine/save/save.hpp"
#include "engine/scene/camera.hpp"
#include "engine/scene/g.hpp"
#include "engine/scene/sprite.hpp"
#include "engine/util/fs.hpp"
#include "engine/util/log.hpp"
#include "engine/util/random.hpp"
#include "engine/util/str.hpp"
#include "game/menus/GameFiles.hpp"
#include "game/menus/MainMenuState.hpp"
#include "game/shell/Alphabet.hpp"
#include "game/shell/Conductor.hpp"
#include "game/shell/Controls.hpp"
#include "game/shell/Highscore.hpp"
#include "game/shell/Main.hpp"
#include "game/shell/Paths.hpp"

bool TitleState::initialized = false;

namespace {

// The people and the group credited at the start of the intro.
const std::vector<std::string> creditLines{"Mira Okonkwo", "Tavi Lund", "Rune Castell",
                                           "Ilse Varga"};
constexpr const char* creditGroup = "Zestrel Team";
constexpr const char* engineModifier = "Sorrel Pike";

bool smoothing() {
    return engine::G::save().data().get("antialiasing").toBool();
}

std::shared_ptr<engine::Sprite> atlasSprite(double x, double y, const char* atlas) {
    auto sprite = std::make_shared<engine::Sprite>(x, y);
    sprite->setFrames(Paths::sparrowFrames(atlas));
    sprite->antialiasing = smoothing();
    return sprite;
}

std::shared_ptr<engine::Sprite> blackCover() {
    auto cover = std::make_shared<engine::Sprite>();
    cover->makeGraphic(engine::G::width(), engine::G::height(), engine::Color::BLACK);
    return cover;
}

} // namespace

// A null text gives an empty list, not an error. A line without "--" gives one piece, so callers
// must check the size before taking the second half: "a--b" becomes {"a", "b"}, but "a" only
// {"a"}.
std::vector<std::vector<std::string>> TitleState::getIntroTexts() {
    auto text =
        engine::Assets::getText(Paths::getPath("data/introText.txt", engine::AssetType::Text));
    std::vector<std::vector<std::string>> pairs;
    if (!text) {
        return pairs;
    }
    // Lines are not trimmed: a "\r" before the line feed stays in the line.
    for (const std::string& line : engine::str::split(*text, "\n")) {
        pairs.push_back(engine::str::split(line, "--"));
    }
    return pairs;
}

void TitleState::create() {
    const std::string replays = gameFile("assets/replays");
    if (!engine::fs::isDirectory(replays)) {
        try {
            engine::fs::createDirectory(replays);
        } catch (const engine::fs::Error& e) {
            engine::logWarn(std::string("No replays folder: ") + e.what());
        }
    }
    Highscore::load();
    const auto pairs = getIntroTexts();
    // With nothing to choose from, curWacky stays empty and steps 33 and 39 put up empty lines.
    if (!pairs.empty()) {
        curWacky = engine::G::random().getObject(pairs);
    }
    MusicBeatState::create();
    startIntro();
}

void TitleState::startIntro() {
    persistentUpdate = true;
    buildScreen();
    engine::G::mouse().setVisible(false);
    // skippedIntro starts false in each new object, so a later visit still runs skipIntro once to
    // drop the cover and start the logo swinging; the music and transitions are left as they are.
    if (initialized) {
        skipIntro();
        return;
    }
    useDiamondTransitions();
    auto& sound = engine::G::sound();
    sound.playMusic(Paths::getPath("music/menuTheme.ogg", engine::AssetType::Music), 0, true);
    sound.music()->fadeIn(4, 0, 0.7);
    Conductor::changeBPM(102);
    initialized = true;
}

void TitleState::buildScreen() {
    const double width = engine::G::width();
    const double height = engine::G::height();
    add(blackCover());

    const bool watermarks = Main::watermarks;
    // The logo waits at y 1500 with watermarks and at -100 without; skipIntro moves it to -100
    // either way.
    logoBl = atlasSprite(-150, watermarks ? 1500 : -100,
                         watermarks ? "TobrenEngineLogoBumpin" : "logoBumpin");
    logoBl->animation().addByPrefix("bump", "logo bumpin", 24, false);
    logoBl->updateHitbox();

    palDance = atlasSprite(width * 0.4 - 380, height * 0.07 - 500, "Kazam");
    palDance->scale = {0.5, 0.5};
    palDance->animation().addByPrefix("idle", "Quorvane Title Screen", 16, true);
    palDance->animation().play("idle");
    add(palDance);
    add(logoBl);

    titleText = atlasSprite(100, height * 0.8, "titleEnter");
    titleText->animation().addByPrefix("idle", "Press Enter to Begin", 24, true);
    titleText->animation().addByPrefix("press", "ENTER PRESSED", 24, true);
    titleText->animation().play("idle");
    titleText->updateHitbox();
    add(titleText);

    // Added after the title sprites so that its black cover lies over them; partnerSpr is added
    // later still, to show above the cover.
    credGroup = std::make_shared<engine::Group>();
    add(credGroup);
    textGroup = std::make_shared<engine::TypedGroup<Alphabet>>();
    blackScreen = blackCover();
    credGroup->add(blackScreen);

    partnerSpr = std::make_shared<engine::Sprite>(0, height * 0.52);
    partnerSpr->loadGraphic(Paths::getPath("images/partner_logo.png", engine::AssetType::Image));
    add(partnerSpr);
    partnerSpr->visible = false;
    // The order matters: screenCenter needs the width after scaling to 80 percent, which
    // updateHitbox brings up to date.
    partnerSpr->setGraphicSize(int(partnerSpr->width * 0.8));
    partnerSpr->updateHitbox();
    partnerSpr->screenCenter(engine::Axes::X);
    partnerSpr->antialiasing = smoothing();
}

void TitleState::useDiamondTransitions() {
    // Both transitions share this graphic and stay on as static defaults after this screen, so it
    // must not be freed along with it.
    auto tiles = engine::Transition::defaultTileGraphic();
    tiles->persist = true;
    tiles->destroyOnNoUse = false;
    auto make = [&tiles] {
        auto data = std::make_shared<engine::TransitionData>();
        data->type = engine::TransitionType::TILES;
        data->color = engine::Color::BLACK;
        data->duration = 1;
        data->direction = {1, 1};
        data->tileSize = {32, 32};
        data->tileGraphic = tiles;
        return data;
    };
    engine::State::defaultTransIn = make();
    engine::State::defaultTransOut = make();
    transIn = engine::State::defaultTransIn;
    transOut = engine::State::defaultTransOut;
    skipThisInTransition_ = true;
}

void TitleState::startInTransition() {
    if (skipThisInTransition_) {
        skipThisInTransition_ = false;
        return;
    }
    MusicBeatState::startInTransition();
}

// A line goes into two groups: credGroup shows it, textGroup keeps it for counting and clearing.
// Rows are 60 apart, starting 200 below the line's centred position's own y, so row 2 sits 320
// below.
std::shared_ptr<Alphabet> TitleState::introLine(const std::string& text, int row) {
    auto line = std::make_shared<Alphabet>(0, 0, text, true, false);
    line->screenCenter(engine::Axes::X);
    line->setY(line->y + 200 + 60 * row);
    credGroup->add(line);
    textGroup->add(line);
    return line;
}

// Rows start at 0 whatever is already shown, so old lines must go first; stepHit clears at steps
// 0, 16 and 29 before the calls at 4, 19 and 33.
void TitleState::createCoolText(const std::vector<std::string>& lines) {
    for (size_t i = 0; i < lines.size(); ++i) {
        introLine(lines[i], int(i));
    }
}

// The count of lines shown is the next free row: after the four credit lines, the group name takes
// row 4.
void TitleState::addMoreText(const std::string& text) {
    introLine(text, textGroup->length());
}

void TitleState::deleteCoolText() {
    while (textGroup->length() > 0) {
        auto first = textGroup->members().front();
        credGroup->remove(first, true);
        textGroup->remove(first, true);
    }
}

void TitleState::stepHit() {
    MusicBeatState::stepHit();
    const bool watermarks = Main::watermarks;
    // A case fires only on its exact step. The cases still run after skipIntro, but credGroup and
    // partnerSpr have left the state by then, so their changes are not seen.
    switch (curStep) {
    case 0:
    case 16:
    case 43:
        deleteCoolText();
        break;
    case 4:
        createCoolText(creditLines);
        break;
    case 11:
        addMoreText(creditGroup);
        break;
    case 19:
        createCoolText(watermarks ? std::vector<std::string>{"Tobren Engine", "modified by"}
                                  : std::vector<std::string>{"In Partnership", "with"});
        break;
    case 25:
        if (watermarks) {
            addMoreText(engineModifier);
        } else {
            addMoreText("Quillworks");
            partnerSpr->visible = true;
        }
        break;
    case 29:
        deleteCoolText();
        partnerSpr->visible = false;
        break;
    case 33:
        createCoolText({curWacky.empty() ? std::string() : curWacky[0]});
        break;
    case 39:
        addMoreText(curWacky.size() > 1 ? curWacky[1] : std::string());
        break;
    case 52:
        addMoreText("Vs");
        break;
    case 54:
        addMoreText("Quorvane");
        break;
    case 57:
        skipIntro();
        break;
    default:
        break;
    }
}

void TitleState::beatHit() {
    MusicBeatState::beatHit();
    // The bump does not loop, so each beat forces it to start again.
    logoBl->animation().play("bump", true);
}

void TitleState::skipIntro() {
    // Step 57 can still arrive after an accept has ended the intro; without this test it would
    // flash again and start a second swing timer.
    if (skippedIntro) {
        return;
    }
    remove(partnerSpr);
    engine::G::camera()->flash(engine::Color::WHITE, 4);
    remove(credGroup);

    engine::TweenOptions rise;
    rise.ease = engine::Ease::expoInOut;
    engine::Tween::tween(logoBl, {{"y", -100}}, 1.4, rise);
    // The timer below compares with exactly -4 and 4, so the angle must stand at one end before it
    // starts.
    logoBl->angle = -4;
    // Swings between -4 and 4 degrees, one swing every 4 seconds.
    engine::Timer::create()->start(
        0.01,
        [logo = logoBl](engine::Timer&) {
            engine::TweenOptions swing;
            swing.ease = engine::Ease::quartInOut;
            if (logo->angle == -4) {
                engine::Tween::angle(logo, logo->angle, 4, 4, swing);
            }
            if (logo->angle == 4) {
                engine::Tween::angle(logo, logo->angle, -4, 4, swing);
            }
        },
        0);
    skippedIntro = true;
}

void TitleState::confirm() {
    if (engine::G::save().data().get("flashing").toBool()) {
        titleText->animation().play("press");
    }
    engine::G::camera()->flash(engine::Color::WHITE, 1);
    engine::G::sound().play(Paths::sound("confirmMenu"), 0.7);
    // Keeps another accept from starting a second timer during the 1.5 seconds before the switch.
    transitioning = true;
    MainMenuState::firstStart = true;
    MainMenuState::finishedFunnyMove = false;
    engine::Timer::create()->start(
        1.5, [](engine::Timer&) { engine::G::switchState(std::make_shared<MainMenuState>()); });
}

void TitleState::update(double elapsed) {
    if (const auto& music = engine::G::sound().music()) {
        Conductor::songPosition = music->time();
    }
    if (engine::G::keys().justPressed(engine::Key::F)) {
        engine::G::setFullscreen(!engine::G::fullscreen());
    }
    const bool pressedEnter = controls()._accept->check();
    // This test must come before the skipIntro one: both read the same key press, and in the other
    // order the accept that ends the intro would also confirm in the same frame.
    if (pressedEnter && !transitioning && skippedIntro) {
        confirm();
    }
    if (pressedEnter && !skippedIntro && initialized) {
        skipIntro();
    }
    MusicBeatState::update(elapsed);
}
