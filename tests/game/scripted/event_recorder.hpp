/*
 * Lets the play session run its own step or frame code, then compares the state it left with what
 * was remembered from the previous look and logs the differences as a step and a phrase. Both
 * hooks share one comparing method and one memory, so a change is logged by whichever hook sees it
 * first and not again by the other. The log can then be searched by phrase or printed as a table.
 * The recorder is not a pure observer: it changes the opponent's animation and the heart's alpha.
 */
#pragma once

// A session that writes down what the scripted beats and steps of its song visibly do, at the
// step (and beat) where it happens: after every step it reports and after every frame. Events
// that stay visible (a taunt playing, the heart shown) are taken back once written down, so a
// later step that does the same again shows up again.
#include "engine/fx/emitter.hpp"
#include "engine/scene/camera.hpp"
#include "engine/scene/g.hpp"
#include "engine/scene/sprite.hpp"
#include "game/actors/Character.hpp"
#include "game/actors/Hero.hpp"
#include "game/gameplay/PlayState.hpp"

#include <cstdio>
#include <set>
#include <string>
#include <vector>

namespace scripted_test {

struct SongEvent {
    int step;
    std::string what;
    // Compares both step and phrase, so whole event lists can be checked with ==.
    bool operator==(const SongEvent&) const = default;
};

class RecordingPlayState : public PlayState {
public:
    std::vector<SongEvent> events;

    void stepHit() override {
        // The base runs first; otherwise the look would miss what this step does and log it late.
        PlayState::stepHit();
        observe();
    }
    // Catches changes that come between steps, such as those made by timers; they are logged under
    // the step current at that moment.
    void update(double elapsed) override {
        PlayState::update(elapsed);
        observe();
    }

    // The events of one kind, in order.
    std::vector<int> stepsOf(const std::string& what) const {
        // The phrase must match in full. A step appears once per event, so it can repeat, and the
        // list is empty if nothing matches.
        std::vector<int> steps;
        for (const auto& e : events) {
            if (e.what == what) {
                steps.push_back(e.step);
            }
        }
        return steps;
    }

    void print(const std::string& title) const {
        std::printf("\n%s\n| step | beat  | event\n|------|-------|------\n", title.c_str());
        for (const auto& e : events) {
            // Four steps make a beat: step 130 prints as beat 32.50.
            std::printf("| %4d | %5.2f | %s\n", e.step, e.step / 4.0, e.what.c_str());
        }
    }

private:
    void note(std::string what) { events.push_back({curStep, std::move(what)}); }

    // Logs when the pointer names another object than at the last look. Null is remembered but not
    // logged, so an object that comes back after a gap counts as new. The remembered address is
    // only compared, never dereferenced, and does not keep the object alive.
    template <typename T>
    void onNew(const std::shared_ptr<T>& now, const void*& seen, const char* what) {
        if (now && now.get() != seen) {
            note(what);
        }
        seen = now.get();
    }

    void observe() {
        static const std::set<std::string> taunts = {"orbs", "pranked",  "keepup", "witty",
                                                     "ugh",  "keepitup", "owouch", "bruh",
                                                     "cya",  "ohman"};
        if (rival && taunts.count(rival->animation().name())) {
            note("opponent plays \"" + rival->animation().name() + "\"");
            // Forces the opponent out of the taunt, or each later look would log the same one
            // again.
            rival->dance(true);
        }
        // Only full alpha counts, so a heart that is still fading logs nothing.
        if (sad && sad->alpha() == 1) {
            note("heart picture shown");
            sad->setAlpha(0);
        }
        onNew(tntthing, seenThrow_, "TNT thrown");
        if (tntthing2 && tntthing2.get() != seenFall_ && camHUD->shaking() && camGame->shaking()) {
            note("TNT falls, both cameras shake");
        }
        // Stored even when the cameras are not shaking: a picture first seen without the shake is
        // not logged later.
        seenFall_ = tntthing2.get();
        if (fakemode && !seenFakemode_) {
            note("battle box opens");
        }
        seenFakemode_ = fakemode;
        onNew(btnt, seenBtnt_, "two TNT pictures rise");
        // Opponent notes of other songs flash it too; only "skirmish" scripts it.
        if (chromnumber != seenChrome_ && songLowercase == "skirmish") {
            // to_string writes six decimals; the first six characters turn 0.002500 into 0.0025.
            note("chromatic offset " + std::to_string(chromnumber).substr(0, 6));
        }
        seenChrome_ = chromnumber;
        const double flash = engine::G::camera()->flashAlpha();
        // A fading flash only falls from look to look, so a rise means that a new one began.
        if (flash > seenFlash_) {
            note("white flash");
        }
        seenFlash_ = flash;
        const double shield = heroShield ? heroShield->alpha() : 0;
        if (shield == 1 && seenShield_ != 1 && heroShield->animation().name() == "atk") {
            note("player strikes with the shield");
        }
        // Stored for any animation, so a shield already at full alpha that then switches to "atk"
        // logs nothing until its alpha has dropped and returned.
        seenShield_ = shield;
        if (speed != seenSpeed_) {
            note("heart speed " + std::to_string(speed).substr(0, 3));
        }
        seenSpeed_ = speed;
        const int columns = scythelight ? scythelight->length() : 0;
        // Growth logs one event however many columns were added; shrinking logs none but lowers
        // the mark for the next comparison.
        if (columns > seenColumns_) {
            note("light column drops");
        }
        seenColumns_ = columns;
        const int arrows = arrowattack ? arrowattack->length() : 0;
        if (arrows > seenArrows_) {
            note("arrow attack");
        }
        seenArrows_ = arrows;
        if (canarrow && !seenCanArrow_) {
            note("arrows begin");
        }
        seenCanArrow_ = canarrow;
        onNew(aa, seenAa_, "picture falls across the box");
        if (w && w.get() != seenW_ && !canarrow) {
            note("beam picture, arrows stop");
        }
        seenW_ = w.get();
        onNew(b, seenB_, "dark overlay picture");
        // The gain must be exactly 20 between two looks: 80 to 100 is logged, 80 to 95 is not.
        if (healthBattle - seenBoxHealth_ == 20) {
            note("box health +20");
        }
        seenBoxHealth_ = healthBattle;
    }

    const void* seenThrow_ = nullptr;
    const void* seenFall_ = nullptr;
    const void* seenBtnt_ = nullptr;
    const void* seenAa_ = nullptr;
    const void* seenW_ = nullptr;
    const void* seenB_ = nullptr;
    bool seenFakemode_ = false;
    bool seenCanArrow_ = false;
    double seenChrome_ = 0;
    double seenFlash_ = 0;
    double seenShield_ = 0;
    // Starts at 1.7, not 0, so that a session with that speed at the first look logs no change;
    // the 100 below does the same for the box health.
    double seenSpeed_ = 1.7;
    double seenBoxHealth_ = 100;
    int seenColumns_ = 0;
    int seenArrows_ = 0;
};

} // namespace scripted_test
