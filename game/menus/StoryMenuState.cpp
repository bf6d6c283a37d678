/*
 * Builds the story menu and runs it frame by frame. create() lays out the weeks, difficulty
 * selector, pictures and texts in drawing order, and update() then refreshes whatever depends on
 * curWeek and reads the input. curWeek and curDifficulty are the shared state: changing either
 * must also refresh intendedScore, towards which the displayed score counts. Beats advance color,
 * from which swapBackdrops() picks the visible backdrop. Once movedBack is set input is no longer
 * read, and selectedWeek stops browsing and going back.
 */
#include "game/menus/StoryMenuState.hpp"

#include "engine/audio/sound.hpp"
#include "engine/audio/sound_front_end.hpp"
#include "engine/fx/backdrop.hpp"
#include "engine/fx/tween.hpp"
#include "engine/input/gamepad_manager.hpp"
#include "engine/input/keyboard.hpp"
#include "engine/save/save.hpp"
#include "engine/scene/g.hpp"
#include "engine/scene/sprite.hpp"
#include "engine/text/text.hpp"
#include "engine/util/math.hpp"
#include "engine/util/str.hpp"
#include "game/menus/MainMenuState.hpp"
#include "game/menus/MenuCharacter.hpp"
#include "game/menus/MenuItem.hpp"
#include "game/menus/ScoreCountUp.hpp"
#include "game/services/DiscordClient.hpp"
#include "game/shell/Conductor.hpp"
#include "game/shell/Controls.hpp"
#include "game/shell/CoolUtil.hpp"
#include "game/shell/Highscore.hpp"
#include "game/shell/Paths.hpp"

namespace {

constexpr engine::Color bandColor = 0xFFF9CF51;
constexpr engine::Color tracklistColor = 0xFFE55777;
constexpr double bandY = 56;
constexpr double bandHeight = 400;

bool smoothing() {
    return engine::G::save().data().get("antialiasing").toBool();
}

std::shared_ptr<engine::Backdrop> drifting(const char* image) {
    return std::make_shared<engine::Backdrop>(Paths::imagePath(image), 0.2, 0.2, true, true);
}

std::shared_ptr<engine::Sprite> solidBlock(double y, double height, engine::Color color) {
    auto block = std::make_shared<engine::Sprite>(0, y);
    block->makeGraphic(engine::G::width(), int(height), color);
    return block;
}

std::shared_ptr<engine::Sprite> weekPicture(const char* image) {
    auto picture = std::make_shared<engine::Sprite>(0, 93);
    picture->loadGraphic(Paths::imagePath(image));
    picture->updateHitbox();
    picture->screenCenter(engine::Axes::X);
    return picture;
}

// The animation an arrow shows: pressed while its direction is held.
void followHeld(engine::Sprite& arrow, bool held) {
    arrow.animation().play(held ? "press" : "idle");
}

} // namespace

StoryMenuState::StoryMenuState(std::shared_ptr<engine::TransitionData> transIn,
                               std::shared_ptr<engine::TransitionData> transOut)
    : MusicBeatState(std::move(transIn), std::move(transOut)),
      weekNames(CoolUtil::coolTextFile(Paths::textListPath("weekNames"))),
      backdrops1(drifting("palthing")), backdrops2(drifting("herothing")),
      backdrops3(drifting("qorthing")) {}

void StoryMenuState::create() {
    // Comes first because the week list and the title brightness built below ask which weeks are
    // unlocked.
    weekUnlocked = unlockWeeks();
    DiscordClient::changePresence("In the Story Mode Menu");
    transIn = engine::State::defaultTransIn;
    transOut = engine::State::defaultTransOut;

    auto& sound = engine::G::sound();
    // Starts the menu theme, with its tempo, when a music object exists but has stopped. Music
    // still playing keeps both its position and its tempo.
    if (const auto& music = sound.music(); music && !music->playing()) {
        sound.playMusic(Paths::musicPath("menuTheme"));
        Conductor::changeBPM(102);
    }

    for (const auto& backdrop : {backdrops3, backdrops2, backdrops1}) {
        add(backdrop);
        backdrop->velocity = {0, 0.07};
        backdrop->angle = 45;
    }
    persistentUpdate = true;
    persistentDraw = true;

    buildTexts();
    buildWeekList();

    grpWeekCharacters = std::make_shared<engine::TypedGroup<MenuCharacter>>();
    // The order is left, middle, right, matching the keys in weekCharacters. selectWeek() plays
    // the confirmation on index 1, so the middle character must stay second.
    grpWeekCharacters->add(std::make_shared<MenuCharacter>(0, 100, 0.5, false));
    grpWeekCharacters->add(std::make_shared<MenuCharacter>(450, 25, 0.9, true));
    grpWeekCharacters->add(std::make_shared<MenuCharacter>(850, 100, 0.5, true));

    buildDifficultySelector();
    // Added after the week list, so it covers titles that scroll up. Together with the black strip
    // above it, it hides everything from y 0 to 456; the first title starts just below, at 466.
    add(solidBlock(bandY, bandHeight, bandColor));

    bg = weekPicture("week0");
    add(bg);
    bg2 = weekPicture("week1");
    add(bg2);

    add(txtTracklist);
    add(scoreText);
    add(txtWeekTitle);

    // Needs the character group, the track list text and the week titles to exist already, so it
    // stays after all the building steps.
    updateText();
    showWeekTitles();
    MusicBeatState::create();
}

void StoryMenuState::buildTexts() {
    const int width = engine::G::width();
    // The digits are a placeholder that the first update() replaces.
    scoreText = std::make_shared<engine::Text>(10, 10, 0, "SCORE: 49324858", 36);
    scoreText->setFormat("Retro Mono", 32);

    txtWeekTitle = std::make_shared<engine::Text>(width * 0.7, 10, 0, "", 32);
    txtWeekTitle->setFormat("Retro Mono", 32, engine::Color::WHITE, "right");
    txtWeekTitle->setAlpha(0.7);

    // Never shown: only its font is taken for the track list.
    engine::Text rankText(0, 10, 0, "RANK: GREAT");
    rankText.setFormat(Paths::fontPath("retro.ttf"), 32);
    rankText.setSize(scoreText->size());

    txtTracklist = std::make_shared<engine::Text>(width * 0.05, bandHeight + 100, 0, "Tracks", 32);
    txtTracklist->setAlignment("center");
    txtTracklist->setFont(rankText.font());
    txtTracklist->setColor(tracklistColor);
}

void StoryMenuState::buildWeekList() {
    const bool smooth = smoothing();
    const auto uiFrames = Paths::sparrowFrames("campaign_menu_UI_assets");
    grpWeekText = std::make_shared<engine::TypedGroup<MenuItem>>();
    add(grpWeekText);
    grpLocks = std::make_shared<engine::TypedGroup<engine::Sprite>>();
    add(grpLocks);
    // Fills the strip above the coloured band, from y 0 to 56, over the titles and locks added
    // before it.
    add(solidBlock(0, bandY, engine::Color::BLACK));

    const int32_t weeks = weekCount();
    for (int32_t i = 0; i < weeks; ++i) {
        auto title = std::make_shared<MenuItem>(0, bandY + bandHeight + 10, i);
        // Stacks the titles by their own height plus a gap of 20: with a height of 100 they start
        // at 466, 586 and 706.
        title->setY(title->y + (title->height() + 20) * i);
        title->targetY = i;
        grpWeekText->add(title);
        title->screenCenter(engine::Axes::X);
        title->antialiasing = smooth;
        title->week->antialiasing = smooth;

        if (!weekIsUnlocked(i)) {
            // No y is given here: update() copies it from the title on each frame, finding that
            // title through the lock's ID.
            auto lock = std::make_shared<engine::Sprite>(title->width() + 10 + title->x);
            lock->setFrames(uiFrames);
            lock->animation().addByPrefix("lock", "lock");
            lock->animation().play("lock");
            lock->ID = i;
            lock->antialiasing = smooth;
            grpLocks->add(lock);
        }
    }
}

void StoryMenuState::buildDifficultySelector() {
    const auto uiFrames = Paths::sparrowFrames("campaign_menu_UI_assets");
    difficultySelectors = std::make_shared<engine::Group>();
    add(difficultySelectors);

    // The arrows are placed relative to the first title, so buildWeekList() must have run and
    // produced at least one week.
    const auto& first = grpWeekText->members().front();
    leftArrow = std::make_shared<engine::Sprite>(first->x + first->width() + 10, first->y + 10);
    leftArrow->setFrames(uiFrames);
    leftArrow->animation().addByPrefix("idle", "arrow left");
    leftArrow->animation().addByPrefix("press", "arrow push left");
    leftArrow->animation().play("idle");
    difficultySelectors->add(leftArrow);

    sprDifficulty = std::make_shared<engine::Sprite>(leftArrow->x + 130, leftArrow->y);
    sprDifficulty->setFrames(uiFrames);
    sprDifficulty->animation().addByPrefix("easy", "EASY");
    sprDifficulty->animation().addByPrefix("normal", "NORMAL");
    sprDifficulty->animation().addByPrefix("hard", "HARD");
    sprDifficulty->animation().play("easy");
    // Called with no change to show the current difficulty and load its score. It reads
    // leftArrow's position, and it must precede the right arrow, which is placed from the width of
    // the sprite showing here.
    changeDifficulty();
    difficultySelectors->add(sprDifficulty);

    rightArrow = std::make_shared<engine::Sprite>(sprDifficulty->x + sprDifficulty->width + 50,
                                                  leftArrow->y);
    rightArrow->setFrames(uiFrames);
    rightArrow->animation().addByPrefix("idle", "arrow right");
    rightArrow->animation().addByPrefix("press", "arrow push right", 24, false);
    rightArrow->animation().play("idle");
    difficultySelectors->add(rightArrow);
}

void StoryMenuState::showWeekTitles() {
    const auto& titles = grpWeekText->members();
    for (size_t i = 0; i < titles.size(); ++i) {
        // The distance from the selected week: with week 1 selected, title 0 gets -1 and title 1
        // gets 0. The subtraction is signed so that earlier weeks become negative.
        titles[i]->targetY = double(int32_t(i) - curWeek);
        // Full brightness needs the week to be both selected and unlocked; a locked week stays
        // dimmed even when selected.
        titles[i]->setAlpha(titles[i]->targetY == 0 && weekIsUnlocked(curWeek) ? 1 : 0.6);
    }
}

void StoryMenuState::update(double elapsed) {
    lerpScore = countScoreTowards(lerpScore, intendedScore, 0.5);
    // Halving the last point rounds down for ever; the count-up ends on the stored score.
    if (double(intendedScore) - lerpScore == 1) {
        lerpScore = intendedScore;
    }
    scoreText->setText("WEEK SCORE:" + engine::str::toString(lerpScore));

    const size_t week = size_t(curWeek);
    // A week without a line in the weekNames list gets an empty title.
    txtWeekTitle->setText(
        engine::str::toUpperCase(week < weekNames.size() ? weekNames[week] : std::string()));
    // Keeps the right edge 10 pixels from the window's side. It follows setText() because the
    // width depends on the text.
    txtWeekTitle->x = engine::G::width() - (txtWeekTitle->width + 10);

    difficultySelectors->visible = weekIsUnlocked(curWeek);
    const auto& titles = grpWeekText->members();
    grpLocks->forEach([&titles](const std::shared_ptr<engine::Sprite>& lock) {
        // Guards the lookup below against an ID with no matching title.
        if (lock->ID >= 0 && size_t(lock->ID) < titles.size()) {
            lock->y = titles[size_t(lock->ID)]->y;
        }
    });
    // Both pictures sit in the same place, so alpha alone selects one; a week other than 0 or 1
    // shows neither.
    bg->setAlpha(curWeek == 0 ? 1 : 0);
    bg2->setAlpha(curWeek == 1 ? 1 : 0);

    if (!movedBack) {
        readInput();
    }
    // selectedWeek is tested again because readInput() may have just accepted a week in this same
    // frame; going back would then compete with the start of the song.
    if (controls()._back->check() && !movedBack && !selectedWeek) {
        engine::G::sound().play(Paths::sound("cancelMenu"));
        movedBack = true;
        engine::G::switchState(std::make_shared<MainMenuState>());
    }

    if (const auto& music = engine::G::sound().music()) {
        // Set before the base class updates, so that anything it derives from the song position
        // uses this frame's time.
        Conductor::songPosition = music->time();
    }
    for (const auto& backdrop : {backdrops1, backdrops2, backdrops3}) {
        // A step per frame, not scaled by elapsed, so this part of the drift speeds up with the
        // frame rate.
        backdrop->y -= 1;
    }
    swapBackdrops();
    MusicBeatState::update(elapsed);
}

// Browsing stops once a week is selected, while accept is still passed on to selectWeek().
void StoryMenuState::readInput() {
    if (!selectedWeek) {
        if (auto gamepad = engine::G::gamepads().lastActive()) {
            if (gamepad->justPressed(engine::GamepadButton::DPAD_UP)) {
                changeWeek(-1);
            }
            if (gamepad->justPressed(engine::GamepadButton::DPAD_DOWN)) {
                changeWeek(1);
            }
            followHeld(*rightArrow, gamepad->pressed(engine::GamepadButton::DPAD_RIGHT));
            followHeld(*leftArrow, gamepad->pressed(engine::GamepadButton::DPAD_LEFT));
        }
        auto& keys = engine::G::keys();
        if (keys.justPressed(engine::Key::UP)) {
            changeWeek(-1);
        }
        if (keys.justPressed(engine::Key::DOWN)) {
            changeWeek(1);
        }
        followHeld(*rightArrow, controls()._right->check());
        followHeld(*leftArrow, controls()._left->check());
    }
    if (controls()._accept->check()) {
        selectWeek();
    }
}

// Alternates two of the three backdrops on the beat. Week 0 uses 1 and 2, week 1 uses 3 and 2, and
// the unused one is hidden first. From color 0, a beat makes it 1 and shows backdrops2; the next
// makes it 2, which wraps to 0 and shows the other again.
void StoryMenuState::swapBackdrops() {
    (curWeek == 0 ? backdrops3 : backdrops1)->setAlpha(0);
    if (color >= 2) {
        color = 0;
    }
    const double shown = color == 1 ? 1 : 0;
    if (curWeek == 0) {
        backdrops2->setAlpha(shown);
        backdrops1->setAlpha(1 - shown);
    } else if (curWeek == 1) {
        backdrops2->setAlpha(shown);
        backdrops3->setAlpha(1 - shown);
    }
}

void StoryMenuState::beatHit() {
    MusicBeatState::beatHit();
    ++color;
    grpWeekCharacters->forEach(
        [](const std::shared_ptr<MenuCharacter>& character) { character->bopHead(); });
}

void StoryMenuState::changeDifficulty(int32_t change) {
    // Wraps at both ends: 2 plus 1 gives 0, and 0 minus 1 gives 2. A change of 0 just refreshes
    // the sprite and score.
    curDifficulty += change;
    if (curDifficulty < 0) {
        curDifficulty = 2;
    }
    if (curDifficulty > 2) {
        curDifficulty = 0;
    }
    static const char* const names[] = {"easy", "normal", "hard"};
    // Horizontal offsets in the same order as the names; a new difficulty needs an entry in both
    // arrays and a wider wrap above.
    static const double offsets[] = {20, 70, 20};
    sprDifficulty->offset.x = 0;
    sprDifficulty->animation().play(names[curDifficulty]);
    sprDifficulty->offset.x = offsets[curDifficulty];

    // Restarts the entrance: the sprite begins transparent 15 pixels above the arrow's y and fades
    // in while dropping to 15 below it.
    sprDifficulty->setAlpha(0);
    sprDifficulty->y = leftArrow->y - 15;
    intendedScore = Highscore::getWeekScore(curWeek, curDifficulty);
    engine::Tween::tween(sprDifficulty, {{"y", leftArrow->y + 15}, {"alpha", 1}}, 0.07);
}

void StoryMenuState::changeWeek(int32_t change) {
    // Kept in a local because weekCount() builds the whole week table on every call.
    const int32_t weeks = weekCount();
    curWeek += change;
    if (curWeek >= weeks) {
        curWeek = 0;
    }
    if (curWeek < 0) {
        curWeek = weeks - 1;
    }
    showWeekTitles();
    engine::G::sound().play(Paths::sound("scrollMenu"));
    updateText();
}

void StoryMenuState::updateText() {
    // Indexed without a check, as is the playlist below: a new week needs an entry in
    // weekCharacters as well as in weekName().
    const auto& characters = weekCharacters[size_t(curWeek)];
    const auto& members = grpWeekCharacters->members();
    // Stops at the shorter of the two lists, so a week with fewer keys leaves the remaining
    // characters as they were.
    for (size_t k = 0; k < members.size() && k < characters.size(); ++k) {
        members[k]->setCharacter(characters[k]);
    }

    std::string tracks = "Tracks\n";
    const Playlists listed = weekName();
    for (const std::string& song : listed[size_t(curWeek)]) {
        tracks += "\n" + song;
    }
    txtTracklist->setText(engine::str::toUpperCase(tracks));
    // Centred after the text is set, since its width decides the position, then moved left by 35%
    // of the window: 448 pixels at a width of 1280.
    txtTracklist->screenCenter(engine::Axes::X);
    txtTracklist->x -= engine::G::width() * 0.35;
    // The trailing line break is added after centring, so it plays no part in the position
    // computed above.
    txtTracklist->setText(txtTracklist->text() + "\n");

    // The best score is kept per week and difficulty, so a change of week has to fetch it again
    // just as changeDifficulty() does.
    intendedScore = Highscore::getWeekScore(curWeek, curDifficulty);
}
