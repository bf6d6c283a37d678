/*
 * Lays a string out as a row of glyph sprites, either in one pass or character by character from a
 * timer, and moves the whole group each frame by the layout flags. Both ways split _finalText into
 * splitWords, then carry the position forward through lastSprite and lastWasSpace. addText clears
 * nothing, so a second call appends after the last glyph; reType empties the text first. The
 * typing timer calls back into this object, which is why retyping, destroy and the destructor all
 * go through stopTyping.
 */
#include "game/shell/Alphabet.hpp"

#include "engine/audio/sound_front_end.hpp"
#include "engine/fx/timer.hpp"
#include "engine/scene/g.hpp"
#include "engine/util/math.hpp"
#include "engine/util/random.hpp"
#include "engine/util/str.hpp"
#include "game/shell/AlphabetProps.hpp"
#include "game/shell/Paths.hpp"

namespace {

bool isLetter(const std::string& c) {
    return AlphaCharacter::inSet(AlphaCharacter::alphabet, engine::str::toLowerCase(c));
}

} // namespace

// Members are initialised in declaration order, text before _finalText, so the copy is taken
// before the parameter is moved from. The body then has to read this->text, as the bare name means
// the emptied parameter.
Alphabet::Alphabet(double x, double y, std::string text, bool bold, bool typed, bool /*unused*/,
                   double xScale, double yScale)
    : engine::SpriteGroup<engine::Sprite>(x, y), text(text), _finalText(std::move(text)),
      isBold(bold), pastX(x), pastY(y), xScale(xScale), yScale(yScale) {
    registerAlphabetProps();
    if (this->text.empty()) {
        return;
    }
    if (typed) {
        startTypedText();
    } else {
        addText();
    }
}

Alphabet::~Alphabet() {
    stopTyping();
}

void Alphabet::doSplitWords() {
    splitWords = engine::str::chars(_finalText);
}

void Alphabet::addText() {
    doSplitWords();
    double xPos = 0;
    for (const std::string& c : splitWords) {
        if (c == " " || c == "-") {
            lastWasSpace = true;
        }
        if (!isLetter(c)) {
            continue;
        }
        if (lastSprite) {
            // Edge to edge: the new glyph starts where the last one ends.
            xPos = lastSprite->x - pastX + lastSprite->width;
        }
        // Several spaces or hyphens in a row still owe one gap. With pastX 100 and a last glyph at
        // x 130 that is 45 wide, the next starts at 75, or at 115 after a space at xScale 1.
        if (lastWasSpace) {
            xPos += 40 * xScale;
            lastWasSpace = false;
        }
        auto letter = std::make_shared<AlphaCharacter>(xPos, 0);
        // Set before the builder runs, so that the builder's updateHitbox measures the glyph at
        // its final scale.
        letter->scale = {xScale, yScale};
        letter->updateHitbox();
        listOAlphabets.push_back(letter);
        if (isBold) {
            letter->createBold(c);
        } else {
            letter->createLetter(c);
        }
        add(letter);
        lastSprite = letter;
    }
}

void Alphabet::startTypedText() {
    stopTyping();
    _finalText = text;
    doSplitWords();
    typing_ = Typing{};
    // An empty text would make an endless timer.
    if (splitWords.empty()) {
        return;
    }
    // The timer holds this text only by a plain pointer and is cancelled when the text is
    // destroyed or retyped, so a tick never lands on a text that is gone.
    typingTimer_ = engine::Timer::create()->start(
        0.05, [this](engine::Timer& timer) { typeNextCharacter(timer); }, int(splitWords.size()));
}

void Alphabet::stopTyping() {
    if (typingTimer_) {
        typingTimer_->cancel();
        typingTimer_.reset();
    }
}

void Alphabet::typeNextCharacter(engine::Timer& timer) {
    engine::Random& random = engine::G::fxRandom();
    // A long frame can pass several periods but calls back once; each owes its character.
    while (typing_.index < splitWords.size() && typing_.index < size_t(timer.elapsedLoops())) {
        const std::string& c = splitWords[typing_.index];
        if (c == "\n") {
            yMulti += 1;
            xPosResetted = true;
            typing_.xPos = 0;
            typing_.row += 1;
        }
        // A space is also in the symbols set and gets a glyph of its own: the gap of 20 goes in
        // front of that glyph, and the next character follows at its width plus 3.
        if (c == " ") {
            lastWasSpace = true;
        }
        const bool isNumber = AlphaCharacter::inSet(AlphaCharacter::numbers, c);
        const bool isSymbol = AlphaCharacter::inSet(AlphaCharacter::symbols, c);
        if (isLetter(c) || isNumber || isSymbol) {
            if (lastSprite && !xPosResetted) {
                lastSprite->updateHitbox();
                typing_.xPos += lastSprite->width + 3;
            } else {
                xPosResetted = false;
            }
            if (lastWasSpace) {
                typing_.xPos += 20;
                lastWasSpace = false;
            }
            // Lines start at 55, then 110, and digits and bold glyphs keep that y. createLetter
            // replaces it with one worked out from row, so row must be set before the builder
            // runs.
            auto letter = std::make_shared<AlphaCharacter>(typing_.xPos, 55 * yMulti);
            listOAlphabets.push_back(letter);
            letter->row = typing_.row;
            if (isBold) {
                letter->createBold(c);
            } else {
                if (isNumber) {
                    letter->createNumber(c);
                } else if (isSymbol) {
                    letter->createSymbol(c);
                } else {
                    letter->createLetter(c);
                }
                // Shifts the sprite and not typing_.xPos, so the indent is the same along the line
                // and does not add up.
                letter->x += 90;
            }
            if (random.real(0, 100) < 40) {
                engine::G::sound().play(
                    Paths::sound("PAL_" + engine::str::toString(random.integer(1, 4))), 1, false);
            }
            add(letter);
            lastSprite = letter;
        }
        ++typing_.index;
        timer.time = random.real(0.04, 0.09);
    }
    if (timer.finished()) {
        typingTimer_.reset();
    }
}

void Alphabet::reType(const std::string& newText, double newXScale, double newYScale) {
    // A retyped text is laid out at once; typing of the old one must not add to it.
    stopTyping();
    for (const auto& glyph : listOAlphabets) {
        remove(glyph);
    }
    _finalText = newText;
    text = newText;
    // Otherwise the first new glyph would be placed after the old text's last one.
    lastSprite.reset();
    updateHitbox();
    listOAlphabets.clear();
    // addText subtracts pastX from glyph positions, so the group has to be back at its origin
    // before the layout.
    setPosition(pastX, pastY);
    xScale = newXScale;
    yScale = newYScale;
    addText();
}

void Alphabet::glideToMenuSlotY() {
    const double scaledY = engine::math::remapToRange(targetY, 0, 1, 0, 1.3);
    // Each call covers 30 % of the distance left, whatever the frame time. At a screen height of
    // 720, slot 0 lies at 345.6, so a text at y 0 moves to 103.68 and then to about 176.3.
    setY(y + (scaledY * 120 + engine::G::height() * 0.48 - y) * 0.3);
}

// The flags are not exclusive: each block that is on runs in turn, and a later one overwrites the
// coordinates it sets. The fixed modes centre again before adding their offset, so the offset does
// not build up from frame to frame.
void Alphabet::update(double elapsed) {
    if (isMenuItem) {
        glideToMenuSlotY();
        setX(x + (targetY * 20 + 90 - x) * 0.3);
    }
    if (isextra) {
        glideToMenuSlotY();
        screenCenter(engine::Axes::X);
    }
    if (isname) {
        screenCenter();
        setX(x + 340);
        setY(y - 225);
    }
    if (istext1) {
        screenCenter(engine::Axes::Y);
        setX(10);
        setY(y - 60);
    }
    if (istext2) {
        screenCenter(engine::Axes::Y);
        setX(10);
        setY(y + 60);
    }
    if (istext3) {
        screenCenter(engine::Axes::Y);
        setX(10);
        setY(y + 180);
    }
    engine::SpriteGroup<engine::Sprite>::update(elapsed);
}

void Alphabet::destroy() {
    stopTyping();
    engine::SpriteGroup<engine::Sprite>::destroy();
}
