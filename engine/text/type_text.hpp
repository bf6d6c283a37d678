#pragma once

#include "engine/text/text.hpp"

#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace engine {

class Sound;

// A text that types itself: after start(), one more character shows per `delay` seconds of the
// elapsed time its own update receives (several in one long frame). `text()` is what shows.
class TypeText : public Text {
public:
    TypeText(double x, double y, double width, std::string text, int size = 8,
             bool embeddedFont = true);

    // Seconds per typed character.
    double delay = 0.05;
    // Seconds per erased character, and the pause between typing and erasing (autoErase).
    double eraseDelay = 0.02;
    double waitTime = 1.0;
    // While set, neither typing nor erasing moves on.
    bool paused = false;
    bool autoErase = false;
    // Any of these keys, just pressed, shows the whole text at once.
    std::vector<int> skipKeys;
    // On each update that adds characters all of them stop and one, picked at random from the
    // cosmetic stream, starts again from its beginning.
    std::vector<std::shared_ptr<Sound>> sounds;
    // Runs once per start, when the last character shows.
    std::function<void()> completeCallback;
    // Runs when erasing has removed the last character.
    std::function<void()> eraseCallback;

    // Empties what shows and sets the text to type; typing waits for start().
    void resetText(std::string text);
    // Starts (or continues) typing. A forced restart begins again from the first character.
    // Empty `keys` and a null `onComplete` keep the ones set before.
    void start(double delay = 0.05, bool forceRestart = false, bool autoErase = false,
               std::vector<int> keys = {}, std::function<void()> onComplete = {});
    // Starts erasing what shows.
    void erase(double eraseDelay = 0.02, bool forceRestart = false,
               std::function<void()> onErased = {});
    // Shows the whole text now (or, while erasing, removes it).
    void skip();

    // The whole text being typed, with the breaks of its wrapped lines made explicit.
    const std::string& finalText() const { return finalText_; }
    bool typing() const { return typing_; }
    bool erasing() const { return erasing_; }

    void update(double elapsed) override;

private:
    void advance(double elapsed);
    void showLength();
    void typingDone();
    void erasingDone();
    void playTypingSound();
    void prepareFinalText();

    std::string finalText_;
    // Byte offset of every code point of finalText_, plus its size.
    std::vector<size_t> boundaries_{0};
    int length_ = 0; // code points showing
    double timer_ = 0;
    double waitTimer_ = 0;
    bool typing_ = false;
    bool erasing_ = false;
    bool waiting_ = false;
};

} // namespace engine
