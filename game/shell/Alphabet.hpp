#pragma once

#include "engine/scene/sprite_group.hpp"
#include "game/shell/AlphaCharacter.hpp"

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace engine {
class Timer;
}

// A line of text drawn with letter sprites, one glyph per character, inside a sprite group so the
// whole text moves, scales and fades as one. It is laid out at once or typed out glyph by glyph
// with voice sounds; menus make it a list entry that glides to the slot of its targetY.
//
//     auto item = std::make_shared<Alphabet>(0, 70 * i + 30, "story mode", true);
//     item->isMenuItem = true;
//     item->targetY = i - selected;
class Alphabet : public engine::SpriteGroup<engine::Sprite> {
public:
    // `typed` types the text out instead of laying it out at once; the flag after it is not
    // used by the text. Scales apply to laid-out glyphs only.
    Alphabet(double x, double y, std::string text = "", bool bold = false, bool typed = false,
             bool unused = false, double xScale = 1, double yScale = 1);
    ~Alphabet() override;

    // Menu slot: slot 0 lies at 48 % of the screen height, each slot 156 lower and 20 further
    // right.
    double targetY = 0;
    // Glide to the slot of targetY every frame.
    bool isMenuItem = false;
    // Glide vertically like a menu entry, centred horizontally.
    bool isextra = false;
    // Centred, then 340 right and 225 up.
    bool isname = false;
    // Centred vertically with the left edge at x 10: 60 above, 60 below, 180 below the centre.
    bool istext1 = false;
    bool istext2 = false;
    bool istext3 = false;

    // The text given at construction or by reType; writing it later changes nothing on screen.
    std::string text;
    // The text being laid out or typed.
    std::string _finalText;
    // Line number + 1 of the typed text.
    double yMulti = 1;
    std::shared_ptr<AlphaCharacter> lastSprite;
    // A line break just reset the typing position.
    bool xPosResetted = false;
    // A gap is owed before the next glyph.
    bool lastWasSpace = false;
    // Every glyph created, in creation order.
    std::vector<std::shared_ptr<AlphaCharacter>> listOAlphabets;
    // The characters of _finalText.
    std::vector<std::string> splitWords;
    bool isBold = false;
    // Where the text was created: the layout origin.
    double pastX;
    double pastY;
    double xScale = 1;
    double yScale = 1;

    // Lays _finalText out at once: letters only (digits and other symbols are skipped), glyphs
    // edge to edge, a space or hyphen owing one gap of 40 × xScale.
    void addText();
    // Types _finalText out, one character per tick of a timer 0.04 to 0.09 s apart, with a voice
    // sound on 40 % of the glyphs. Letters, digits and symbols are drawn; "\n" starts a line.
    void startTypedText();
    // Replaces the text and lays it out at once at the creation position; typing still under way
    // stops.
    void reType(const std::string& newText, double newXScale = 1, double newYScale = 1);
    void doSplitWords();

    // The layout modes, then the glyphs.
    void update(double elapsed) override;
    // Stops typing still under way.
    void destroy() override;

    // Typing under way, or null.
    const std::shared_ptr<engine::Timer>& typingTimer() const { return typingTimer_; }

private:
    void typeNextCharacter(engine::Timer& timer);
    void stopTyping();
    void glideToMenuSlotY();

    // The typing position, shared by the ticks.
    struct Typing {
        size_t index = 0;
        double xPos = 0;
        int32_t row = 0;
    };
    Typing typing_;
    std::shared_ptr<engine::Timer> typingTimer_;
};
