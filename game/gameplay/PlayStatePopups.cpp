/*
 * Turns a judged note into changes of score, health and accuracy, and into the short-lived sprites
 * that show them. popUpScore applies the judgement first, then builds the rating, the timing text
 * and the combo digits, and leaves tweens to fade them and clean up. The note's rating must be set
 * beforehand, since both the score row and the image name come from it. Tween callbacks hold weak
 * handles and check that the state and sprites still exist. updateAccuracy is a separate step that
 * counts one played note and divides the gathered hits by that count.
 */
#include "game/gameplay/PlayState.hpp"

#include "engine/audio/sound.hpp"
#include "engine/fx/tween.hpp"
#include "engine/save/save.hpp"
#include "engine/scene/g.hpp"
#include "engine/scene/sprite.hpp"
#include "engine/text/text.hpp"
#include "engine/util/math.hpp"
#include "engine/util/random.hpp"
#include "engine/util/str.hpp"
#include "game/actors/Note.hpp"
#include "game/shell/Conductor.hpp"
#include "game/shell/EtternaFunctions.hpp"
#include "game/shell/HelperFunctions.hpp"
#include "game/shell/Paths.hpp"
#include "game/shell/PlayStateChangeables.hpp"
#include "game/shell/Ratings.hpp"
#include "game/shell/SongData.hpp"

#include <algorithm>
#include <cmath>
#include <numeric>

namespace {

// One row of the scoring table in applyJudgement. Score and accuracy may be negative, which is how
// the worst rating takes points away.
struct Judgement {
    double baseScore;
    double healthGain;     // added on top of the status effects' modifiers
    double simpleAccuracy; // added to totalNotesHit with simple accuracy
};

bool isPixelStyle() {
    return PlayState::SONG && PlayState::SONG->noteStyle && *PlayState::SONG->noteStyle == "pixel";
}

// The pixel style has its own image set, with a "-pixel" ending, in the shared library; other
// styles load the key as it is.
std::shared_ptr<engine::Sprite> popUpSprite(const std::string& key) {
    const std::string path = isPixelStyle()
                                 ? Paths::imagePath("retro/pixelUI/" + key + "-pixel", "shared")
                                 : Paths::imagePath(key);
    auto sprite = std::make_shared<engine::Sprite>();
    sprite->loadGraphic(path);
    return sprite;
}

// factor applies only outside the pixel style, which uses 0.45 times daPixelZoom instead. A plain
// sprite 200 wide with factor 0.45 becomes 90 wide.
void sizePopUp(engine::Sprite& sprite, double factor, bool antialiasing) {
    if (isPixelStyle()) {
        sprite.setGraphicSize(engine::math::toInt(sprite.width * 0.45 * PlayState::daPixelZoom));
    } else {
        sprite.antialiasing = antialiasing;
        sprite.setGraphicSize(engine::math::toInt(sprite.width * factor));
    }
    sprite.updateHitbox();
}

// The digits of the combo, at least three of them.
std::string comboDigits(int32_t combo) {
    // A combo of 7 gives "007" and 1234 gives "1234". A negative combo counts as 0, so no minus
    // sign reaches the image lookup.
    std::string digits = std::to_string(std::max(combo, 0));
    if (digits.size() < 3) {
        digits.insert(0, 3 - digits.size(), '0');
    }
    return digits;
}

} // namespace

int32_t PlayState::getRatesScore(double rate, double score) {
    // Rates up to 1.05 all end up as 1, so the loop then runs for step 0 alone.
    double p = rate - 0.05;
    if (p < 1) {
        p = 1;
    }
    double last = score;
    // Counted in whole steps so the float error of repeated additions cannot skip a rate.
    for (int step = 0; 1 + step * 0.05 <= p; ++step) {
        last = last * (1 + step * 0.05) * 0.022 + score;
    }
    // With rate 1 and score 350, the loop leaves 357.7; floored to 357, times 0.022, plus 350 and
    // 0.5 is 358.354, so the result is 358. Flooring rounds negative scores away from zero: -300
    // gives -307.
    return engine::math::floorInt(std::floor(std::floor(p * last) * 0.022 + score + 0.5));
}

void PlayState::applyJudgement(const Note& note) {
    const auto& save = engine::G::save().data();
    const bool timingCurve = save["accuracyMod"].toInt() == 1;
    // accuracyMod 1 scores the hit by its distance in time from the note; any other value uses the
    // fixed share of the row picked below. Exactly one of the two is added to totalNotesHit.
    if (timingCurve) {
        totalNotesHit +=
            EtternaFunctions::wife3(note.strumTime - Conductor::songPosition, Conductor::timeScale);
    }
    // A rating that matches no branch keeps this row: it earns the full 350 base score but changes
    // no health, counter or simple accuracy.
    Judgement row{350, 0, 0};
    const std::string& rating = note.rating;
    if (rating == "shit") {
        row = {-300, 0, -1};
        // Only this rating breaks the combo, and it also counts as a miss although the note was
        // pressed.
        combo = 0;
        misses++;
        health -= 0.05;
        ss = false;
        shits++;
    } else if (rating == "bad") {
        row = {0, 0.01, 0.5};
        // healthincrease and weak shift the gain: with both at 0 a bad hit gives 0.01, and a weak
        // above 0.01 turns it into a loss.
        health += row.healthGain + healthincrease - weak;
        ss = false;
        bads++;
    } else if (rating == "good") {
        row = {200, 0.02, 0.75};
        health += row.healthGain + healthincrease - weak;
        ss = false;
        goods++;
    } else if (rating == "sick") {
        row = {350, 0.04, 1};
        // The top rating adds nothing once health has reached 2. The test comes before the gain,
        // so one hit can still carry health slightly past 2.
        if (health < 2) {
            health += row.healthGain + healthincrease - weak;
        }
        sicks++;
    }
    if (!timingCurve) {
        totalNotesHit += row.simpleAccuracy;
    }
    songScore += getRatesScore(1, row.baseScore);
}

void PlayState::popUpScore(const std::shared_ptr<Note>& daNote) {
    const double noteDiff = Conductor::songPosition - daNote->strumTime;
    if (vocals) {
        vocals->setVolume(1);
    }
    // Must come before the sprites are built, because showComboDigits reads the combo this
    // updates.
    applyJudgement(*daNote);

    const auto& save = engine::G::save().data();
    const bool antialiasing = save["antialiasing"].toBool();
    auto& random = engine::G::random();
    const std::string& daRating = daNote->rating;
    // Hidden only when the bot plays, no replay is loaded and fakemode is on, all three together.
    // The sprites are still built and tweened, just not added.
    const bool shown = !(PlayStateChangeables::botPlay && !loadRep && fakemode);

    auto rating = popUpSprite(daRating);
    rating->screenCenter();
    rating->y -= 50;
    rating->x = engine::G::width() * 0.55 - 125;
    if (save["changedHit"].toBool()) {
        rating->x = save["changedHitX"].toFloat();
        rating->y = save["changedHitY"].toFloat();
    }
    rating->acceleration.y = 550;
    rating->velocity.y -= random.integer(140, 175);
    rating->velocity.x -= random.integer(0, 10);

    // Positive when the hit came late, negative when it came early.
    double msTiming = HelperFunctions::truncateFloat(noteDiff, 3);
    if ((PlayStateChangeables::botPlay && !loadRep) || fakemode) {
        msTiming = 0;
    }
    // A replay shows the timing stored in its entry, the fourth value, rather than the one
    // measured now; without an entry it shows 0. This comes last so that it overrides the zero set
    // for the bot.
    if (loadRep) {
        const auto entry = findByTime(daNote->strumTime);
        msTiming = HelperFunctions::truncateFloat(entry ? (*entry)[3] : 0, 3);
    }

    // Only one timing text is up at a time, so quick hits replace it instead of stacking.
    // timeShown restarts with the new text.
    if (currentTimingShown) {
        remove(currentTimingShown);
    }
    currentTimingShown = std::make_shared<engine::Text>(0, 0, 0, "0ms");
    timeShown = 0;
    if (daRating == "sick") {
        currentTimingShown->setColor(engine::Color(0xFF00FFFF));
    } else if (daRating == "good") {
        currentTimingShown->setColor(engine::Color(0xFF008000));
    } else if (daRating == "bad" || daRating == "shit") {
        currentTimingShown->setColor(engine::Color(0xFFFF0000));
    }
    currentTimingShown->setBorderStyle(engine::BorderStyle::Outline, engine::Color(0xFF000000), 1);
    currentTimingShown->setText(engine::str::toString(msTiming) + "ms");
    currentTimingShown->setSize(20);
    if (fakemode) {
        currentTimingShown->x -= 10000;
    }
    if (msTiming >= 0.03 && offsetTesting) {
        for (int i = 0; i < 3 && !hits.empty(); ++i) {
            hits.erase(hits.begin());
        }
        for (int i = 0; i < 3 && !hits.empty(); ++i) {
            hits.pop_back();
        }
        hits.push_back(msTiming);
        const double total = std::accumulate(hits.begin(), hits.end(), 0.0);
        offsetTest = HelperFunctions::truncateFloat(total / double(hits.size()), 2);
    }
    if (shown) {
        add(currentTimingShown);
    }

    // Never shown: it carries the motion of the timing text and the clean-up of the pop-up.
    auto comboSpr = popUpSprite("combo");
    comboSpr->screenCenter();
    comboSpr->x = rating->x;
    comboSpr->y = rating->y + 100;
    comboSpr->acceleration.y = 600;
    comboSpr->velocity.y -= 150;
    comboSpr->velocity.x += random.integer(1, 10);

    // Follows the set-up of comboSpr because it copies that sprite's place and random sideways
    // speed, so the text drifts along with it.
    if (!fakemode) {
        currentTimingShown->screenCenter();
        currentTimingShown->x = comboSpr->x + 100;
        currentTimingShown->y = rating->y + 100;
        currentTimingShown->acceleration.y = 600;
        currentTimingShown->velocity.y -= 150;
        currentTimingShown->velocity.x += comboSpr->velocity.x;
    }
    if (shown) {
        add(rating);
    }

    sizePopUp(*rating, 0.45, antialiasing);
    sizePopUp(*comboSpr, 0.45, antialiasing);
    currentTimingShown->setGraphicSize(engine::math::toInt(currentTimingShown->width * 0.45));
    currentTimingShown->updateHitbox();
    for (engine::Sprite* sprite :
         {rating.get(), comboSpr.get(), static_cast<engine::Sprite*>(currentTimingShown.get())}) {
        sprite->setCamera(camHUD);
    }

    showComboDigits(*rating, antialiasing);
    fadeJudgement(rating, comboSpr);

    curSection++;
    // Moved away only after the digits have been placed, since their position is taken from the
    // rating's x. The fades still run and destroy both sprites.
    if (fakemode) {
        rating->x = -100000;
        comboSpr->x = -100000;
    }
}

void PlayState::showComboDigits(const engine::Sprite& rating, bool antialiasing) {
    const std::string digits = comboDigits(combo);
    if (combo > highestCombo) {
        highestCombo = combo;
    }
    auto& random = engine::G::random();
    const auto self = weakSelf();
    for (size_t i = 0; i < digits.size(); ++i) {
        auto numScore = popUpSprite(std::string("num") + digits[i]);
        numScore->screenCenter();
        // Digits are 17 pixels apart, starting 35 to the left of the rating: the third one lands
        // at rating.x - 1.
        numScore->x = rating.x + 17 * double(i) - 50 + 15;
        numScore->y = rating.y + 70;
        numScore->setCamera(camHUD);
        if (isPixelStyle()) {
            numScore->setGraphicSize(engine::math::toInt(numScore->width * 0.45 * daPixelZoom));
        } else {
            numScore->antialiasing = antialiasing;
            numScore->setGraphicSize(engine::math::toInt(numScore->width * 0.45 * 0.5));
        }
        numScore->updateHitbox();
        numScore->acceleration.y = random.integer(200, 300);
        numScore->velocity.y -= random.integer(140, 160);
        numScore->velocity.x = random.real(-5, 5);
        add(numScore);
        visibleCombos.push_back(numScore);

        engine::TweenOptions fade;
        // Crochet is in milliseconds and the delay in seconds, so 500 gives 1 second, or two
        // beats. The rating itself waits only one beat.
        fade.startDelay = Conductor::crochet * 0.002;
        // Weak, so that the callbacks do not keep the digit alive by themselves.
        const std::weak_ptr<engine::Sprite> digit = numScore;
        // A digit dropped from the visible list goes at its next fade step.
        fade.onUpdate = [self, digit](engine::Tween& tween) {
            auto state = self.lock();
            auto sprite = digit.lock();
            if (!state || !sprite) {
                return;
            }
            auto& list = state->visibleCombos;
            if (std::find(list.begin(), list.end(), sprite) == list.end()) {
                tween.cancel();
                sprite->destroy();
            }
        };
        fade.onComplete = [self, digit](engine::Tween&) {
            auto sprite = digit.lock();
            if (!sprite) {
                return;
            }
            if (auto state = self.lock()) {
                auto& list = state->visibleCombos;
                // Taken off the list before it is destroyed, so the list never keeps a dead digit.
                list.erase(std::remove(list.begin(), list.end(), sprite), list.end());
            }
            sprite->destroy();
        };
        engine::Tween::tween(numScore, {{"alpha", 0}}, 0.2, std::move(fade));

        if (visibleCombos.size() > digits.size() + 20) {
            const size_t drop = std::min(visibleCombos.size(), digits.size() - 1);
            visibleCombos.erase(visibleCombos.end() - std::ptrdiff_t(drop), visibleCombos.end());
        }
        if (fakemode) {
            numScore->x -= 100000;
        }
    }
}

void PlayState::fadeJudgement(const std::shared_ptr<engine::Sprite>& rating,
                              const std::shared_ptr<engine::Sprite>& comboSpr) {
    const auto self = weakSelf();
    engine::TweenOptions ratingFade;
    ratingFade.startDelay = Conductor::crochet * 0.001;
    // The timing text has no tween of its own: each step of the rating's fade takes 0.02 off its
    // alpha and adds one to timeShown.
    ratingFade.onUpdate = [self](engine::Tween&) {
        auto state = self.lock();
        if (!state) {
            return;
        }
        if (state->currentTimingShown) {
            state->currentTimingShown->setAlpha(state->currentTimingShown->alpha() - 0.02);
        }
        state->timeShown++;
    };
    engine::Tween::tween(rating, {{"alpha", 0}}, 0.2, std::move(ratingFade));

    engine::TweenOptions comboFade;
    comboFade.startDelay = Conductor::crochet * 0.001;
    const std::weak_ptr<engine::Sprite> judgement = rating;
    const std::weak_ptr<engine::Sprite> anchor = comboSpr;
    comboFade.onComplete = [self, judgement, anchor](engine::Tween&) {
        if (auto sprite = anchor.lock()) {
            sprite->destroy();
        }
        auto state = self.lock();
        // popUpScore resets timeShown for each new text, so an older pop-up that finishes leaves a
        // newer text up unless 20 fade steps have been counted since it appeared.
        if (state && state->currentTimingShown && state->timeShown >= 20) {
            state->remove(state->currentTimingShown);
            state->currentTimingShown = nullptr;
        }
        if (auto sprite = judgement.lock()) {
            sprite->destroy();
        }
    };
    engine::Tween::tween(comboSpr, {{"alpha", 0}}, 0.2, std::move(comboFade));
}

void PlayState::updateAccuracy() {
    // Counted before dividing, so the first call divides by 1 and not by 0. With 3.5 hits over 4
    // notes the accuracy is 87.5; a total below zero, which bad play can cause, is shown as 0.
    totalPlayed++;
    accuracy = std::max(0.0, totalNotesHit / totalPlayed * 100);
    accuracyDefault = std::max(0.0, totalNotesHitDefault / totalPlayed * 100);
    if (scoreTxt) {
        scoreTxt->setText(
            Ratings::CalculateRanking(songScore, songScoreDef, nps, maxNPS, accuracy));
    }
}

// Empty while no shared pointer owns the state, for instance inside its constructor; callbacks
// made then would do nothing to it.
std::weak_ptr<PlayState> PlayState::weakSelf() {
    const auto basic = weak_from_this().lock();
    return basic ? std::static_pointer_cast<PlayState>(basic) : nullptr;
}
