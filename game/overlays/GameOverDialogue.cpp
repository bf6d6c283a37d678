/*
 * Builds the whole screen up front with its pictures transparent, then reveals them in a timed
 * chain. create adds the token, the pictures and the line; onBroken hides the token, shows the
 * first picture and starts typing; the end of that typing sets off nested timers that lead to the
 * last line. startVibin is set only at the end of that chain.
 */
#include "game/overlays/GameOverDialogue.hpp"

#include "engine/audio/sound_front_end.hpp"
#include "engine/fx/timer.hpp"
#include "engine/scene/g.hpp"
#include "engine/text/type_text.hpp"
#include "game/shell/Paths.hpp"

namespace {

constexpr double typingDelay = 0.06;

// Runs `fn` on the screen after `seconds`, unless the screen is gone by then.
void after(GameOverDialogue& screen, double seconds, void (*fn)(GameOverDialogue&)) {
    // The timer holds a weak pointer, so a pending step neither keeps a closed screen alive nor
    // touches a destroyed one.
    std::weak_ptr<engine::Basic> self = screen.weak_from_this();
    engine::Timer::create()->start(seconds, [self, fn](engine::Timer&) {
        if (auto s = std::static_pointer_cast<GameOverDialogue>(self.lock())) {
            fn(*s);
        }
    });
}

} // namespace

// The token is placed relative to the character: (770, 450) becomes (500, 525).
GameOverDialogue::GameOverDialogue(double x, double y) : TokenGameOver(x - 270, y + 75) {}

void GameOverDialogue::create() {
    add(hero);
    hero->animation().play("lmfao");
    for (auto* still : {&still1, &still2, &still3}) {
        // The address of the member picks the picture, so another picture needs an entry in the
        // loop's list and one here.
        const char* key = still == &still1   ? "dialoguestuff/still1"
                          : still == &still2 ? "dialoguestuff/still2"
                                             : "dialoguestuff/still3";
        *still = std::make_shared<engine::Sprite>();
        (*still)->loadGraphic(Paths::imagePath(key));
        (*still)->screenCenter();
        (*still)->antialiasing = false;
        (*still)->setAlpha(0);
        add(*still);
    }
    tauntText = "WHAT A TERRIBLE DODGE!";
    lol = makeLine("* " + tauntText, 350, 200);
    add(lol);
}

void GameOverDialogue::typeLine(const std::string& text) {
    lol->resetText(text);
    lol->start(typingDelay, true);
}

void GameOverDialogue::onBroken() {
    hero->setAlpha(0);
    engine::G::sound().playMusic(Paths::musicPath("defeatTheme"));
    typeLine("* " + tauntText);
    still1->setAlpha(1);
    lol->completeCallback = [this] { startLineSequence(); };
}

void GameOverDialogue::startLineSequence() {
    // Only the first line's end starts the sequence; the later lines end without a sequel.
    lol->completeCallback = nullptr;
    // Each delay starts when the step before it has run. Counted from the end of the first line,
    // the screen goes blank at 2 s, the second picture comes at 5 s and the third at 8 s.
    after(*this, 2, [](GameOverDialogue& s) {
        s.still1->setAlpha(0);
        s.lol->setAlpha(0);
        after(s, 3, [](GameOverDialogue& s) {
            s.still2->setAlpha(1);
            s.lol->setAlpha(1);
            s.typeLine("If you are truly my rival.");
            after(s, 3, [](GameOverDialogue& s) {
                s.still3->setAlpha(1);
                s.lol->setAlpha(1);
                s.still2->setAlpha(0);
                s.typeLine("* You will try again.");
                s.startVibin = true;
            });
        });
    });
}
