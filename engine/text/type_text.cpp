/*
 * Reveals or removes a text one code point at a time as update() feeds it time. The full string
 * stays in finalText_, boundaries_ maps a count of code points to a byte offset, and length_ says
 * how many show; showLength() derives the visible text from these three. Each update runs
 * advance(), which handles skip keys, then the wait, then typing or erasing, and last the
 * completion callbacks. finalText_ and boundaries_ must change together.
 */
#include "engine/text/type_text.hpp"

#include "engine/audio/sound.hpp"
#include "engine/input/keyboard.hpp"
#include "engine/text/fonts.hpp"
#include "engine/text/wrap_breaks.hpp"
#include "engine/util/random.hpp"

#include <cmath>

namespace engine {
namespace {

bool isUtf8Continuation(char c) {
    return (static_cast<unsigned char>(c) & 0xC0) == 0x80;
}

// Continuation bytes are passed over, so a cut at one of these offsets never splits a character.
// "aé" is the bytes 61 C3 A9 and gives {0, 1, 3}; an empty text gives {0}. The number of code
// points is therefore size() - 1.
std::vector<size_t> codePointBoundaries(const std::string& text) {
    std::vector<size_t> out;
    for (size_t i = 0; i < text.size(); ++i) {
        if (!isUtf8Continuation(text[i])) {
            out.push_back(i);
        }
    }
    out.push_back(text.size());
    return out;
}

// How many whole steps of `step` seconds the timer holds; the rest stays in it. A step that is
// not a positive number takes everything at once.
int takeSteps(double& timer, double step, int most) {
    // Written as a negation so that a NaN step lands here too, along with zero and negatives.
    if (!(step > 0)) {
        timer = 0;
        return most;
    }
    if (timer < step) {
        return 0;
    }
    // With timer 0.17 and step 0.05 this is 3 steps, and 0.02 stays for the next update, so the
    // typing speed does not depend on the frame rate.
    const double steps = std::floor(timer / step);
    timer -= steps * step;
    // Compared as doubles before the cast, because a huge quotient would not fit an int.
    return steps >= most ? most : int(steps);
}

} // namespace

// The base gets an empty text, so nothing shows before start(). boundaries_ is computed from
// finalText_, which works because finalText_ is declared first.
TypeText::TypeText(double x, double y, double width, std::string text, int size, bool embeddedFont)
    : Text(x, y, width, "", size, embeddedFont), finalText_(std::move(text)),
      boundaries_(codePointBoundaries(finalText_)) {}

void TypeText::resetText(std::string text) {
    setText("");
    finalText_ = std::move(text);
    boundaries_ = codePointBoundaries(finalText_);
    typing_ = erasing_ = waiting_ = paused = false;
    length_ = 0;
    timer_ = 0;
}

void TypeText::start(double typingDelay, bool forceRestart, bool erase, std::vector<int> keys,
                     std::function<void()> onComplete) {
    delay = typingDelay;
    typing_ = true;
    erasing_ = waiting_ = paused = false;
    // Without a forced restart length_ and timer_ keep their values, so typing goes on from what
    // already shows.
    if (forceRestart) {
        setText("");
        length_ = 0;
        timer_ = 0;
    }
    autoErase = erase;
    if (!keys.empty()) {
        skipKeys = std::move(keys);
    }
    if (onComplete) {
        completeCallback = std::move(onComplete);
    }
    prepareFinalText();
}

void TypeText::erase(double delayPerCharacter, bool forceRestart, std::function<void()> onErased) {
    eraseDelay = delayPerCharacter;
    erasing_ = true;
    typing_ = waiting_ = paused = false;
    if (forceRestart) {
        // A forced restart of erasing begins from the complete text, even if typing had only got
        // part of the way.
        length_ = int(boundaries_.size()) - 1;
        timer_ = 0;
        showLength();
    }
    if (onErased) {
        eraseCallback = std::move(onErased);
    }
}

// Only moves length_; the showLength() call in advance() makes it visible. When typing, that same
// update then finds the text complete and runs typingDone().
void TypeText::skip() {
    if (erasing_ || waiting_) {
        length_ = 0;
        waiting_ = false;
    } else if (typing_) {
        length_ = int(boundaries_.size()) - 1;
    }
}

void TypeText::prepareFinalText() {
    // A word growing letter by letter must not start on one line and jump to the next.
    std::string broken = withWrapBreaks(finalText_, style(), Fonts::library());
    // A break replaces a space byte for byte, so length_ still points at the same character when
    // typing continues.
    if (broken != finalText_) {
        finalText_ = std::move(broken);
        boundaries_ = codePointBoundaries(finalText_);
    }
}

void TypeText::update(double elapsed) {
    if (!destroyed()) {
        advance(elapsed);
    }
    Text::update(elapsed);
}

void TypeText::advance(double elapsed) {
    for (int key : skipKeys) {
        if (G::keys().justPressed(key)) {
            skip();
            break;
        }
    }
    const int total = int(boundaries_.size()) - 1;
    if (waiting_ && !paused) {
        waitTimer_ -= elapsed;
        if (waitTimer_ <= 0) {
            waiting_ = false;
            erasing_ = true;
        }
    }
    if (!waiting_ && !paused) {
        // Time is collected only while characters remain, so idle updates do not build up a burst
        // for later.
        if ((typing_ && length_ < total) || (erasing_ && length_ > 0)) {
            timer_ += elapsed;
        }
    }
    if (typing_ && length_ < total) {
        const int added = takeSteps(timer_, delay, total - length_);
        if (added > 0) {
            length_ += added;
            playTypingSound();
        }
    } else if (erasing_ && length_ > 0) {
        length_ -= takeSteps(timer_, eraseDelay, length_);
    }
    showLength();
    // Tested on the state after this update's steps, so an empty text, with total 0, completes on
    // its first update.
    if (typing_ && !waiting_ && !erasing_ && length_ >= total) {
        typingDone();
    } else if (erasing_ && !typing_ && !waiting_ && length_ == 0) {
        erasingDone();
    }
}

void TypeText::showLength() {
    // length_ must stay within 0 and boundaries_.size() - 1; the last entry is the full byte size,
    // which yields the whole text.
    setText(finalText_.substr(0, boundaries_[size_t(length_)]));
}

void TypeText::playTypingSound() {
    std::vector<Sound*> usable;
    for (const auto& sound : sounds) {
        if (sound) {
            sound->stop();
            usable.push_back(sound.get());
        }
    }
    if (!usable.empty()) {
        G::fxRandom().getObject(usable)->play(true);
    }
}

// The flags are settled before the callback runs, because the callback may call start(), erase()
// or resetText(), and anything written afterwards would undo its changes.
void TypeText::typingDone() {
    timer_ = 0;
    typing_ = false;
    for (const auto& sound : sounds) {
        if (sound) {
            sound->stop();
        }
    }
    if (autoErase) {
        if (waitTime <= 0) {
            erasing_ = true;
        } else {
            waitTimer_ = waitTime;
            waiting_ = true;
        }
    }
    // The callback may start the next line; keep it alive while it runs.
    if (auto callback = completeCallback) {
        callback();
    }
}

void TypeText::erasingDone() {
    timer_ = 0;
    erasing_ = false;
    // Called through a copy, since an erase() inside the callback may replace eraseCallback while
    // it is running.
    if (auto callback = eraseCallback) {
        callback();
    }
}

} // namespace engine
